#pragma once

#include <windows.h>

#include "UiContext.h"
#include "platform/AboutView.h"

namespace olvane::win32 {

// The About box from template 103, modal and owned by the main window.
class AboutWindow final : public AboutView {
public:
    explicit AboutWindow(const UiContext& shared) : context_(shared) {}
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    int RunModal(AboutDialog& dialog) override;
    void SetText(int id, const std::string& text) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const UiContext& context_;
    AboutDialog* dialog_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace olvane::win32
