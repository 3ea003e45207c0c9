/* Test-only C functions of the library built on the fake system (OlvaneLibFake):
 * they stand where the system would be, so that a C program can run sessions
 * through the library's C interface and see what they did. */
#ifndef OLVANE_FAKE_DRIVER_H
#define OLVANE_FAKE_DRIVER_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "OlvaneLib.h"

#if defined(_WIN32)
#if defined(OLVANE_LIB_BUILD)
#define OLVANE_FAKE_API __declspec(dllexport)
#else
#define OLVANE_FAKE_API __declspec(dllimport)
#endif
#elif defined(OLVANE_LIB_BUILD)
#define OLVANE_FAKE_API __attribute__((visibility("default")))
#else
#define OLVANE_FAKE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Hook kinds, as the journal hooks number them. */
enum { OLVANE_FAKE_JOURNAL_RECORD = 0, OLVANE_FAKE_JOURNAL_PLAYBACK = 1, OLVANE_FAKE_GETMSG = 3 };

/* Back to a fresh system: no hooks, tick 0, all keys up, no failures, nothing
 * waiting to be dispatched. */
OLVANE_FAKE_API void OlvaneFakeReset(void);
OLVANE_FAKE_API void OlvaneFakeSetTick(uint32_t tick);
OLVANE_FAKE_API uint32_t OlvaneFakeTick(void);
/* One byte per virtual key: bit 7 down, bit 0 toggled. */
OLVANE_FAKE_API void OlvaneFakeSetKey(int virtualKey, uint8_t state);
OLVANE_FAKE_API uint8_t OlvaneFakeKey(int virtualKey);
/* Every later install of hookType fails with error as the last error. */
OLVANE_FAKE_API void OlvaneFakeFailInstalls(int hookType, uint32_t error);
OLVANE_FAKE_API int32_t OlvaneFakeInstalledHooks(void);
/* The system takes an input event: HC_ACTION through the recording hooks at the
 * current tick; *event becomes the record as the hooks handed it on. */
OLVANE_FAKE_API intptr_t OlvaneFakeRecord(OlvaneEventMsg* event);
/* The system plays every event the playback hands it, letting time run by each
 * delay asked; the number played. */
OLVANE_FAKE_API int32_t OlvaneFakePlayAll(void);
/* Played event `index` (0-based, since the last reset) and its tick; false if none. */
OLVANE_FAKE_API bool OlvaneFakePlayed(int32_t index, OlvaneEventMsg* event, uint32_t* tick);
/* The system cancels journaling; the thread sees WM_CANCELJOURNAL, removed from
 * its queue (true) or only peeked (false). */
OLVANE_FAKE_API void OlvaneFakeCancelJournal(bool removed);

/* The same three, done later: queued for the next OlvaneDispatchEvents, which
 * OlvaneEventFd then announces as a real platform would. */
OLVANE_FAKE_API void OlvaneFakePostRecord(const OlvaneEventMsg* event);
OLVANE_FAKE_API void OlvaneFakePostPlayAll(void);
OLVANE_FAKE_API void OlvaneFakePostCancelJournal(bool removed);

#ifdef __cplusplus
}
#endif

#endif
