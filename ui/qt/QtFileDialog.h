#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/FileDialog.h"

namespace olvane {

// The toolkit's file dialog, owned by the window that owner() gives; it returns
// an existing file or a new name alike.
class QtFileDialog final : public FileDialog {
public:
    explicit QtFileDialog(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

    // The default extension is dropped: the dialog lists every file and
    // returns the name chosen as it is.
    bool ChooseFileToOpen(const std::string& defaultExtension, std::string& path) override;

private:
    std::function<QWidget*()> owner_;
};

}  // namespace olvane
