/* OlvaneLib: records and plays back keyboard and mouse macros.
 *
 * The C interface of the library. Every function runs on the caller's thread;
 * a session started by RecordTo or PlaybackFrom makes progress only while that
 * thread keeps retrieving its messages (on X11: while it keeps calling
 * OlvaneDispatchEvents when OlvaneEventFd is readable). File names, given and
 * returned, are UTF-8 on every system; on Windows a name that is not valid
 * UTF-8 is read in the ANSI code page, as the system's 8-bit functions would. */
#ifndef OLVANE_LIB_H
#define OLVANE_LIB_H

#include <stdbool.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(OLVANE_LIB_BUILD)
#define OLVANE_API __declspec(dllexport)
#else
#define OLVANE_API __declspec(dllimport)
#endif
/* The progress callback uses the calling convention of the Windows API. */
#define OLVANE_CALLBACK __stdcall
#else
#if defined(OLVANE_LIB_BUILD)
#define OLVANE_API __attribute__((visibility("default")))
#else
#define OLVANE_API
#endif
#define OLVANE_CALLBACK
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One input event as the journal hooks carry it: five 32-bit fields, 20 bytes,
 * the same in memory and on disk on every platform. */
typedef struct OlvaneEventMsg {
    uint32_t message;
    uint32_t paramL;
    uint32_t paramH;
    uint32_t time;
    uint32_t hwnd;
} OlvaneEventMsg;

/* Passed by value to PlaybackFrom; laid out alike in the program and the library. */
typedef struct OlvanePlaybackOptions {
    bool atRecordedSpeed;
    bool addToRecordedTime;
    uint32_t intervalMs;
    uint32_t repeatCount;
} OlvanePlaybackOptions;

typedef void (*OlvaneFinishedCallback)(void);
typedef void(OLVANE_CALLBACK* OlvaneProgressCallback)(int32_t iteration, int32_t repeatCount,
                                                      int32_t messageNumber, int32_t messageCount);

/* Starts a recording into fileName; only the low 8 bits of ignoreMouse count.
 * 0 when started, otherwise the system error code of the hook that failed. */
OLVANE_API int32_t RecordTo(const char* fileName, int32_t ignoreMouse,
                            OlvaneFinishedCallback onFinished);

/* Starts playing fileName back. 0 when started; -1 when the file is no macro file;
 * otherwise a system error code (onFinished has then already been called if the
 * failure was a hook installation). */
OLVANE_API int32_t PlaybackFrom(const char* fileName, OlvanePlaybackOptions options,
                                OlvaneFinishedCallback onFinished,
                                OlvaneProgressCallback onProgress);

/* Reads a macro file into a new array that the caller releases with
 * FreeMacroEvents (or, as C++ callers always could, the C++ run-time's array
 * delete). 0 on success, -1 when the file is no macro file (a pipe or a device
 * included: it is never opened to wait on), otherwise a system error code. */
OLVANE_API int32_t ReadMacroFile(const char* fileName, OlvaneEventMsg** eventsOut,
                                 int32_t* countOut);

/* Replaces fileName with a macro of count records. 0 when the whole file reached
 * the disk, otherwise non-zero (see the result names below); an existing file is
 * replaced whole, except where no new file can be made beside it, where it is
 * rewritten in place. */
OLVANE_API int32_t WriteMacroFile(const char* fileName, const OlvaneEventMsg* events,
                                  uint32_t count);

/* Additions beyond the four functions above. */

/* What became of the last recording that finished, asked once its finished
 * callback has run (and before the next recording starts): 0 when its macro file
 * reached the disk whole; 1 when it could not be written and the events were kept
 * in a recovery file, whose path is copied into recoveryPath (zero-terminated, cut
 * to size bytes; may be null when size is 0); 2 when they could not be kept
 * anywhere. Before any recording has finished: 0 and an empty path. */
OLVANE_API int32_t GetLastRecordingOutcome(char* recoveryPath, uint32_t size);

/* Ends the running sessions at once, each as a cancel of journaling would: a
 * recording writes its macro file, and each calls its finished callback. For a
 * program that is closing while a session runs, so that no recording is lost.
 * Input that the system had taken in before the call but not yet handed to the
 * recording is recorded first (waiting a fraction of a second at most); if it
 * ends the recording itself (Pause held, Ctrl+Esc), that is how it ends.
 * Every key the user holds at the end stays in the recording (see
 * EndSessionsWithKeys). Does nothing when no session runs. On X11 the library
 * does the same by itself when the process exits (exit(), a return from main)
 * with sessions still running, if it exits on the thread that ran them. */
OLVANE_API void EndSessions(void);

