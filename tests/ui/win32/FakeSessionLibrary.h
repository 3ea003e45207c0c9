#pragma once

#include <string>
#include <vector>

#include "SessionLibrary.h"

namespace olvane::win32::test {

// Starts no session: notes each start, answers with the result it is given and
// keeps the callbacks, so that a test ends the "session" when it likes.
class FakeSessionLibrary final : public SessionLibrary {
public:
    std::int32_t RecordTo(const std::string& fileName, std::int32_t ignoreMouse,
                          OlvaneFinishedCallback onFinished) override {
        recordedTo.push_back(fileName);
        lastIgnoreMouse = ignoreMouse;
        finished = onFinished;
        return startResult;
    }
    std::int32_t PlaybackFrom(const std::string& fileName, const PlaybackOptions& options,
                              OlvaneFinishedCallback onFinished,
                              OlvaneProgressCallback onProgress) override {
        playedFrom.push_back(fileName);
        lastOptions = options;
        finished = onFinished;
        progress = onProgress;
        return startResult;
    }
    std::int32_t MacroEventCount(const std::string&) override { return eventCount; }
    std::int32_t GetLastRecordingOutcome(std::string& recoveryPath) override {
        recoveryPath.clear();
        return 0;
    }
    void EndSessions() override {
        if (finished != nullptr) {
            Finish();
        }
    }

    // What the library does when its session ends: calls the finished callback once.
    void Finish() {
        OlvaneFinishedCallback callback = finished;
        finished = nullptr;
        if (callback != nullptr) {
            callback();
        }
    }

    std::int32_t startResult = 0;
    std::int32_t eventCount = 0;
    std::vector<std::string> recordedTo;
    std::vector<std::string> playedFrom;
    std::int32_t lastIgnoreMouse = -1;
    PlaybackOptions lastOptions;
    OlvaneFinishedCallback finished = nullptr;
    OlvaneProgressCallback progress = nullptr;
};

}  // namespace olvane::win32::test
