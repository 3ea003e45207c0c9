#pragma once
// Answers the program's message boxes while a test drives a modal dialog on the
// same thread: a thread timer looks for a message box with a known caption,
// notes its text, owner and icon, and presses its OK button.

#include <windows.h>

#include <string>
#include <vector>

namespace olvane::win32::test {

struct SeenMessageBox {
    std::string caption;
    std::string text;
    HWND owner = nullptr;
    bool errorIcon = false;
};

class MessageBoxWatcher {
public:
    // Watches for boxes whose caption is one of captions.
    explicit MessageBoxWatcher(std::vector<std::string> captions);
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // Every box answered so far, in order.
    const std::vector<SeenMessageBox>& Seen() const { return seen_; }
    void Clear() { seen_.clear(); }

    // Answers a box that is up right now; the timer does the same on its own.
    void Poll();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK OnWindow(HWND window, LPARAM self);

    std::vector<std::string> captions_;
    std::vector<SeenMessageBox> seen_;
    UINT_PTR timer_ = 0;
};

}  // namespace olvane::win32::test
