#pragma once

#include <windows.h>

#include <string>

#include "UiContext.h"
#include "platform/MainView.h"

namespace olvane::win32 {

// The main window from template 106, run modally as the program's only
// top-level loop; its dialog procedure turns commands, hot keys and posted
// messages into OlvaneDialog2's handlers.
class MainWindow final : public MainView {
public:
    explicit MainWindow(UiContext& shared) : context_(shared) {}
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    int RunModal(OlvaneDialog2& dialog) override;
    std::string GetFileNameText() override;
    void SetFileNameText(const std::string& text) override;
    void EnableControl(int id, bool enable) override;
    void SetStatusText(const std::string& text) override;
    void Minimize() override;
    void Restore() override;
    void FocusDialog() override;
    void PostToSelf(std::uint32_t message) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void EndDialog(int result) override;
    bool StartTimer(int id, std::uint32_t periodMs) override;
    void StopTimer(int id) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateStatusBar();
    void NoteWindowBefore(HWND window);
    // Shows statusText_ in part 0, cut to fit with the whole as the tooltip.
    void ShowStatusText();
    int StatusTextRoom() const;

    UiContext& context_;
    OlvaneDialog2* dialog_ = nullptr;
    HWND window_ = nullptr;
    HWND statusBar_ = nullptr;
    HWND statusTip_ = nullptr;  // the whole status text, where it is cut
    std::wstring statusText_;
    bool ended_ = false;
    int endResult_ = 0;
};

}  // namespace olvane::win32
