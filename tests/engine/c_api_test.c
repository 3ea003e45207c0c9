/* The library's C interface as a C program sees it: only OlvaneLib.h (and, in
 * the build on the fake system, the fake's drivers). Built twice: against the
 * real library it checks the file functions; against the library on the fake
 * system it runs whole recordings and playbacks with real callbacks too.
 *
 * Usage: c_api_test <folder for its files> */

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "OlvaneLib.h"
#if defined(__unix__)
#include <poll.h>
#endif
#if defined(OLVANE_TEST_FAKE_DRIVERS)
#include "OlvaneFakeDriver.h"
#define VARIANT "fake"
#else
#define VARIANT "real"
#endif

static int failures;
static int checks;

#define CHECK(condition)                                                                  \
    do {                                                                                  \
        ++checks;                                                                         \
        if (!(condition)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                                   \
        }                                                                                 \
    } while (0)

static const char* folder;

/* The arrays that ReadMacroFile hands over belong to the caller, who releases
 * them with FreeMacroEvents. */
static OlvaneEventMsg* kept[64];
static int keptCount;

static void ReleaseKept(void) {
    while (keptCount > 0) {
        FreeMacroEvents(kept[--keptCount]);
    }
}

static void Keep(OlvaneEventMsg* events) {
    if (events != NULL && keptCount < (int)(sizeof(kept) / sizeof(kept[0]))) {
        kept[keptCount++] = events;
    }
}

static const char* PathOf(const char* name) {
    static char paths[8][1024];
    static int next;
    char* path = paths[next++ % 8];
    snprintf(path, sizeof(paths[0]), "%s/c_api_%s_%s", folder, VARIANT, name);
    return path;
}

static long FileBytes(const char* path, unsigned char* bytes, size_t size) {
    FILE* file = fopen(path, "rb");
    if (file == NULL) {
        return -1;
    }
    const size_t read = fread(bytes, 1, size, file);
    fclose(file);
    return (long)read;
}

static OlvaneEventMsg Event(uint32_t message, uint32_t paramL, uint32_t time) {
    OlvaneEventMsg event = {message, paramL, 0, time, 0};
    return event;
}

/* The records cross the C boundary with the layout the program relies on. */
static void TestLayout(void) {
    CHECK(sizeof(OlvaneEventMsg) == 20);
    CHECK(offsetof(OlvaneEventMsg, time) == 12);
    CHECK(offsetof(OlvaneEventMsg, hwnd) == 16);
    CHECK(offsetof(OlvanePlaybackOptions, atRecordedSpeed) == 0);
    CHECK(offsetof(OlvanePlaybackOptions, addToRecordedTime) == 1);
    CHECK(offsetof(OlvanePlaybackOptions, intervalMs) == 4);
    CHECK(offsetof(OlvanePlaybackOptions, repeatCount) == 8);
    CHECK(sizeof(OlvanePlaybackOptions) == 12);
    CHECK(offsetof(OlvanePlaybackPace, speed) == 0);
    CHECK(offsetof(OlvanePlaybackPace, endless) == 8);
    CHECK(offsetof(OlvanePlaybackPace, catchUp) == 12);
    CHECK(sizeof(OlvanePlaybackPace) == 16);
    CHECK(offsetof(OlvaneRecordOptions, mouse) == 4);
    CHECK(offsetof(OlvaneRecordOptions, stopKey) == 8);
    CHECK(sizeof(OlvaneRecordOptions) == 12);
}

static void TestNothingRecordedYet(void) {
    char path[16] = "unchanged";
    CHECK(GetLastRecordingOutcome(path, sizeof(path)) == 0);
    CHECK(path[0] == '\0');
}

