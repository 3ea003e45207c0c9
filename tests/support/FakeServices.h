#pragma once
// Services that answer as told and write down what they were asked: the one
// set of stand-ins for the dialog logic's tests and the window tests of every
// platform. Each writes to a CallLog, its own unless it is given the test's.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CallLog.h"
#include "HeldInput.h"
#include "StoredSettings.h"
#include "platform/FileDialog.h"
#include "platform/ForegroundWindow.h"
#include "platform/HotkeyService.h"
#include "platform/OptionsStorage.h"
#include "platform/SessionLibrary.h"
#include "platform/SystemErrorText.h"
#include "platform/TickSource.h"

namespace olvane::test {

// A fake's log: the test's own CallLog, to see the order of steps across fakes,
// or one of the fake's own where only its entries matter.
class Logging {
public:
    Logging() : log(ownLog_) {}  // a reference may be bound before its object is made
    explicit Logging(CallLog& callLog) : log(callLog) {}
    Logging(const Logging&) = delete;
    Logging& operator=(const Logging&) = delete;

    CallLog& log;

private:
    CallLog ownLog_;
};

// The library's sessions, run by the test: Finish* and Progress call the
// callbacks the program handed over, as the library would from its hooks.
class FakeSessionLibrary final : public SessionLibrary, public Logging {
public:
    using Logging::Logging;

    std::int32_t RecordTo(const std::string& fileName, std::int32_t mouse,
                          OlvaneFinishedCallback onFinished) override;
    std::int32_t PlaybackFrom(const std::string& fileName, const PlaybackOptions& options,
                              OlvaneFinishedCallback onFinished,
                              OlvaneProgressCallback onProgress) override;
    std::int32_t MacroEventCount(const std::string& fileName) override;
    std::int32_t GetLastRecordingOutcome(std::string& recoveryPath) override;
    void ReleaseLeftovers() override;
    void EndSessions(const EndingKeys& keys) override;

    void FinishRecording();
    void FinishPlayback();
    // Ends whichever session runs, as the library does when its session ends.
    void Finish();
    void Progress(std::int32_t iteration, std::int32_t repeatCount, std::int32_t messageNumber,
                  std::int32_t messageCount);

    std::int32_t recordResult = 0;
    std::int32_t playbackResult = 0;
    bool finishFailedPlayback = false;  // call onFinished before returning playbackResult
    std::int32_t eventCount = 0;        // what MacroEventCount answers
    std::int32_t outcome = 0;
    std::string recoveryPath;
    std::string lastFileName;
    std::int32_t lastMouse = -1;  // OLVANE_MOUSE_*
    PlaybackOptions lastOptions;
    int recordCalls = 0;
    int playbackCalls = 0;
    int endSessionsCalls = 0;
    EndingKeys endingKeys;  // those of the last EndSessions
    OlvaneFinishedCallback recordingFinished = nullptr;
    OlvaneFinishedCallback playbackFinished = nullptr;
    OlvaneProgressCallback progress = nullptr;
    bool recording = false;
    bool playing = false;
};

// The Options file kept in memory, so that no test reads or disturbs the user's own.
class FakeOptionsStorage final : public OptionsStorage, public Logging {
public:
    using Logging::Logging;
    void Load(bool& ignoreMouse, PlaybackOptions& playback, UiOptions& ui) override;
    void Save(bool ignoreMouse, const PlaybackOptions& playback, const UiOptions& ui) override;
    // Counted and kept, not logged: they go with Load and Save.
    RecordingSettings LoadRecording() override { return stored.recording; }
    void SaveRecording(const RecordingSettings& settings) override {
        stored.recording = settings;
        recordingSaves.push_back(settings);
    }

    StoredSettings stored;
    std::vector<StoredSettings> saves;
    std::vector<RecordingSettings> recordingSaves;
    int loads = 0;
};

class FakeHotkeys final : public HotkeyService, public Logging {
public:
    using Logging::Logging;
    bool Register(int id, std::uint16_t modifiers, std::uint16_t virtualKey) override;
    void Unregister(int id) override;
    std::string Note() const override { return note; }
    std::string Problem() const override { return problem; }

    // What the service says of how it watches, and of what stands in its way.
    std::string note;
    std::string problem;
    // Which combination each registered id holds.
    std::map<int, std::pair<std::uint16_t, std::uint16_t>> registered;
    // Combinations another program holds: Register refuses them.
    std::set<std::pair<std::uint16_t, std::uint16_t>> taken;
    int calls = 0;
};

// The user's hands: down while the test holds a key or button.
class FakeHeldInput final : public HeldInput {
public:
    bool AnyDown() override {
        ++asked;
        return down;
    }
    bool down = false;
    int asked = 0;
};

class FakeTicks final : public TickSource {
public:
    std::uint32_t Now() override { return now; }
    std::uint32_t now = 1000;
};

class FakeForeground final : public ForegroundWindow {
public:
    explicit FakeForeground(CallLog& callLog) : log(callLog) {}
    WindowHandle Get() override;
    void Set(WindowHandle window) override;

    CallLog& log;
    WindowHandle current = 42;
};

class FakeErrorText final : public SystemErrorText {
public:
    std::string TextFor(std::int32_t code) override;
    std::map<std::int32_t, std::string> texts;
};

class FakeFileDialog final : public FileDialog {
public:
    bool ChooseFileToOpen(const std::string& defaultExtension, std::string& path) override;
    bool choose = true;
    std::string chosen;
    std::string extensionGiven;
    int opened = 0;
};

}  // namespace olvane::test