/* EndSessions for a gesture of held keys that made the caller end them (Alt+F4
 * on its window, a key combination of its own): a recording leaves out the
 * presses of these keys at its end, whose releases would come only after it
 * and which, played back, would act again. keys holds count Windows virtual-key
 * codes (1 to 254; VK_LSHIFT and the other sided codes stand for either side,
 * as the records' generic codes do); it may be null when count is 0. Presses
 * of other keys held at the end are recorded, as are the gesture's keys pressed
 * and released before it. A recording ended by its stop key leaves out that
 * key's presses, one ended by Ctrl+Esc those of Control and Escape, however
 * the caller learns of the end. */
OLVANE_API void EndSessionsWithKeys(const int32_t* keys, int32_t count);

/* Releases an array that ReadMacroFile returned; a null pointer is ignored. */
OLVANE_API void FreeMacroEvents(OlvaneEventMsg* events);

/* Names for the results above, so that callers compare names, not numbers.
 * RecordTo, PlaybackFrom and ReadMacroFile return 0, OLVANE_NOT_A_MACRO_FILE,
 * or a Windows system error code (on X11 too, the same codes for the same
 * causes). WriteMacroFile returns 0 or the system's own error code for the step
 * that failed: a GetLastError value on Windows, an errno value elsewhere. Only a
 * regular file, or a symbolic link to one, is read or replaced: to the readers a
 * pipe, a device or a folder is no macro file; the writer leaves one as it is
 * and returns, for a folder, EISDIR (21; on Windows ERROR_ACCESS_DENIED, 5), for
 * a pipe, a device or a socket ENXIO (6, what opening a pipe without a reader
 * gives; on Windows ERROR_BAD_FILE_TYPE, 222). */
#define OLVANE_OK 0
/* The file is missing, cannot be opened or read, is no regular file, or does
 * not start with the macro signature. */
#define OLVANE_NOT_A_MACRO_FILE (-1)
/* No function returns it any more (a pipe or a device reads as
 * OLVANE_NOT_A_MACRO_FILE, and the writer gives a system code): kept so that
 * code naming it still builds. A caller that wants to tell a pipe or a device
 * apart asks the file itself. */
#define OLVANE_NOT_A_REGULAR_FILE (-2)

/* What GetLastRecordingOutcome returns. */
#define OLVANE_RECORDING_WRITTEN 0
#define OLVANE_RECORDING_RECOVERED 1
#define OLVANE_RECORDING_LOST 2

/* Event-loop integration for platforms where nothing calls the hooks on its own
 * (X11): a file descriptor that becomes readable whenever a running session has
 * work to do (captured input, an event falling due, a cancel). Watch it from any
 * event loop, nested modal loops included, and call OlvaneDispatchEvents when it
 * is readable. The descriptor stays the same for the life of the process. On
 * Windows it is -1 and dispatching does nothing: the system drives the hooks. */
OLVANE_API int OlvaneEventFd(void);
OLVANE_API void OlvaneDispatchEvents(void);

/* Live sessions with a pace, a stop key and a running count (the shell tool's). */

/* What catchUp holds to ask for the catch-up; no other value does. */
#define OLVANE_PACE_CATCH_UP 0x43745570

/* How a playback started by PlaybackFromPaced keeps time. */
typedef struct OlvanePlaybackPace {
    /* The recorded gaps are divided by it (2 plays twice as fast), wherever the
     * options use them; intervalMs is never scaled. 0.05 to 20. */
    double speed;
    /* Non-zero: pass follows pass until the session is cancelled or ended, and
     * repeatCount is not consulted. */
    int32_t endless;
    /* OLVANE_PACE_CATCH_UP: an event taken up to 10 ms after its due time does
     * not move the ones after it; that lateness is made up in the next gap
     * (beyond it the rest of the macro moves on). Any other value: as
     * PlaybackFrom, every due time is counted from the moment the event before
     * was taken, so that lateness postpones every later event and playback
     * never catches up on more than the event at hand.
     * Added in the padding after endless: the struct keeps its size (16 bytes
     * on x86_64 and on Windows; on 32-bit x86 Linux, where a double is aligned
     * to 4 bytes, it grew from 12) and the other fields their offsets. A caller
     * built before it existed, whose struct leaves these bytes as they happen
     * to be, gets PlaybackFrom's timing unless they hold exactly this value,
     * one in 2^32. */
    int32_t catchUp;
} OlvanePlaybackPace;

/* PlaybackFrom with a pace; a null pace plays as PlaybackFrom does. 87 (invalid
 * parameter) for a speed outside 0.05 to 20, with nothing started and no
 * callback called; otherwise the results of PlaybackFrom. */