static void TestWriteAndRead(void) {
    const char* path = PathOf("two.mac");
    const OlvaneEventMsg events[2] = {{0x0100, 0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D},
                                      {0x0201, 640, 480, 1500, 0xFFFFFFFF}};
    CHECK(WriteMacroFile(path, events, 2) == 0);

    unsigned char bytes[64];
    CHECK(FileBytes(path, bytes, sizeof(bytes)) == 46);
    static const unsigned char head[] = {'S',  'A',  'D',  'H',  'U',  0,    0x00, 0x01, 0x00,
                                         0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
    CHECK(memcmp(bytes, head, sizeof(head)) == 0);

    OlvaneEventMsg* read = NULL;
    int32_t count = -1;
    CHECK(ReadMacroFile(path, &read, &count) == 0);
    Keep(read);
    CHECK(count == 2);
    CHECK(read != NULL && memcmp(read, events, sizeof(events)) == 0);
}

static void TestEmptyAndMissing(void) {
    const char* empty = PathOf("empty.mac");
    CHECK(WriteMacroFile(empty, NULL, 0) == 0);
    unsigned char bytes[16];
    CHECK(FileBytes(empty, bytes, sizeof(bytes)) == 6);

    OlvaneEventMsg* read = NULL;
    int32_t count = -1;
    CHECK(ReadMacroFile(empty, &read, &count) == 0);
    Keep(read);
    CHECK(count == 0);
    CHECK(read != NULL);

    OlvaneEventMsg* untouched = (OlvaneEventMsg*)&count;
    count = 99;
    CHECK(ReadMacroFile(PathOf("absent.mac"), &untouched, &count) == -1);
    CHECK(untouched == (OlvaneEventMsg*)&count);
    CHECK(count == 99);

    const OlvaneEventMsg one = Event(0x0100, 1, 1);
    CHECK(WriteMacroFile(PathOf("no-such-folder/x.mac"), &one, 1) != 0);
}

/* A backend name of no system but the other one: known, never built here. */
#if defined(_WIN32)
#define OTHER_SYSTEMS_BACKEND "x11"
#else
#define OTHER_SYSTEMS_BACKEND "win32"
#endif

/* Before the library's first use: the description, and selections refused
 * or taken back, which leave the choice as it was. */
static void TestBackendBeforeFirstUse(void) {
    char text[1024];
    const int32_t described = OlvaneDescribeBackend(text, sizeof(text));
    CHECK(strncmp(text, "backend: ", 9) == 0);
    CHECK(strstr(text, "\nchosen: ") != NULL);
    CHECK(strstr(text, "\nready: ") != NULL);
    CHECK(strstr(text, "(in use)") == NULL);
    CHECK(OlvaneSelectBackend("no-such-backend") == OLVANE_UNKNOWN_BACKEND);
    CHECK(OlvaneSelectBackend(OTHER_SYSTEMS_BACKEND) == OLVANE_BACKEND_NOT_BUILT);
    CHECK(OlvaneSelectBackend(NULL) == 0);
    CHECK(OlvaneSelectBackend("") == 0);
    char cut[8];
    CHECK(OlvaneDescribeBackend(cut, sizeof(cut)) == described);
    CHECK(strcmp(cut, "backend") == 0);
    CHECK(OlvaneDescribeBackend(NULL, 0) == described);
    char again[1024];
    OlvaneDescribeBackend(again, sizeof(again));
    CHECK(strcmp(again, text) == 0);
}

/* Once in use, the backend stays what it is. */
static void TestBackendInUse(void) {
    char text[1024];
    OlvaneDescribeBackend(text, sizeof(text));
    CHECK(strstr(text, "ready: yes (in use)\n") != NULL);
    char name[64] = {0};
    const char* end = strchr(text, '\n');
    if (end != NULL && (size_t)(end - text) - 9 < sizeof(name)) {
        memcpy(name, text + 9, (size_t)(end - text) - 9);
    }
    CHECK(name[0] != '\0');
    CHECK(OlvaneSelectBackend(name) == 0);
    CHECK(OlvaneSelectBackend(OTHER_SYSTEMS_BACKEND) == OLVANE_BACKEND_IN_USE);
    CHECK(OlvaneSelectBackend(NULL) == OLVANE_BACKEND_IN_USE);
}

static void TestIdleLibrary(void) {
    EndSessions(); /* nothing runs: nothing happens */
    FreeMacroEvents(NULL);
    OlvaneDispatchEvents();
    const int fd = OlvaneEventFd();
#if defined(_WIN32)
    CHECK(fd == -1); /* the system drives the hooks */
#else
    CHECK(fd >= 0);
#endif
    CHECK(OlvaneEventFd() == fd); /* the same for the life of the process */

    /* Asked of a library with nothing running, and refused before anything starts. */
    CHECK(GetRecordedEventCount() == -1);
    CHECK(GetLastSessionEnd(OLVANE_SESSION_RECORDING) == OLVANE_END_COMPLETED);
    CHECK(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK) == OLVANE_END_COMPLETED);
    CHECK(GetLastSessionEnd(2) == -1);
    const char* path = PathOf("idle.mac");
    const OlvaneEventMsg event = Event(0x0100, 'A', 10);
    CHECK(WriteMacroFile(path, &event, 1) == 0);
    OlvanePlaybackOptions options;
    memset(&options, 0, sizeof(options));
    options.atRecordedSpeed = true;
    const OlvanePlaybackPace tooFast = {21.0, 0, 0};
    CHECK(PlaybackFromPaced(path, options, &tooFast, NULL, NULL) == 87);
    CHECK(RecordToUntilKey(PathOf("never.mac"), 0, 256, NULL) == 87);
    const OlvaneRecordOptions noSuchMouse = {sizeof(OlvaneRecordOptions), 3, 0};
    CHECK(RecordToWithOptions(PathOf("never.mac"), &noSuchMouse, NULL) == 87);
    const OlvaneRecordOptions tooSmall = {8, OLVANE_MOUSE_RELATIVE, 0};
    CHECK(RecordToWithOptions(PathOf("never.mac"), &tooSmall, NULL) == 87);
    CHECK(GetRecordedEventCount() == -1);
}

