// The C face of the fake system, for programs that see only the C interface.

#include "FakeEventLoop.h"
#include "FakeSystem.h"
#include "OlvaneFakeDriver.h"

using olvane::EVENTMSG;
using olvane::HookType;
using olvane::fake::EventLoop;
using olvane::fake::Retrieval;
using olvane::fake::System;

extern "C" {

OLVANE_FAKE_API void OlvaneFakeReset(void) {
    System().Reset();
}

OLVANE_FAKE_API void OlvaneFakeSetTick(uint32_t tick) {
    System().SetTick(tick);
}

OLVANE_FAKE_API uint32_t OlvaneFakeTick(void) {
    return System().TickCount();
}

OLVANE_FAKE_API void OlvaneFakeSetKey(int virtualKey, uint8_t state) {
    System().SetKey(virtualKey, state);
}

OLVANE_FAKE_API uint8_t OlvaneFakeKey(int virtualKey) {
    return System().Key(virtualKey);
}

OLVANE_FAKE_API void OlvaneFakeFailInstalls(int hookType, uint32_t error) {
    System().FailInstalls(static_cast<HookType>(hookType), error);
}

OLVANE_FAKE_API int32_t OlvaneFakeInstalledHooks(void) {
    return static_cast<int32_t>(System().InstalledCount());
}

OLVANE_FAKE_API intptr_t OlvaneFakeRecord(OlvaneEventMsg* event) {
    const auto call = System().Record(*event);
    *event = call.handedOn;
    return call.result;
}

OLVANE_FAKE_API int32_t OlvaneFakePlayAll(void) {
    return static_cast<int32_t>(System().PlayAll());
}

OLVANE_FAKE_API bool OlvaneFakePlayed(int32_t index, OlvaneEventMsg* event, uint32_t* tick) {
    const auto& played = System().Played();
    if (index < 0 || static_cast<std::size_t>(index) >= played.size()) {
        return false;
    }
    const auto& entry = played[static_cast<std::size_t>(index)];
    if (event != nullptr) {
        *event = entry.event;
    }
    if (tick != nullptr) {
        *tick = entry.tick;
    }
    return true;
}

OLVANE_FAKE_API void OlvaneFakeCancelJournal(bool removed) {
    System().CancelJournal(removed ? Retrieval::Remove : Retrieval::Peek);
}

OLVANE_FAKE_API void OlvaneFakePostRecord(const OlvaneEventMsg* event) {
    const EVENTMSG copy = *event;
    EventLoop().Post([copy] { System().Record(copy); });
}

OLVANE_FAKE_API void OlvaneFakePostPlayAll(void) {
    EventLoop().Post([] { System().PlayAll(); });
}

OLVANE_FAKE_API void OlvaneFakePostCancelJournal(bool removed) {
    EventLoop().Post([removed] { OlvaneFakeCancelJournal(removed); });
}

}  // extern "C"
