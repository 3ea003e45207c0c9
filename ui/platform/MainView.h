#pragma once

#include <cstdint>
#include <string>

namespace olvane {

class OlvaneDialog2;

// The main window (template 106) as OlvaneDialog2 drives it. Every call is made
// on the user-interface thread; none of them re-enters the dialog synchronously
// except RunModal and ShowMessageBox (whose modal loop keeps delivering queued
// messages and hot keys, as a message box's loop does).
class MainView {
public:
    virtual ~MainView() = default;

    // Creates the window (hidden) with its controls, its large icon (105) and its
    // status bar (id 123, one part 400 pixels wide), then calls
    // dialog.OnInitDialog(). Shows the window afterwards, minimised if Minimize
    // was called during OnInitDialog, and runs the modal loop, delivering:
    //   a clicked button (1014, 1005, 1013, 1018, 1017) → OnCommand(its id),
    //   Enter → OnCommand(kIdOk), Escape → OnCommand(kIdCancel);
    //   a fired hot key → OnHotKey(id); the window's close command → OnClose;
    //   each message given to PostToSelf → DeliverPostedMessage(message);
    //   each tick of a timer started with StartTimer → OnTimer(id).
    // Returns the value passed to EndDialog once the loop has ended.
    virtual int RunModal(OlvaneDialog2& dialog) = 0;

    // The text of the file-name box (1012), 8-bit, exactly as it stands.
    virtual std::string GetFileNameText() = 0;
    virtual void SetFileNameText(const std::string& text) = 0;

    // EnableWindow on one of the controls 1014, 1012, 1013, 1005, 1017.
    virtual void EnableControl(int id, bool enable) = 0;

    // Replaces the text of status-bar part 0. A text too wide for what the
    // window shows of the part is cut at its end with an ellipsis, never
    // clipped, and the whole text is the part's tooltip.
    virtual void SetStatusText(const std::string& text) = 0;

    virtual void Minimize() = 0;     // SW_MINIMIZE
    virtual void Restore() = 0;      // SW_RESTORE: restores and activates the window
    virtual void FocusDialog() = 0;  // SetFocus on the dialog window

    // Queues message (UM_RECORDINGFINISHED, UM_PLAYBACKFINISHED or kWmClose) for
    // DeliverPostedMessage from the window's own queue, later, never from within
    // this call. Called from inside the library's hook procedures, so it must not
    // block, run a loop or throw. Messages still queued when the loop ends are dropped.
    virtual void PostToSelf(std::uint32_t message) = 0;

    // A modal message box owned by the window: text, caption, an OK button only.
    virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;

    // Ends the modal loop with result once the current handler has returned.
    virtual void EndDialog(int result) = 0;

    // A repeating timer of the window (SetTimer's role): every periodMs, OnTimer(id)
    // from the window's queue, in nested modal loops too, until StopTimer(id).
    // Starting a running id again restarts it. False when the system gives no timer.
    virtual bool StartTimer(int id, std::uint32_t periodMs) = 0;
    virtual void StopTimer(int id) = 0;
};

}  // namespace olvane