#if defined(OLVANE_TEST_FAKE_DRIVERS)

static int finishedCalls;
static int progressCalls;
static int32_t progress[16][4];

static void OnFinished(void) {
    ++finishedCalls;
}

static void OLVANE_CALLBACK OnProgress(int32_t iteration, int32_t repeatCount,
                                       int32_t messageNumber, int32_t messageCount) {
    if (progressCalls < 16) {
        progress[progressCalls][0] = iteration;
        progress[progressCalls][1] = repeatCount;
        progress[progressCalls][2] = messageNumber;
        progress[progressCalls][3] = messageCount;
    }
    ++progressCalls;
}

static void Fresh(void) {
    OlvaneFakeReset();
    finishedCalls = 0;
    progressCalls = 0;
    memset(progress, 0, sizeof(progress));
}

static void PressPause(void) {
    OlvaneEventMsg pause = Event(0x0100, 0x13, 0);
    OlvaneFakeSetKey(0x13, 0x80);
    OlvaneFakeRecord(&pause);
    OlvaneFakeSetKey(0x13, 0);
}

static void TestRecording(void) {
    Fresh();
    const char* path = PathOf("recorded.mac");
    OlvaneFakeSetTick(1000);
    CHECK(RecordTo(path, 0x0101, OnFinished) == 0); /* low byte 1: no mouse */
    CHECK(OlvaneFakeInstalledHooks() == 2);

    OlvaneEventMsg key = Event(0x0101, 'A', 0);
    OlvaneEventMsg mouse = Event(0x0200, 10, 0);
    OlvaneFakeSetTick(1250);
    OlvaneFakeRecord(&key);
    CHECK(key.time == 250); /* handed on rebased */
    OlvaneFakeRecord(&mouse);
    PressPause();
    CHECK(finishedCalls == 1);
    CHECK(OlvaneFakeInstalledHooks() == 0);

    OlvaneEventMsg* read = NULL;
    int32_t count = 0;
    CHECK(ReadMacroFile(path, &read, &count) == 0);
    Keep(read);
    CHECK(count == 1);
    CHECK(read != NULL && read[0].message == 0x0101 && read[0].paramL == 'A' &&
          read[0].time == 250);
    CHECK(GetLastRecordingOutcome(NULL, 0) == 0);
}

