#include "OlvaneDialog2.h"

#include "AboutDialog.h"
#include "CommandLine.h"
#include "ErrorBoxText.h"
#include "HotkeyNames.h"
#include "OptionsDialog.h"
#include "RegularFile.h"
#include "Resources.h"
#include "StatusWindow.h"

namespace olvane {

OlvaneDialog2* mainDialog = nullptr;

namespace {

constexpr int kRecordHotkeyId = 1;
constexpr int kPlaybackHotkeyId = 2;

// What the file dialog is handed as its default extension.
constexpr const char* kBrowseDefaultExtension = "olvane.log";

constexpr const char* kKeptMessage =
    "The macro file could not be written. The recording was kept in ";
constexpr const char* kLostMessage =
    "The macro file could not be written, and the recording could not be kept.";

// Opens for reading and closes again, never waiting on what it opens. A folder
// counts as missing; a pipe or a device passes, for the library to say what it is.
bool CanBeRead(const std::string& fileName) {
    FileKind kind = FileKind::Missing;
    const FilePtr file = OpenRegularFileForReading(fileName, kind);
    return file != nullptr || kind == FileKind::Special;
}

}  // namespace

OlvaneDialog2::OlvaneDialog2(UiServices& services)
    : services_(services), view_(services.views.CreateMainView()) {
    mainDialog = this;
}

OlvaneDialog2::~OlvaneDialog2() {
    DestroyStatusWindow();
    if (mainDialog == this) {
        mainDialog = nullptr;
    }
}

int OlvaneDialog2::DoModal() {
    return view_->RunModal(*this);
}

bool OlvaneDialog2::OnInitDialog() {
    view_->SetStatusText(kReadyText);

    StoredSettings settings = services_.options.LoadSettings();
    if (commandLineText.empty()) {
        view_->SetFileNameText(settings.ui.lastFile);
        RegisterHotkeys();
        // How the hot keys are watched, now that they are.
        if (hotkeyProblem_.empty() && ReadyText() != kReadyText) {
            view_->SetStatusText(ReadyText());
        }
        return true;
    }
    // The overrides stay in this copy: it is never saved.
    CommandLine commandLine(commandLineText);
    commandLine.Parse(settings.ignoreMouse, settings.playback);
    view_->SetFileNameText(commandLine.fileName);
    if (commandLine.mode == LaunchPlayback) {
        StartPlayback(commandLine.fileName, settings.playback);
    } else {
        StartRecording(commandLine.fileName, settings.ignoreMouse, settings.recording);
    }
    return true;
}

bool OlvaneDialog2::OnCommand(int id) {
    switch (id) {
        case kIdRecord:
            OnRecord();
            return true;
        case kIdPlayback:
            OnPlayback();
            return true;
        case kIdBrowse:
            OnBrowse();
            return true;
        case kIdAbout:
            OnAbout();
            return true;
        case kIdOptions:
            OnOptions();
            return true;
        case kIdOk:
            OnOK();
            return true;
        case kIdCancel:
            OnCancel();
            return true;
        default:
            return false;
    }
}

void OlvaneDialog2::OnRecord() {
    const StoredSettings settings = services_.options.LoadSettings();
    StartRecording(view_->GetFileNameText(), settings.ignoreMouse, settings.recording);
}

void OlvaneDialog2::OnPlayback() {
    const std::string fileName = view_->GetFileNameText();
    StartPlayback(fileName, services_.options.LoadSettings().playback);
}

void OlvaneDialog2::OnBrowse() {
    std::string path;
    if (services_.fileDialog.ChooseFileToOpen(kBrowseDefaultExtension, path)) {
        view_->SetFileNameText(path);
    }
}

void OlvaneDialog2::OnAbout() {
    AboutDialog about(services_.views.CreateAboutView());
    about.DoModal();
}

void OlvaneDialog2::OnOptions() {
    OptionsDialog options(services_.views.CreateOptionsView(), services_.options);
    if (options.DoModal() == kIdOk) {
        services_.hotkeys.Unregister(kRecordHotkeyId);
        services_.hotkeys.Unregister(kPlaybackHotkeyId);
        RegisterHotkeys();
        // The user has just chosen them: a refusal is worth a box.
        if (!hotkeyProblem_.empty()) {
            view_->ShowMessageBox(hotkeyProblem_, kErrorCaption);
        }
    }
}

int OlvaneDialog2::OnRecordingFinished() {
    EndSession();
    view_->SetStatusText("Finished recording");
    view_->Restore();
    ReportRecordingOutcome();
    return 1;
}

int OlvaneDialog2::OnPlaybackFinished() {
    EndSession();
    view_->SetStatusText("Finished playback");
    const StoredSettings settings = services_.options.LoadSettings();
    // Also the finish that the library reports for a start that failed in a
    // hook: a script that started a playback waits for the program to end.
    // That finish arrives inside the start's error box, which must be
    // dismissed first: a window that ended under it would leave it orphaned.
    if (settings.ui.closeAfterPlayback && !closing_) {
        if (errorBoxShown_) {
            closeAfterErrorBox_ = true;
        } else {
            view_->PostToSelf(kWmClose);
        }
    }
    view_->Restore();
    return 1;
}

void OlvaneDialog2::OnHotKey(int id) {
    // While one hot key waits, its own repeats and the other are ignored.
    if (state != Idle || waitingHotkey_ != 0) {
        return;
    }
    if (id != kRecordHotkeyId && id != kPlaybackHotkeyId) {
        return;
    }
    // The hot key's keys are still down when it fires (or the user is quick).
    // Played or recorded from now, they would mix into the macro: the played
    // keys would meet a held Control, the recording would begin with the hot
    // key's releases. Begin once they are up.
    if (services_.heldInput != nullptr && services_.heldInput->AnyDown() &&
        view_->StartTimer(kKeyReleaseTimerId, kKeyReleasePollMs)) {
        waitingHotkey_ = id;
        waitingForKeys = true;
        sessionStartTick = services_.ticks.Now();  // the overlay counts the wait
        CreateStatusWindow();
        return;
    }
    RunHotkey(id);
}

void OlvaneDialog2::OnTimer(int id) {
    if (id != kKeyReleaseTimerId || waitingHotkey_ == 0) {
        return;
    }
    const bool waitedEnough = services_.ticks.Now() - sessionStartTick >= kKeyReleaseWaitLimitMs;
    if (!waitedEnough && services_.heldInput != nullptr && services_.heldInput->AnyDown()) {
        return;
    }
    const int hotkey = waitingHotkey_;
    StopWaitingForKeys();
    DestroyStatusWindow();
    if (state == Idle && !closing_) {
        RunHotkey(hotkey);
    }
}

void OlvaneDialog2::RunHotkey(int id) {
    if (id == kRecordHotkeyId) {
        OnRecord();
    } else if (id == kPlaybackHotkeyId) {
        OnPlayback();
    }
}

void OlvaneDialog2::StopWaitingForKeys() {
    if (waitingHotkey_ == 0) {
        return;
    }
    view_->StopTimer(kKeyReleaseTimerId);
    waitingHotkey_ = 0;
    waitingForKeys = false;
}

void OlvaneDialog2::OnClose() {
    closing_ = true;
    StopWaitingForKeys();
    EndRunningSessions(kCloseWindowKeys);
    StoredSettings settings = services_.options.LoadSettings();
    settings.ui.lastFile = view_->GetFileNameText();
    services_.options.Save(settings.ignoreMouse, settings.playback, settings.ui);
    view_->EndDialog(kIdCancel);
}

void OlvaneDialog2::OnOK() {
    closing_ = true;
    StopWaitingForKeys();
    EndRunningSessions(kAcceptDialogKeys);
    view_->EndDialog(kIdOk);
}

void OlvaneDialog2::OnCancel() {
    closing_ = true;
    StopWaitingForKeys();
    EndRunningSessions(kCancelDialogKeys);
    view_->EndDialog(kIdCancel);
}

bool OlvaneDialog2::DeliverPostedMessage(std::uint32_t message) {
    switch (message) {
        case UM_RECORDINGFINISHED:
            OnRecordingFinished();
            return true;
        case UM_PLAYBACKFINISHED:
            OnPlaybackFinished();
            return true;
        case kWmClose:
            OnClose();
            return true;
        default:
            return false;
    }
}

void OlvaneDialog2::StartRecording(const std::string& fileName, bool ignoreMouse,
                                   const RecordingSettings& recording) {
    if (!ValidateFileName(fileName, kRecordMessage, false)) {
        return;
    }
    const WindowHandle foreground = services_.foreground.Get();
    const std::int32_t mouse = ignoreMouse               ? OLVANE_MOUSE_NONE
                               : recording.relativeMouse ? OLVANE_MOUSE_RELATIVE
                                                         : OLVANE_MOUSE_ABSOLUTE;
    const std::int32_t result =
        services_.library.RecordTo(fileName, mouse, RecordingFinishedCallback);
    if (result != 0) {
        ShowErrorBox(result, fileName);
        return;
    }
    recordingOutcomePending_ = true;
    EnterSession(Recording, foreground);
}

void OlvaneDialog2::StartPlayback(const std::string& fileName,
                                  const PlaybackOptions& playbackOptions) {
    const WindowHandle foreground = services_.foreground.Get();
    if (!ValidateFileName(fileName, kPlaybackMessage, true)) {
        return;
    }
    // Until the first event is played the overlay shows this macro with none
    // of it played, not where the last playback ended. Set before the start:
    // a report may come from inside it.
    const std::int32_t events = services_.library.MacroEventCount(fileName);
    progress = {0, static_cast<std::int32_t>(playbackOptions.repeatCount), 0,
                events > 0 ? events : 0};
    const std::int32_t result = services_.library.PlaybackFrom(
        fileName, playbackOptions, PlaybackFinishedCallback, PlaybackProgressCallback);
    if (result != 0) {
        ShowErrorBox(result, fileName);
        return;
    }
    EnterSession(PlayingBack, foreground);
}

// The order is fixed: the overlay reads state and start tick while it
// initialises, the dialog owning it is minimised first, and the foreground goes
// back to the user's window last.
void OlvaneDialog2::EnterSession(AppState newState, WindowHandle foreground) {
    StopWaitingForKeys();  // a button pressed while a hot key waited
    state = newState;
    sessionStartTick = services_.ticks.Now();
    EnableControls(false);
    view_->Minimize();
    CreateStatusWindow();
    if (foreground != kNoWindow) {
        services_.foreground.Set(foreground);
    }
}

bool OlvaneDialog2::ValidateFileName(const std::string& fileName, const std::string& message,
                                     bool mustExist) {
    if (fileName.empty()) {
        view_->ShowMessageBox(message, kErrorCaption);
        return false;
    }
    if (!mustExist) {
        return true;
    }
    if (!CanBeRead(fileName)) {
        view_->ShowMessageBox(message + kMissingFileMessage, kErrorCaption);
        return false;
    }
    return true;
}

void OlvaneDialog2::ShowErrorBox(std::int32_t code, const std::string& fileName) {
    errorBoxShown_ = true;
    view_->ShowMessageBox(ErrorBoxText(services_.errorText, code, fileName), kErrorCaption);
    errorBoxShown_ = false;
    if (closeAfterErrorBox_) {
        closeAfterErrorBox_ = false;
        view_->PostToSelf(kWmClose);
    }
}

void OlvaneDialog2::EnableControls(bool enable) {
    for (const int id : {kIdRecord, kIdFileName, kIdBrowse, kIdPlayback, kIdOptions}) {
        view_->EnableControl(id, enable);
    }
}

void OlvaneDialog2::CreateStatusWindow() {
    DestroyStatusWindow();
    statusWindow_ =
        std::make_unique<StatusWindow>(services_.views.CreateStatusView(), services_.ticks);
    statusWindow_->Create();
    statusWindow_->ShowNoActivate();
}

void OlvaneDialog2::DestroyStatusWindow() {
    statusWindow_.reset();
}

void OlvaneDialog2::SetPlaybackProgress(const PlaybackProgress& report) {
    progress = report;
    if (statusWindow_) {
        statusWindow_->OnProgress();
    }
}

void OlvaneDialog2::RegisterHotkeys() {
    const StoredSettings settings = services_.options.LoadSettings();
    const HotkeySpec& record = settings.ui.recordHotkey;
    const HotkeySpec& playback = settings.ui.playbackHotkey;
    // An empty hot key (no key chosen) is no loss to report.
    const bool recordLost =
        !services_.hotkeys.Register(kRecordHotkeyId, record.modifiers, record.virtualKey) &&
        record.virtualKey != 0;
    const bool playbackLost =
        !services_.hotkeys.Register(kPlaybackHotkeyId, playback.modifiers, playback.virtualKey) &&
        playback.virtualKey != 0;
    const bool same = !recordLost && record.modifiers == playback.modifiers &&
                      record.virtualKey == playback.virtualKey;

    const bool hadProblem = !hotkeyProblem_.empty();
    hotkeyProblem_.clear();
    // What is wrong comes first: a status bar too narrow for the whole text
    // shows its beginning.
    if (recordLost && playbackLost) {
        hotkeyProblem_ = "Both hot keys in use by other programs: " + HotkeyName(record) +
                         " (record), " + HotkeyName(playback) + " (playback)";
    } else if (recordLost) {
        hotkeyProblem_ = "Record hot key in use by another program: " + HotkeyName(record);
    } else if (playbackLost && same) {
        hotkeyProblem_ = "Playback hot key is the record hot key too: " + HotkeyName(playback);
    } else if (playbackLost) {
        hotkeyProblem_ = "Playback hot key in use by another program: " + HotkeyName(playback);
    } else if (const std::string watch = services_.hotkeys.Problem();
               !watch.empty() && (record.virtualKey != 0 || playback.virtualKey != 0)) {
        hotkeyProblem_ = kHotkeysUnwatchedText + watch;
    }
    if (!hotkeyProblem_.empty()) {
        view_->SetStatusText(hotkeyProblem_);
    } else if (hadProblem) {
        view_->SetStatusText(ReadyText());
    }
}

std::string OlvaneDialog2::ReadyText() const {
    const std::string note = services_.hotkeys.Note();
    return note.empty() ? std::string(kReadyText) : kReadyText + std::string("; ") + note;
}

void OlvaneDialog2::PostToSelf(std::uint32_t message) {
    view_->PostToSelf(message);
}

void OlvaneDialog2::EndSession() {
    DestroyStatusWindow();
    EnableControls(true);
    view_->FocusDialog();
    state = Idle;
}

// A window that goes while a session runs would end the program under it and
// lose a recording: the library ends the sessions first, writing the recording,
// and its outcome is told before the window goes.
void OlvaneDialog2::EndRunningSessions(const EndingKeys& keys) {
    if (state == Idle) {
        return;
    }
    const bool wasRecording = state == Recording;
    services_.library.EndSessions(keys);
    if (wasRecording) {
        ReportRecordingOutcome();
    }
}

void OlvaneDialog2::ReportRecordingOutcome() {
    if (!recordingOutcomePending_) {
        return;
    }
    recordingOutcomePending_ = false;
    std::string recoveryPath;
    const std::int32_t outcome = services_.library.GetLastRecordingOutcome(recoveryPath);
    if (outcome == OLVANE_RECORDING_RECOVERED) {
        view_->ShowMessageBox(kKeptMessage + recoveryPath, kErrorCaption);
    } else if (outcome != OLVANE_RECORDING_WRITTEN) {
        view_->ShowMessageBox(kLostMessage, kErrorCaption);
    }
}

void RecordingFinishedCallback() {
    try {
        if (mainDialog != nullptr) {
            mainDialog->PostToSelf(UM_RECORDINGFINISHED);
        }
    } catch (...) {
        // Nothing may leave a callback into the library's hook procedure.
    }
}

void PlaybackFinishedCallback() {
    try {
        if (mainDialog != nullptr) {
            mainDialog->PostToSelf(UM_PLAYBACKFINISHED);
        }
    } catch (...) {
    }
}

void OLVANE_CALLBACK PlaybackProgressCallback(std::int32_t iteration, std::int32_t repeatCount,
                                              std::int32_t messageNumber,
                                              std::int32_t messageCount) {
    try {
        if (mainDialog != nullptr) {
            mainDialog->SetPlaybackProgress({iteration, repeatCount, messageNumber, messageCount});
        }
    } catch (...) {
    }
}

}  // namespace olvane
