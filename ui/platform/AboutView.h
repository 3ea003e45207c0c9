#pragma once

#include <string>

namespace olvane {

class AboutDialog;

// The About box (template 103): caption "About Olvane", icon 105, the texts
// AboutDialog::kTitleText and kSubtitleText, the read-only link box 1009 and a
// default OK button.
class AboutView {
public:
    virtual ~AboutView() = default;

    // Creates the box, owned by the main window, calls dialog.OnInitDialog() once
    // its controls exist, shows it and runs its modal loop until OK, Enter,
    // Escape or the close box. Returns kIdOk or kIdCancel.
    virtual int RunModal(AboutDialog& dialog) = 0;

    // The text of a control; line breaks as "\r\n".
    virtual void SetText(int id, const std::string& text) = 0;
};

}  // namespace olvane
