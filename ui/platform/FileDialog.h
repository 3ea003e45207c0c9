#pragma once

#include <string>

namespace olvane {

// The platform's open-file dialog, owned by the main window: every file listed
// (no filter), no initial file name, read-only box hidden.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    // Runs the dialog modally. True with the chosen file's full path on OK; false
    // on Cancel, path left as it was. defaultExtension is the text the program
    // hands over as the default extension; a platform may use or drop it.
    virtual bool ChooseFileToOpen(const std::string& defaultExtension, std::string& path) = 0;
};

}  // namespace olvane
