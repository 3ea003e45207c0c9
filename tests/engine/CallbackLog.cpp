#include "CallbackLog.h"

#include "FakeSystem.h"
#include "Library.h"

namespace olvane::test {

CallbackLog& Callbacks() {
    static CallbackLog log;
    return log;
}

void ResetCallbacks() {
    Callbacks() = CallbackLog{};
}

void OnFinished() {
    CallbackLog& log = Callbacks();
    ++log.finished;
    log.keyboardStateWritesAtFinish = fake::System().KeyboardStateWrites();
    log.recordingInSlotAtFinish = Library().activeRecording != nullptr;
    log.playbackInSlotAtFinish = Library().activePlayback != nullptr;
    if (log.whenFinished) {
        log.whenFinished();
    }
}

void OLVANE_CALLBACK OnProgress(std::int32_t iteration, std::int32_t repeatCount,
                                std::int32_t messageNumber, std::int32_t messageCount) {
    CallbackLog& log = Callbacks();
    log.progress.push_back(ProgressReport{iteration, repeatCount, messageNumber, messageCount,
                                          fake::System().TickCount(),
                                          fake::System().KeyboardStateWrites()});
    if (log.whenProgress) {
        log.whenProgress(log.progress.back());
    }
}

}  // namespace olvane::test
