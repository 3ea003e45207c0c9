#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "AppState.h"
#include "OlvaneLib.h"
#include "PlaybackOptions.h"
#include "PlaybackProgress.h"
#include "RecordingSettings.h"
#include "platform/MainView.h"
#include "platform/UiServices.h"

namespace olvane {

class StatusWindow;

// The main window's behaviour: starts and ends sessions, shows the overlay while
// one runs, opens Options and About, remembers the last file when it closes.
// Its view calls the handlers below on the user-interface thread.
class OlvaneDialog2 {
public:
    // Makes the view and becomes mainDialog.
    explicit OlvaneDialog2(UiServices& services);
    // Destroys a live overlay; mainDialog forgets this dialog.
    ~OlvaneDialog2();
    OlvaneDialog2(const OlvaneDialog2&) = delete;
    OlvaneDialog2& operator=(const OlvaneDialog2&) = delete;

    // Runs the window modally; the view's result.
    int DoModal();

    // Handlers.
    bool OnInitDialog();
    // A command of the main window: a button's id (kIdRecord, kIdPlayback,
    // kIdBrowse, kIdAbout, kIdOptions), kIdOk for Enter or kIdCancel for Escape.
    // False for any other id, which the view leaves to the system.
    bool OnCommand(int id);
    void OnRecord();
    void OnPlayback();
    void OnBrowse();
    void OnAbout();
    void OnOptions();
    int OnRecordingFinished();  // UM_RECORDINGFINISHED; returns 1
    int OnPlaybackFinished();   // UM_PLAYBACKFINISHED; returns 1
    void OnHotKey(int id);
    void OnTimer(int id);  // a tick of a timer started on the view
    void OnClose();        // the close command and a posted kWmClose: saves lastFile
    void OnOK();           // Enter: ends without saving lastFile
    void OnCancel();       // Escape: the same
    // Routes a message given to PostToSelf to its handler; false for any other.
    bool DeliverPostedMessage(std::uint32_t message);

    // Operations.
    // ignoreMouse wins over the recording's settings (relative mouse).
    void StartRecording(const std::string& fileName, bool ignoreMouse,
                        const RecordingSettings& recording);
    void StartPlayback(const std::string& fileName, const PlaybackOptions& playbackOptions);
    bool ValidateFileName(const std::string& fileName, const std::string& message, bool mustExist);
    // The box for a result of the library about fileName.
    void ShowErrorBox(std::int32_t code, const std::string& fileName);
    void EnableControls(bool enable);
    void CreateStatusWindow();
    void DestroyStatusWindow();
    // Stores the report, then refreshes a live overlay at once.
    void SetPlaybackProgress(const PlaybackProgress& report);
    void RegisterHotkeys();
    // Posts to the window's own queue; for the library's callbacks.
    void PostToSelf(std::uint32_t message);

    MainView& View() { return *view_; }
    StatusWindow* GetStatusWindow() { return statusWindow_.get(); }

    // Read by the overlay through mainDialog.
    std::uint32_t sessionStartTick = 0;
    AppState state = Idle;
    PlaybackProgress progress;
    // A hot key has fired and its session waits for the keys to be let go.
    bool waitingForKeys = false;

    // The command line after the program's name; set before DoModal.
    std::string commandLineText;

    static constexpr const char* kErrorCaption = "Olvane Error";
    static constexpr const char* kRecordMessage = "Please enter a valid filename to record to.";
    static constexpr const char* kPlaybackMessage = "Please enter a valid filename to playback.";
    static constexpr const char* kMissingFileMessage = "File does not exist.";
    static constexpr const char* kReadyText = "Ready to record";
    // Before why the hot keys may not fire (a keyboard that may not be read).
    static constexpr const char* kHotkeysUnwatchedText = "Hot keys not watched: ";

    // A session that a hot key starts begins once no key or mouse button is
    // held, so that it starts from the keyboard the macro expects (and a
    // recording does not begin with the hot key's own releases); asked every
    // kKeyReleasePollMs, and begun anyway after kKeyReleaseWaitLimitMs.
    static constexpr std::uint32_t kKeyReleasePollMs = 20;
    static constexpr std::uint32_t kKeyReleaseWaitLimitMs = 5000;

private:
    void EndSession();  // steps common to both finished handlers
    // Before the window goes while a session runs, by the gesture of `keys`.
    void EndRunningSessions(const EndingKeys& keys);
    void ReportRecordingOutcome();
    void EnterSession(AppState newState, WindowHandle foreground);
    void RunHotkey(int id);
    void StopWaitingForKeys();
    // "Ready to record", with how the hot keys are watched where that is told.
    std::string ReadyText() const;

    UiServices& services_;
    std::unique_ptr<MainView> view_;
    std::unique_ptr<StatusWindow> statusWindow_;
    bool recordingOutcomePending_ = false;  // a recording started, its outcome not told yet
    bool closing_ = false;
    bool errorBoxShown_ = false;       // ShowErrorBox's box is up
    bool closeAfterErrorBox_ = false;  // a close is due once it is dismissed
    int waitingHotkey_ = 0;            // the hot key whose session waits for the keys to go up
    std::string hotkeyProblem_;        // which hot keys could not be had; empty when all were
};

// The one main dialog of the process: the library's callbacks carry no context.
// Set by OlvaneDialog2's constructor, cleared by its destructor.
extern OlvaneDialog2* mainDialog;

// Handed to the library. The finished callbacks only post to the main dialog.
void RecordingFinishedCallback();
void PlaybackFinishedCallback();
void OLVANE_CALLBACK PlaybackProgressCallback(std::int32_t iteration, std::int32_t repeatCount,
                                              std::int32_t messageNumber,
                                              std::int32_t messageCount);

}  // namespace olvane
