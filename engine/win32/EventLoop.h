#pragma once
// Where the Windows layer's own work runs: a hidden message-only window on the
// thread that opened it. A message posted to it reaches it from whatever
// message loop that thread is in, nested modal ones (message boxes, dialogs)
// included, where a thread message or a wait of our own would not. So the
// program has no descriptor to watch here (OlvaneEventFd is -1): its own
// message loop, any of them, drives the playback's pull protocol.

#include <windows.h>

#include <functional>
#include <utility>

namespace olvane::win32 {

class EventLoop {
public:
    // onStep runs on the window's thread for each step message that reaches it.
    explicit EventLoop(std::function<void()> onStep) : onStep_(std::move(onStep)) {}
    ~EventLoop() { Close(); }
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Makes the window on the calling thread; false, with the last error set,
    // when it cannot be made.
    bool Open();
    // Step messages still queued are dropped with the window.
    void Close();

    // Queues one step behind the messages the thread already has waiting.
    void Post() const;
    // The window and message that make a step, for posting from another thread.
    HWND Window() const { return window_; }
    static constexpr UINT kStepMessage = WM_APP + 1;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> onStep_;
    HWND window_ = nullptr;
};

}  // namespace olvane::win32
