#pragma once

#include "UiContext.h"
#include "platform/FileDialog.h"

namespace olvane::win32 {

// GetOpenFileNameA owned by the main window.
class Win32FileDialog final : public FileDialog {
public:
    explicit Win32FileDialog(const UiContext& shared) : context_(shared) {}

    // The default extension is dropped: the system would append its first three
    // characters ("olv") to a typed name without one, and a recording should go
    // to exactly the name the user typed, as it does from the name box.
    bool ChooseFileToOpen(const std::string& defaultExtension, std::string& path) override;

private:
    const UiContext& context_;
};

}  // namespace olvane::win32