static void TestPlaybackWithProgress(void) {
    Fresh();
    const char* path = PathOf("played.mac");
    const OlvaneEventMsg events[2] = {Event(0x0100, 'A', 100), Event(0x0101, 'A', 250)};
    CHECK(WriteMacroFile(path, events, 2) == 0);

    OlvanePlaybackOptions options;
    memset(&options, 0, sizeof(options));
    /* A flag byte of 2, as another language might pass true. */
    ((unsigned char*)&options)[offsetof(OlvanePlaybackOptions, atRecordedSpeed)] = 2;
    options.intervalMs = 999;
    options.repeatCount = 1;
    OlvaneFakeSetTick(5000);
    OlvaneFakeSetKey(0x11, 0x80);
    OlvaneFakeSetKey(0x10, 0x80);
    CHECK(PlaybackFrom(path, options, OnFinished, OnProgress) == 0);
    CHECK(OlvaneFakePlayAll() == 4);

    static const int32_t expected[4][4] = {{0, 1, 1, 2}, {0, 1, 2, 2}, {1, 1, 1, 2}, {1, 1, 2, 2}};
    CHECK(progressCalls == 4);
    CHECK(memcmp(progress, expected, sizeof(expected)) == 0);
    CHECK(finishedCalls == 1);

    static const uint32_t due[4] = {5100, 5250, 5350, 5500};
    for (int32_t i = 0; i < 4; ++i) {
        OlvaneEventMsg played;
        uint32_t tick = 0;
        CHECK(OlvaneFakePlayed(i, &played, &tick));
        CHECK(tick == due[i]);
        CHECK(played.time == due[i]);
        CHECK(played.message == events[i % 2].message);
    }
    CHECK(OlvaneFakeKey(0x11) == 0);    /* Control released at the end */
    CHECK(OlvaneFakeKey(0x10) == 0x80); /* Shift left as it was */
    CHECK(OlvaneFakeInstalledHooks() == 0);
}

static void TestPacedPlaybackAndStopKey(void) {
    Fresh();
    const char* path = PathOf("paced.mac");
    const OlvaneEventMsg events[2] = {Event(0x0100, 'A', 100), Event(0x0101, 'A', 250)};
    CHECK(WriteMacroFile(path, events, 2) == 0);
    OlvanePlaybackOptions options;
    memset(&options, 0, sizeof(options));
    options.atRecordedSpeed = true;
    const OlvanePlaybackPace pace = {2.0, 0, 0};
    OlvaneFakeSetTick(5000);
    CHECK(PlaybackFromPaced(path, options, &pace, OnFinished, NULL) == 0);
    CHECK(OlvaneFakePlayAll() == 2);
    static const uint32_t due[2] = {5050, 5125}; /* the recorded gaps halved */
    for (int32_t i = 0; i < 2; ++i) {
        OlvaneEventMsg played;
        uint32_t tick = 0;
        CHECK(OlvaneFakePlayed(i, &played, &tick));
        CHECK(tick == due[i]);
    }
    CHECK(finishedCalls == 1);
    CHECK(GetLastSessionEnd(OLVANE_SESSION_PLAYBACK) == OLVANE_END_COMPLETED);

    /* A recording that F12 ends, holding Pause as an ordinary key. */
    const char* recorded = PathOf("until-f12.mac");
    CHECK(RecordToUntilKey(recorded, 0, 0x7B, OnFinished) == 0);
    PressPause();
    OlvaneEventMsg pauseUp = Event(0x0101, 0x13, 0);
    OlvaneFakeRecord(&pauseUp); /* pressed and released, so the macro keeps it */
    CHECK(GetRecordedEventCount() == 2);
    OlvaneEventMsg f12 = Event(0x0100, 0x7B, 0);
    OlvaneFakeSetKey(0x7B, 0x80);
    OlvaneFakeRecord(&f12);
    OlvaneFakeSetKey(0x7B, 0);
    CHECK(finishedCalls == 2);
    CHECK(GetRecordedEventCount() == -1);
    OlvaneEventMsg* read = NULL;
    int32_t count = 0;
    CHECK(ReadMacroFile(recorded, &read, &count) == 0);
    Keep(read);
    CHECK(count == 2 && read != NULL && read[0].paramL == 0x13 && read[1].message == 0x0101);

    /* A relative recording: the motion stays, the click lands where the pointer is. */
    const char* relative = PathOf("relative.mac");
    const OlvaneRecordOptions relativeMouse = {sizeof(OlvaneRecordOptions), OLVANE_MOUSE_RELATIVE,
                                               0};
    CHECK(RecordToWithOptions(relative, &relativeMouse, OnFinished) == 0);
    OlvaneEventMsg motion = Event(0x00FF, (uint32_t)-3, 0);
    motion.paramH = 7;
    OlvaneEventMsg click = Event(0x0201, 640, 0);
    OlvaneFakeRecord(&motion);
    OlvaneFakeRecord(&click);
    PressPause();
    CHECK(finishedCalls == 3);
    CHECK(ReadMacroFile(relative, &read, &count) == 0);
    Keep(read);
    CHECK(count == 2 && read != NULL && read[0].message == 0x00FF &&
          (int32_t)read[0].paramL == -3 && read[0].paramH == 7 && read[1].message == 0x0201 &&
          read[1].paramL == 0x80000000u && read[1].paramH == 0x80000000u);
}

