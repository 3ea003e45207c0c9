#include "OlvaneDialog2.h"

#include "AboutDialog.h"
#include "CommandLine.h"
#include "ErrorBoxText.h"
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
    view_->SetStatusText("Ready to record");

    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    services_.options.Load(ignoreMouse, playbackOptions, uiOptions);

    if (commandLineText.empty()) {
        view_->SetFileNameText(uiOptions.lastFile);
        RegisterHotkeys();
        return true;
    }
    // The overrides stay in these copies: they are never saved.
    CommandLine commandLine(commandLineText);
    commandLine.Parse(ignoreMouse, playbackOptions);
    view_->SetFileNameText(commandLine.fileName);
    if (commandLine.mode == LaunchPlayback) {
        StartPlayback(commandLine.fileName, playbackOptions);
    } else {
        StartRecording(commandLine.fileName, ignoreMouse);
    }
    return true;
}

void OlvaneDialog2::OnRecord() {
    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    services_.options.Load(ignoreMouse, playbackOptions, uiOptions);
    StartRecording(view_->GetFileNameText(), ignoreMouse);
}

void OlvaneDialog2::OnPlayback() {
    const std::string fileName = view_->GetFileNameText();
    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    services_.options.Load(ignoreMouse, playbackOptions, uiOptions);
    StartPlayback(fileName, playbackOptions);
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
    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    services_.options.Load(ignoreMouse, playbackOptions, uiOptions);
    // Only a playback that ran closes the program: the finish that follows a
    // failed start (its error box already shown) leaves the user free to retry.
    if (uiOptions.closeAfterPlayback && playbackRunning_ && !closing_) {
        view_->PostToSelf(kWmClose);
    }
    playbackRunning_ = false;
    view_->Restore();
    return 1;
}

void OlvaneDialog2::OnHotKey(int id) {
    if (state != Idle) {
        return;
    }
    if (id == kRecordHotkeyId) {
        OnRecord();
    } else if (id == kPlaybackHotkeyId) {
        OnPlayback();
    }
}

void OlvaneDialog2::OnClose() {
    closing_ = true;
    EndRunningSessions();
    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    services_.options.Load(ignoreMouse, playbackOptions, uiOptions);
    uiOptions.lastFile = view_->GetFileNameText();
    services_.options.Save(ignoreMouse, playbackOptions, uiOptions);
    view_->EndDialog(kIdCancel);
}

void OlvaneDialog2::OnOK() {
    closing_ = true;
    EndRunningSessions();
    view_->EndDialog(kIdOk);
}

void OlvaneDialog2::OnCancel() {
    closing_ = true;
    EndRunningSessions();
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

void OlvaneDialog2::StartRecording(const std::string& fileName, bool ignoreMouse) {
    if (!ValidateFileName(fileName, kRecordMessage, false)) {
        return;
    }
    const WindowHandle foreground = services_.foreground.Get();
    const std::int32_t result =
        services_.library.RecordTo(fileName, ignoreMouse ? 1 : 0, RecordingFinishedCallback);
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
    const std::int32_t result = services_.library.PlaybackFrom(
        fileName, playbackOptions, PlaybackFinishedCallback, PlaybackProgressCallback);
    if (result != 0) {
        ShowErrorBox(result, fileName);
        return;
    }
    playbackRunning_ = true;
    EnterSession(PlayingBack, foreground);
}

// The order is fixed: the overlay reads state and start tick while it
// initialises, the dialog owning it is minimised first, and the foreground goes
// back to the user's window last.
void OlvaneDialog2::EnterSession(AppState newState, WindowHandle foreground) {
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
    view_->ShowMessageBox(ErrorBoxText(services_.errorText, code, fileName), kErrorCaption);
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
        statusWindow_->Refresh();
    }
}

void OlvaneDialog2::RegisterHotkeys() {
    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    services_.options.Load(ignoreMouse, playbackOptions, uiOptions);
    services_.hotkeys.Register(kRecordHotkeyId, uiOptions.recordHotkey.modifiers,
                               uiOptions.recordHotkey.virtualKey);
    services_.hotkeys.Register(kPlaybackHotkeyId, uiOptions.playbackHotkey.modifiers,
                               uiOptions.playbackHotkey.virtualKey);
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
void OlvaneDialog2::EndRunningSessions() {
    if (state == Idle) {
        return;
    }
    const bool wasRecording = state == Recording;
    services_.library.EndSessions();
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