OLVANE_API int32_t PlaybackFromPaced(const char* fileName, OlvanePlaybackOptions options,
                                     const OlvanePlaybackPace* pace,
                                     OlvaneFinishedCallback onFinished,
                                     OlvaneProgressCallback onProgress);

/* RecordTo that ends when stopKey (a Windows virtual-key code, 1 to 254) is
 * held instead of Pause; the event that shows it down is not recorded. 87 for a
 * code outside that range, with nothing started. */
OLVANE_API int32_t RecordToUntilKey(const char* fileName, int32_t ignoreMouse, int32_t stopKey,
                                    OlvaneFinishedCallback onFinished);

/* The number of events the running recording holds so far; -1 when none runs. */
OLVANE_API int32_t GetRecordedEventCount(void);

/* Kinds of session, and how one came to its end. */
#define OLVANE_SESSION_RECORDING 0
#define OLVANE_SESSION_PLAYBACK 1
#define OLVANE_END_COMPLETED 0 /* the last pass was played; the stop key was held */
#define OLVANE_END_CANCELLED 1 /* journaling was cancelled (Ctrl+Esc, or the system) */
#define OLVANE_END_ENDED 2     /* EndSessions ended it */

/* How the last session of the kind that finished came to its end, asked from its
 * finished callback or after it. OLVANE_END_COMPLETED before any has finished
 * (a session that failed to start included); -1 for an unknown kind. */
OLVANE_API int32_t GetLastSessionEnd(int32_t kind);

/* Recording with options: how the mouse is taken and which key ends it. */

/* What a recording makes of the mouse (OlvaneRecordOptions.mouse). */
/* Moves to screen positions (0x0200) and buttons and wheels where they
 * happened, as RecordTo records them. */
#define OLVANE_MOUSE_ABSOLUTE 0
/* Every movement as relative motion (0x00FF: the distance the device moved,
 * before the pointer's acceleration, however another program holds or hides the
 * pointer, as a game in mouse-look mode reads it), no move to a position, and
 * buttons and wheels where the pointer is at the time (both coordinates
 * 0x80000000): a macro for programs that turn a camera by the mouse's motion. */
#define OLVANE_MOUSE_RELATIVE 1
/* No mouse input at all: RecordTo's ignoreMouse. */
#define OLVANE_MOUSE_NONE 2

/* Passed by address to RecordToWithOptions. Fields may be added at its end in
 * later versions: size says how much of it the caller has. */
typedef struct OlvaneRecordOptions {
    /* sizeof(OlvaneRecordOptions) as the caller was built with it: 12 or more. */
    uint32_t size;
    /* OLVANE_MOUSE_ABSOLUTE, OLVANE_MOUSE_RELATIVE or OLVANE_MOUSE_NONE. */
    int32_t mouse;
    /* The Windows virtual-key code (1 to 254) that ends the recording when held,
     * as RecordToUntilKey's stopKey; 0 for Pause. */
    int32_t stopKey;
} OlvaneRecordOptions;

/* The backend cannot record relative motion here (an X server without XInput
 * 2.1, a backend that does not take it): nothing was started. */
#define OLVANE_RELATIVE_MOTION_UNAVAILABLE (-13)

/* RecordTo with options; a null options records as RecordTo with ignoreMouse 0.
 * 0 when started; 87 (invalid parameter) for a size below 12, a mouse value
 * that is none of the three or a stop key outside 0 to 254, with nothing
 * started; OLVANE_RELATIVE_MOTION_UNAVAILABLE when relative motion cannot be
 * recorded by this backend here; otherwise the results of RecordTo. */
OLVANE_API int32_t RecordToWithOptions(const char* fileName, const OlvaneRecordOptions* options,
                                       OlvaneFinishedCallback onFinished);

/* The input backend: how the library reaches the keyboard and the mouse. A
 * build holds every backend of its system ("x11" on Linux, "evdev" where it is
 * built; "win32" on Windows) and a process uses one, chosen at the library's
 * first use (the first session, OlvaneEventFd or OlvaneDispatchEvents): the one
 * OlvaneSelectBackend named, else the one the environment variable
 * OLVANE_BACKEND names, else evdev under a Wayland session (WAYLAND_DISPLAY set)
 * or where no X display can be opened, and X11 otherwise. A name the build does
 * not have is no silent fallback: every session then fails to start with
 * OLVANE_UNKNOWN_BACKEND or OLVANE_BACKEND_NOT_BUILT. */

/* No backend has that name. */
#define OLVANE_UNKNOWN_BACKEND (-10)
/* This build has no backend of that name. */
#define OLVANE_BACKEND_NOT_BUILT (-11)
/* The backend is already in use and can no longer be changed. */
#define OLVANE_BACKEND_IN_USE (-12)