static void TestFailedPlaybackStart(void) {
    Fresh();
    const char* path = PathOf("failing.mac");
    const OlvaneEventMsg one = Event(0x0100, 'F', 10);
    CHECK(WriteMacroFile(path, &one, 1) == 0);
    OlvaneFakeFailInstalls(OLVANE_FAKE_JOURNAL_PLAYBACK, 5);
    OlvanePlaybackOptions options = {true, false, 0, 0};
    CHECK(PlaybackFrom(path, options, OnFinished, OnProgress) == 5);
    CHECK(finishedCalls == 1);
    CHECK(OlvaneFakeInstalledHooks() == 0);

    Fresh();
    CHECK(PlaybackFrom(PathOf("absent.mac"), options, OnFinished, OnProgress) == -1);
    CHECK(finishedCalls == 0);
}

static void TestFailedRecordingStartLeavesTheFile(void) {
    Fresh();
    const char* path = PathOf("kept.mac");
    const OlvaneEventMsg one = Event(0x0100, 'K', 10);
    CHECK(WriteMacroFile(path, &one, 1) == 0);
    OlvaneFakeFailInstalls(OLVANE_FAKE_GETMSG, 0);
    CHECK(RecordTo(path, 0, OnFinished) == 1431);
    CHECK(finishedCalls == 0);
    CHECK(OlvaneFakeInstalledHooks() == 0);
    OlvaneEventMsg* read = NULL;
    int32_t count = 0;
    CHECK(ReadMacroFile(path, &read, &count) == 0);
    Keep(read);
    CHECK(count == 1 && read != NULL && read[0].paramL == 'K');
}

static void TestCancel(void) {
    Fresh();
    const char* path = PathOf("cancelled.mac");
    CHECK(RecordTo(path, 0, OnFinished) == 0);
    OlvaneEventMsg key = Event(0x0101, 'C', 0);
    OlvaneFakeSetTick(40);
    OlvaneFakeRecord(&key);
    OlvaneFakeCancelJournal(false);
    CHECK(finishedCalls == 1);
    CHECK(OlvaneFakeInstalledHooks() == 0);
    OlvaneEventMsg* read = NULL;
    int32_t count = 0;
    CHECK(ReadMacroFile(path, &read, &count) == 0);
    Keep(read);
    CHECK(count == 1);

    Fresh();
    OlvanePlaybackOptions options = {true, false, 0, 0};
    OlvaneFakeSetKey(0x12, 0x80);
    CHECK(PlaybackFrom(path, options, OnFinished, OnProgress) == 0);
    OlvaneFakeCancelJournal(true);
    CHECK(finishedCalls == 1);
    CHECK(progressCalls == 0);
    CHECK(OlvaneFakeKey(0x12) == 0x80); /* a cancel leaves the keys alone */
    CHECK(OlvaneFakePlayAll() == 0);
}

