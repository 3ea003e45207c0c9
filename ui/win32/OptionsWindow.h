#pragma once

#include <windows.h>

#include "UiContext.h"
#include "platform/OptionsView.h"

namespace olvane::win32 {

// The Options dialog from template 108, modal and owned by the main window.
class OptionsWindow final : public OptionsView {
public:
    explicit OptionsWindow(const UiContext& shared) : context_(shared) {}
    OptionsWindow(const OptionsWindow&) = delete;
    OptionsWindow& operator=(const OptionsWindow&) = delete;

    int RunModal(OptionsDialog& dialog) override;
    bool IsChecked(int id) override;
    void SetChecked(int id, bool checked) override;
    void EnableControl(int id, bool enable) override;
    std::string GetText(int id) override;
    void SetText(int id, const std::string& text) override;
    std::uint16_t GetHotkeyValue(int id) override;
    void SetHotkeyValue(int id, std::uint16_t value) override;
    void ShowErrorMessage(const std::string& text, const std::string& caption) override;
    void EndDialog(int result) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam);

    const UiContext& context_;
    OptionsDialog* dialog_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace olvane::win32