/* Selects the backend by name before the library's first use; a null or empty
 * name returns to the choice above. 0 when selected; OLVANE_UNKNOWN_BACKEND or
 * OLVANE_BACKEND_NOT_BUILT, selecting nothing; OLVANE_BACKEND_IN_USE once the
 * library uses another (naming the one in use returns 0). */
OLVANE_API int32_t OlvaneSelectBackend(const char* name);

/* Which backend the sessions use, or would use if one started now, as lines of
 * "key: value" text copied into out (zero-terminated, cut to size bytes; may be
 * null when size is 0; 4096 bytes always hold it):
 *   backend: x11                     its name (or the name asked for)
 *   chosen: no Wayland session ...   which rule chose it
 *   ready: yes                       or "no: " and why a session would not start
 *   can: ...                         what it records and plays here
 *   cannot: ...                      what it does not reach here
 * "can" and "cannot" are left out when the name asked for is no backend of this
 * build. Asking makes no choice and uses nothing, beyond a look at the system
 * (on X11 a display connection opened and closed again). Returns 0 when a
 * session could start, else the code it would fail with (OLVANE_UNKNOWN_BACKEND,
 * OLVANE_BACKEND_NOT_BUILT, or the system's code, such as 1167 for no X display). */
OLVANE_API int32_t OlvaneDescribeBackend(char* out, uint32_t size);

/* What a killed playback left behind. A playback holds keys and buttons down
 * as it plays them (and on X11 turns the auto-repeat of a held key off); at its
 * end, normal or cancelled, it lets go of all of it, but a process killed with
 * SIGKILL (or TerminateProcess) cannot. So while a playback runs it keeps a
 * small record of what it holds, changed in place as it plays: on Linux in
 * $XDG_RUNTIME_DIR/olvane (kept only where XDG_RUNTIME_DIR is set: the session's
 * own folder, emptied by the system when the user's session ends), on Windows
 * in %LOCALAPPDATA%\Olvane\sessions; a normal end and a cancel remove it. */

/* What OlvaneReleaseLeftovers found and did. */
typedef struct OlvaneLeftovers {
    uint32_t keysReleased;    /* keys that an ended playback held, let go */
    uint32_t buttonsReleased; /* pointer buttons likewise */
    uint32_t repeatsRestored; /* X11: keys whose auto-repeat was turned back on */
    /* Playbacks of other processes still running: what they hold was left to them. */
    uint32_t sessionsRunning;
    /* Entries of the folder that are no readable record (a folder, a pipe, a
     * damaged or unreadable file): nothing was taken from them. */
    uint32_t unreadableEntries;
    /* The folder of the records, zero-terminated (cut to fit); empty when there
     * is none. */
    char folder[512];
    /* Why the folder could not be used; empty when it could, or there is none. */
    char folderProblem[512];
} OlvaneLeftovers;

/* Also lets go of whatever the system's injected input still holds, record or
 * not, except what running playbacks hold (X11: the XTEST devices' own keys
 * and buttons; a person's keys on a real keyboard are never touched). For a
 * user who asks for it; a start without it lets go only of what records name. */
#define OLVANE_RELEASE_ANY_HELD 1

/* Undoes what playbacks of processes that have ended left behind: releases the
 * keys and buttons their records name that are still down (on X11 only where the
 * XTEST devices hold them, never on a person's keyboard), turns back on the
 * auto-repeat they turned off (X11), and removes their records. Records of
 * running processes, of another X display, and entries that are no record are
 * left as they are. A program calls it when it starts, before its first session.
 * report may be null. 0 when done (nothing to do included); 87 for unknown
 * flags; on X11 1167 when something was to be released but no X display could be
 * opened (the records are then kept for the next start). */
OLVANE_API int32_t OlvaneReleaseLeftovers(int32_t flags, OlvaneLeftovers* report);

/* What the backend had to tell of the last session that started or failed to
 * start, copied into out as lines of text (zero-terminated, cut to size bytes;
 * may be null when size is 0): each line a device that could not be used, with
 * why and the fix ("cannot read /dev/input/event3 ("AT keyboard"): Permission
 * denied; add yourself to the input group, then log in again"), a device that
 * went away during it, or input it left out (a touchpad's motion). Ask after a
 * failed start, or from the finished callback or after it. Empty where the
 * backend has nothing to tell (X11 and Windows never do). Returns the length
 * of the whole text, without the terminating zero. */
OLVANE_API int32_t GetLastSessionNotes(char* out, uint32_t size);

#ifdef __cplusplus
}
#endif

#endif
