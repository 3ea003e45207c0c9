#pragma once
// The mouse's raw input, for a recording that takes the pointer's motion as
// distances: a message-only window of the recording's thread registered for
// the mouses' raw input (RIDEV_INPUTSINK, so that it comes whichever program
// has the foreground), whose WM_INPUT reports become relative motion records
// (RawMouseMotion). Registration is the process's, one per kind of device: the
// one that the program had is put back when the recording stops.

#include <windows.h>

#include <functional>
#include <optional>

#include "RawMouseMotion.h"

namespace olvane::win32 {

class RawMouseInput {
public:
    using Sink = std::function<void(olvane::EVENTMSG&)>;

    ~RawMouseInput() { Stop(); }

    // False, with the last error set, when the window or the registration
    // cannot be had. sink runs on this thread, from its message retrieval.
    bool Start(Sink sink);
    void Stop();
    bool Active() const { return window_ != nullptr; }

    // Hands on the reports that wait in the thread's queue, so that what the
    // mouse did before a click or a key that a hook sees now is recorded first.
    void DeliverQueued();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInput(HRAWINPUT input);

    HWND window_ = nullptr;
    Sink sink_;
    RawMouseMotion motion_;
    // The program's own registration for the mouse, if it had one.
    std::optional<RAWINPUTDEVICE> previous_;
};

}  // namespace olvane::win32
