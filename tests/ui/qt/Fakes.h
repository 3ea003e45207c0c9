#pragma once
// Stand-ins for the library, the Options file and the hot keys, so that the
// window tests can start sessions and look at what was saved.

#include <string>
#include <vector>

#include "HotkeyService.h"
#include "OptionsStorage.h"
#include "SessionLibrary.h"

namespace olvane::test {

class FakeLibrary final : public SessionLibrary {
public:
    std::int32_t RecordTo(const std::string& fileName, std::int32_t,
                          OlvaneFinishedCallback onFinished) override {
        recordedTo = fileName;
        finished = onFinished;
        return recordResult;
    }
    std::int32_t PlaybackFrom(const std::string& fileName, const PlaybackOptions& options,
                              OlvaneFinishedCallback onFinished,
                              OlvaneProgressCallback onProgress) override {
        playedFrom = fileName;
        playedWith = options;
        finished = onFinished;
        progress = onProgress;
        return playbackResult;
    }
    std::int32_t MacroEventCount(const std::string&) override { return eventCount; }
    std::int32_t GetLastRecordingOutcome(std::string& recoveryPath) override {
        recoveryPath = outcomePath;
        return outcome;
    }
    void EndSessions() override {
        ++endSessionsCalls;
        if (finished != nullptr) {
            finished();
        }
    }

    std::int32_t recordResult = 0;
    std::int32_t playbackResult = 0;
    std::int32_t outcome = 0;
    std::int32_t eventCount = 0;
    std::string outcomePath;
    std::string recordedTo;
    std::string playedFrom;
    PlaybackOptions playedWith;
    OlvaneFinishedCallback finished = nullptr;
    OlvaneProgressCallback progress = nullptr;
    int endSessionsCalls = 0;
};

class FakeStorage final : public OptionsStorage {
public:
    void Load(bool& ignore, PlaybackOptions& playbackOut, UiOptions& uiOut) override {
        ignore = ignoreMouse;
        playbackOut = playback;
        uiOut = ui;
    }
    void Save(bool ignore, const PlaybackOptions& playbackIn, const UiOptions& uiIn) override {
        ignoreMouse = ignore;
        playback = playbackIn;
        ui = uiIn;
        ++saves;
    }

    bool ignoreMouse = false;
    PlaybackOptions playback;
    UiOptions ui;
    int saves = 0;
};

class FakeHotkeys final : public HotkeyService {
public:
    struct Registration {
        int id;
        std::uint16_t modifiers;
        std::uint16_t virtualKey;
    };
    bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) override {
        registered.push_back({id, modifiers, virtualKey});
        return true;
    }
    void Unregister(int id) override { unregistered.push_back(id); }

    std::vector<Registration> registered;
    std::vector<int> unregistered;
};

}  // namespace olvane::test
