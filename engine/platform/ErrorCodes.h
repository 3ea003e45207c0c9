#pragma once
// The Windows system error codes that the engine and the X11 layer report, so
// that the program shows the same texts on both platforms (docs/macro-format.md
// lists them).

#include <cstdint>

namespace olvane {

inline constexpr std::uint32_t kErrorTooManyOpenFiles = 4;  // no descriptor left
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorGenFailure = 31;            // RECORD context refused
inline constexpr std::uint32_t kErrorNotSupported = 50;          // no RECORD or XTEST
inline constexpr std::uint32_t kErrorInvalidParameter = 87;      // another thread's id
inline constexpr std::uint32_t kErrorBusy = 170;                 // a session of the kind runs
inline constexpr std::uint32_t kErrorDeviceNotConnected = 1167;  // no X display
inline constexpr std::uint32_t kErrorInvalidHookFilter = 1426;   // unknown hook type
inline constexpr std::uint32_t kErrorInvalidFilterProc = 1427;   // null procedure
inline constexpr std::uint32_t kErrorHookNeedsHmod = 1428;       // global hook, no module
inline constexpr std::uint32_t kErrorGlobalOnlyHook = 1429;      // journal hook on one thread
inline constexpr std::uint32_t kErrorJournalHookSet = 1430;      // one of its kind already
// An installation that failed without the platform saying why: never read as success.
inline constexpr std::uint32_t kErrorHookNotInstalled = 1431;

}  // namespace olvane
