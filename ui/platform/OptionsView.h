#pragma once

#include <cstdint>
#include <string>

namespace olvane {

class OptionsDialog;

// The Options dialog (template 108) as OptionsDialog drives it; controls by id.
class OptionsView {
public:
    virtual ~OptionsView() = default;

    // Creates the dialog, owned by the main window, calls dialog.OnInitDialog()
    // once its controls exist, shows it and runs its modal loop, delivering:
    //   OK (1) and Enter → OnOK; clicks on 1022 → OnRecordedSpeed,
    //   1023 → OnOwnSpeed, 1029 → OnRepeatPlayback (the auto check box or radio
    //   button has already toggled itself when the click is delivered).
    // Cancel, Escape and the close box end the loop with kIdCancel without
    // calling the dialog. Returns the value passed to EndDialog.
    virtual int RunModal(OptionsDialog& dialog) = 0;

    // BM_GETCHECK / BM_SETCHECK on a check box or radio button. Setting one radio
    // button leaves the other of its group as it is.
    virtual bool IsChecked(int id) = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual void EnableControl(int id, bool enable) = 0;

    // The text of edit box 1024 or 1028, 8-bit, exactly as it stands.
    virtual std::string GetText(int id) = 0;
    virtual void SetText(int id, const std::string& text) = 0;

    // HKM_GETHOTKEY / HKM_SETHOTKEY on 1038 or 1039: low byte a Windows
    // virtual-key code, high byte kHotkeyf* flags; 0 for an empty control.
    virtual std::uint16_t GetHotkeyValue(int id) = 0;
    virtual void SetHotkeyValue(int id, std::uint16_t value) = 0;

    // A modal message box owned by the dialog: error icon, OK button only.
    virtual void ShowErrorMessage(const std::string& text, const std::string& caption) = 0;

    // Ends the modal loop with result once the current handler has returned.
    virtual void EndDialog(int result) = 0;
};

}  // namespace olvane