static void TestEmptyMacroPlayback(void) {
    Fresh();
    const char* path = PathOf("nothing.mac");
    CHECK(WriteMacroFile(path, NULL, 0) == 0);
    OlvanePlaybackOptions options = {false, false, 100, 5};
    CHECK(PlaybackFrom(path, options, OnFinished, OnProgress) == 0);
    CHECK(finishedCalls == 1);
    CHECK(progressCalls == 0);
    CHECK(OlvaneFakeInstalledHooks() == 0);
}

static void TestEndSessions(void) {
    Fresh();
    const char* path = PathOf("ended.mac");
    CHECK(RecordTo(path, 0, OnFinished) == 0);
    OlvaneEventMsg key = Event(0x0101, 'E', 0);
    OlvaneFakeRecord(&key);
    EndSessions();
    CHECK(finishedCalls == 1);
    CHECK(OlvaneFakeInstalledHooks() == 0);
    unsigned char bytes[64];
    CHECK(FileBytes(path, bytes, sizeof(bytes)) == 26);

    /* Closed with Alt+F4 while A is held: A stays, Alt and F4 do not. */
    Fresh();
    CHECK(RecordTo(path, 0, OnFinished) == 0);
    OlvaneEventMsg held = Event(0x0100, 'A', 0);
    OlvaneEventMsg alt = Event(0x0104, 0x12, 0);
    OlvaneEventMsg f4 = Event(0x0104, 0x73, 0);
    OlvaneFakeRecord(&held);
    OlvaneFakeRecord(&alt);
    OlvaneFakeRecord(&f4);
    const int32_t closeKeys[2] = {0x12, 0x73};
    EndSessionsWithKeys(closeKeys, 2);
    CHECK(finishedCalls == 1);
    OlvaneEventMsg* read = NULL;
    int32_t count = 0;
    CHECK(ReadMacroFile(path, &read, &count) == 0);
    Keep(read);
    CHECK(count == 1 && read != NULL && read[0].message == 0x0100 && read[0].paramL == 'A');
}

#if defined(__unix__)
static bool Readable(int fd) {
    struct pollfd watch = {fd, POLLIN, 0};
    return poll(&watch, 1, 0) == 1 && (watch.revents & POLLIN) != 0;
}

/* The program's event loop drives the session: the descriptor tells when. */
static void TestEventLoop(void) {
    Fresh();
    const char* path = PathOf("looped.mac");
    CHECK(RecordTo(path, 0, OnFinished) == 0);
    const int fd = OlvaneEventFd();
    CHECK(fd >= 0);
    CHECK(!Readable(fd));
    OlvaneEventMsg key = Event(0x0101, 'L', 0);
    OlvaneFakePostRecord(&key);
    OlvaneFakePostCancelJournal(true);
    CHECK(Readable(fd));
    CHECK(finishedCalls == 0);
    OlvaneDispatchEvents();
    CHECK(!Readable(fd));
    CHECK(finishedCalls == 1);
    OlvaneEventMsg* read = NULL;
    int32_t count = 0;
    CHECK(ReadMacroFile(path, &read, &count) == 0);
    Keep(read);
    CHECK(count == 1);
}
#endif

#endif

int main(int argc, char** argv) {
    folder = argc > 1 ? argv[1] : ".";
    atexit(ReleaseKept);
    TestNothingRecordedYet(); /* first: no recording has finished in this process */
    TestLayout();
    TestWriteAndRead();
    TestEmptyAndMissing();
    TestBackendBeforeFirstUse(); /* before the library's first use */
    TestIdleLibrary();
    TestBackendInUse();
#if defined(OLVANE_TEST_FAKE_DRIVERS)
    TestRecording();
    TestPlaybackWithProgress();
    TestPacedPlaybackAndStopKey();
    TestFailedPlaybackStart();
    TestFailedRecordingStartLeavesTheFile();
    TestCancel();
    TestEmptyMacroPlayback();
    TestEndSessions();
#if defined(__unix__)
    TestEventLoop();
#endif
#endif
    printf("c_api_test (%s library): %d checks, %d failed\n", VARIANT, checks, failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
