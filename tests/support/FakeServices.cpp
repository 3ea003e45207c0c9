#include "FakeServices.h"

namespace olvane::test {

std::int32_t FakeSessionLibrary::RecordTo(const std::string& fileName, std::int32_t mouse,
                                          OlvaneFinishedCallback onFinished) {
    log.Add("RecordTo " + fileName + " " + std::to_string(mouse));
    ++recordCalls;
    lastFileName = fileName;
    lastMouse = mouse;
    recordingFinished = onFinished;
    recording = recordResult == 0;
    return recordResult;
}

std::int32_t FakeSessionLibrary::PlaybackFrom(const std::string& fileName,
                                              const PlaybackOptions& options,
                                              OlvaneFinishedCallback onFinished,
                                              OlvaneProgressCallback onProgress) {
    log.Add("PlaybackFrom " + fileName);
    ++playbackCalls;
    lastFileName = fileName;
    lastOptions = options;
    playbackFinished = onFinished;
    progress = onProgress;
    playing = playbackResult == 0;
    if (playbackResult != 0 && finishFailedPlayback) {
        log.Add("playback finished");
        onFinished();  // as the library does when a hook cannot be installed
    }
    return playbackResult;
}

std::int32_t FakeSessionLibrary::MacroEventCount(const std::string& fileName) {
    log.Add("MacroEventCount " + fileName);
    return eventCount;
}

std::int32_t FakeSessionLibrary::GetLastRecordingOutcome(std::string& path) {
    log.Add("GetLastRecordingOutcome");
    path = outcome == 1 ? recoveryPath : std::string();
    return outcome;
}

void FakeSessionLibrary::ReleaseLeftovers() {
    log.Add("ReleaseLeftovers");
}

void FakeSessionLibrary::EndSessions(const EndingKeys& keys) {
    log.Add("EndSessions");
    ++endSessionsCalls;
    endingKeys = keys;
    Finish();
}

void FakeSessionLibrary::FinishRecording() {
    recording = false;
    log.Add("recording finished");
    recordingFinished();
}

void FakeSessionLibrary::FinishPlayback() {
    playing = false;
    log.Add("playback finished");
    playbackFinished();
}

void FakeSessionLibrary::Finish() {
    if (recording) {
        FinishRecording();
    }
    if (playing) {
        FinishPlayback();
    }
}

void FakeSessionLibrary::Progress(std::int32_t iteration, std::int32_t repeatCount,
                                  std::int32_t messageNumber, std::int32_t messageCount) {
    progress(iteration, repeatCount, messageNumber, messageCount);
}

void FakeOptionsStorage::Load(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) {
    log.Add("Load");
    ++loads;
    ignoreMouse = stored.ignoreMouse;
    playback = stored.playback;
    ui = stored.ui;
}

void FakeOptionsStorage::Save(bool ignoreMouse, const PlaybackOptions& playback,
                              const UiOptions& ui) {
    log.Add("Save");
    stored = {ignoreMouse, playback, ui, stored.recording};
    saves.push_back(stored);
}

bool FakeHotkeys::Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) {
    log.Add("Register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
            std::to_string(virtualKey));
    ++calls;
    if (taken.count({modifiers, virtualKey}) != 0) {
        return false;
    }
    for (const auto& [heldBy, combination] : registered) {
        if (heldBy != id && combination == std::make_pair(modifiers, virtualKey)) {
            return false;  // RegisterHotKey gives a combination to one id only
        }
    }
    registered[id] = {modifiers, virtualKey};
    return true;
}

void FakeHotkeys::Unregister(int id) {
    log.Add("Unregister " + std::to_string(id));
    ++calls;
    registered.erase(id);
}

WindowHandle FakeForeground::Get() {
    log.Add("GetForeground");
    return current;
}

void FakeForeground::Set(WindowHandle window) {
    log.Add("SetForeground " + std::to_string(window));
    current = window;
}

std::string FakeErrorText::TextFor(std::int32_t code) {
    const auto it = texts.find(code);
    return it == texts.end() ? std::string() : it->second;
}

bool FakeFileDialog::ChooseFileToOpen(const std::string& defaultExtension, std::string& path) {
    ++opened;
    extensionGiven = defaultExtension;
    if (choose) {
        path = chosen;
    }
    return choose;
}

}  // namespace olvane::test
