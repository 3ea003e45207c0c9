#pragma once
// Every result the library can hand its callers, with the text the program shows
// for it: the one table that the engine's codes, the program's texts and
// docs/macro-format.md follow.
//
// RecordTo, PlaybackFrom and ReadMacroFile return 0, a negative code of the
// library's own, or a Windows system error code. The X11 layer uses the Windows
// codes too, so that a failure reads the same on both platforms; Windows itself
// may return other system codes from a hook installation, which the system
// explains. WriteMacroFile is the exception: it returns the system's own code,
// a GetLastError value on Windows and an errno value elsewhere (kWrite* below),
// so these are not in the table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "OlvaneLib.h"

namespace olvane {

// The library's own codes. kNotARegularFile is the program's and the shell
// tool's own since the library stopped returning it: they tell a pipe or a
// device from other files that hold no macro by asking the file itself.
inline constexpr std::int32_t kNotAMacroFile = OLVANE_NOT_A_MACRO_FILE;
inline constexpr std::int32_t kNotARegularFile = OLVANE_NOT_A_REGULAR_FILE;
inline constexpr std::int32_t kUnknownBackend = OLVANE_UNKNOWN_BACKEND;
inline constexpr std::int32_t kBackendNotBuilt = OLVANE_BACKEND_NOT_BUILT;
inline constexpr std::int32_t kBackendInUse = OLVANE_BACKEND_IN_USE;
inline constexpr std::int32_t kRelativeMotionUnavailable = OLVANE_RELATIVE_MOTION_UNAVAILABLE;

// Windows system error codes that the engine and the X11 layer return.
inline constexpr std::uint32_t kErrorTooManyOpenFiles = 4;  // no descriptor left
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorGenFailure = 31;        // RECORD refused, another failed call
inline constexpr std::uint32_t kErrorNotSupported = 50;      // no RECORD or XTEST
inline constexpr std::uint32_t kErrorInvalidParameter = 87;  // another thread's id
inline constexpr std::uint32_t kErrorBusy = 170;             // a session of the kind runs
inline constexpr std::uint32_t kErrorDeviceNotConnected = 1167;  // no X display
inline constexpr std::uint32_t kErrorInvalidHookFilter = 1426;   // unknown hook type
inline constexpr std::uint32_t kErrorInvalidFilterProc = 1427;   // null procedure
inline constexpr std::uint32_t kErrorHookNeedsHmod = 1428;       // global hook, no module
inline constexpr std::uint32_t kErrorGlobalOnlyHook = 1429;      // journal hook on one thread
inline constexpr std::uint32_t kErrorJournalHookSet = 1430;      // one of its kind already
// An installation that failed without the platform saying why: never read as success.
inline constexpr std::uint32_t kErrorHookNotInstalled = 1431;

// The codes WriteMacroFile (and every atomic replacement) gives for failures of
// its own making, in the platform's own numbering (Windows: GetLastError
// values; elsewhere: errno).
#if defined(_WIN32)
inline constexpr std::uint32_t kWriteInvalidArgument = 87;  // ERROR_INVALID_PARAMETER
inline constexpr std::uint32_t kWriteOutOfMemory = 8;       // ERROR_NOT_ENOUGH_MEMORY
inline constexpr std::uint32_t kWriteFailed = 29;           // ERROR_WRITE_FAULT
// A folder to be replaced: what CreateFile gives for one opened to be written.
inline constexpr std::uint32_t kWriteFolder = 5;  // ERROR_ACCESS_DENIED
// A pipe or a device: "The file type being saved or retrieved has been blocked."
inline constexpr std::uint32_t kWriteNotRegular = 222;  // ERROR_BAD_FILE_TYPE
#else
inline constexpr std::uint32_t kWriteInvalidArgument = 22;  // EINVAL
inline constexpr std::uint32_t kWriteOutOfMemory = 12;      // ENOMEM
inline constexpr std::uint32_t kWriteFailed = 5;            // EIO
inline constexpr std::uint32_t kWriteFolder = 21;           // EISDIR
// A pipe, a device or a socket: what open() gives for a pipe without a reader,
// or a socket, opened without waiting.
inline constexpr std::uint32_t kWriteNotRegular = 6;  // ENXIO
#endif

struct ResultCode {
    std::int32_t code;
    const char* name;
    // What the program shows. "%1" stands for the macro file's name; the Windows
    // codes carry the system's own English text.
    const char* text;
};

inline constexpr ResultCode kResultCodes[] = {
    {kNotAMacroFile, "OLVANE_NOT_A_MACRO_FILE", "%1 is not an Olvane macro file."},
    {kNotARegularFile, "OLVANE_NOT_A_REGULAR_FILE",
     "%1 is not a regular file but a pipe, a device or another special file. Only a regular "
     "file can hold a macro."},
    {kUnknownBackend, "OLVANE_UNKNOWN_BACKEND",
     "No input backend has the name asked for (OLVANE_BACKEND or --backend); Olvane's are "
     "x11, evdev and win32."},
    {kBackendNotBuilt, "OLVANE_BACKEND_NOT_BUILT",
     "This build of Olvane has no input backend of the name asked for (OLVANE_BACKEND or "
     "--backend)."},
    {kBackendInUse, "OLVANE_BACKEND_IN_USE",
     "The input backend can no longer be changed: the library is already using one."},
    {kRelativeMotionUnavailable, "OLVANE_RELATIVE_MOTION_UNAVAILABLE",
     "The input backend cannot record mouse movement as relative motion here (on X11 the "
     "server needs XInput 2.1 or later)."},
    {static_cast<std::int32_t>(kErrorTooManyOpenFiles), "ERROR_TOO_MANY_OPEN_FILES",
     "The system cannot open the file."},
    {static_cast<std::int32_t>(kErrorAccessDenied), "ERROR_ACCESS_DENIED", "Access is denied."},
    {static_cast<std::int32_t>(kErrorNotEnoughMemory), "ERROR_NOT_ENOUGH_MEMORY",
     "Not enough memory resources are available to process this command."},
    {static_cast<std::int32_t>(kErrorGenFailure), "ERROR_GEN_FAILURE",
     "A device attached to the system is not functioning."},
    {static_cast<std::int32_t>(kErrorNotSupported), "ERROR_NOT_SUPPORTED",
     "The request is not supported."},
    {static_cast<std::int32_t>(kErrorInvalidParameter), "ERROR_INVALID_PARAMETER",
     "The parameter is incorrect."},
    {static_cast<std::int32_t>(kErrorBusy), "ERROR_BUSY", "The requested resource is in use."},
    {static_cast<std::int32_t>(kErrorDeviceNotConnected), "ERROR_DEVICE_NOT_CONNECTED",
     "The device is not connected."},
    {static_cast<std::int32_t>(kErrorInvalidHookFilter), "ERROR_INVALID_HOOK_FILTER",
     "Invalid hook procedure type."},
    {static_cast<std::int32_t>(kErrorInvalidFilterProc), "ERROR_INVALID_FILTER_PROC",
     "Invalid hook procedure."},
    {static_cast<std::int32_t>(kErrorHookNeedsHmod), "ERROR_HOOK_NEEDS_HMOD",
     "Cannot set nonlocal hook without a module handle."},
    {static_cast<std::int32_t>(kErrorGlobalOnlyHook), "ERROR_GLOBAL_ONLY_HOOK",
     "This hook procedure can only be set globally."},
    {static_cast<std::int32_t>(kErrorJournalHookSet), "ERROR_JOURNAL_HOOK_SET",
     "The journal hook procedure is already installed."},
    {static_cast<std::int32_t>(kErrorHookNotInstalled), "ERROR_HOOK_NOT_INSTALLED",
     "The hook procedure is not installed."},
};

// What a code means when a session fails to start with it, in words that say
// what is wrong ("no X display: DISPLAY is not set"), for the shell tool's
// messages and each backend's own account of why nothing would start. A row
// may hold for one backend or all (null), and for a recording, a playback or
// either; the first row that fits is taken. A backend that fails to start
// for its own reasons (no permission on the input devices, no uinput) adds its
// rows here under its name, with the code it returns.
enum class StartingSession : std::uint8_t { Either, Recording, Playback };

// Which facts a text needs beyond its code; each row holds for one of them.
enum class StartFact : std::uint8_t {
    Any,
    DisplayUnset,
    DisplaySet
};  // not "None": X11 headers own it

struct StartFailure {
    std::int32_t code;
    const char* backend;  // "x11", "evdev", "win32"; null for every backend
    StartingSession session;
    StartFact fact;
    const char* text;  // "%D" stands for the display's name
};

inline constexpr StartFailure kStartFailures[] = {
    {static_cast<std::int32_t>(kErrorDeviceNotConnected), "x11", StartingSession::Either,
     StartFact::DisplayUnset, "no X display: DISPLAY is not set"},
    {static_cast<std::int32_t>(kErrorDeviceNotConnected), "x11", StartingSession::Either,
     StartFact::DisplaySet, "no X display: no X server answers at DISPLAY '%D'"},
    {static_cast<std::int32_t>(kErrorNotSupported), "x11", StartingSession::Recording,
     StartFact::Any, "the X server has no RECORD extension"},
    {static_cast<std::int32_t>(kErrorNotSupported), "x11", StartingSession::Playback,
     StartFact::Any, "the X server has no XTEST extension"},
    {static_cast<std::int32_t>(kErrorGenFailure), "x11", StartingSession::Recording, StartFact::Any,
     "the X server refused to record (its RECORD extension failed)"},
    {static_cast<std::int32_t>(kErrorBusy), nullptr, StartingSession::Recording, StartFact::Any,
     "another recording is already running in this process"},
    {static_cast<std::int32_t>(kErrorBusy), nullptr, StartingSession::Playback, StartFact::Any,
     "another playback is already running in this process"},
};

// The words for a failed start: the row of kStartFailures that fits (display:
// the display's name, empty when none is set), else the text of kResultCodes
// with its number for a system's code, else the number alone.
std::string StartFailureText(std::int32_t code, std::string_view backend, StartingSession session,
                             std::string_view display);

// The table's row for `code`; null for a code it does not hold (0 among them).
const ResultCode* FindResultCode(std::int32_t code);

// The row's text with "%1" replaced by the file's name in quotes, or by "The
// file" when no name is given; empty for a code the table does not hold.
std::string ResultText(std::int32_t code, const std::string& fileName);

}  // namespace olvane
