#pragma once
// The macro file: the 6-byte signature, then 20-byte little-endian records.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ErrorCodes.h"
#include "platform/HookTypes.h"

namespace olvane {

inline constexpr unsigned char kMacroSignature[6] = {'S', 'A', 'D', 'H', 'U', 0};
inline constexpr std::size_t kMacroSignatureSize = sizeof(kMacroSignature);
inline constexpr std::size_t kMacroRecordSize = 20;

inline constexpr std::int32_t kNoMacroFile = kNotAMacroFile;

// Appends the file's complete records to `events`, in file order; trailing bytes
// that make up no whole record are ignored. Returns 0, kNoMacroFile (missing,
// unreadable, a folder, a pipe or a device, which are never waited on, shorter
// than the signature, or another signature) or kErrorNotEnoughMemory. On
// failure `events` is as it was.
std::int32_t ReadEventsFromFile(const char* fileName, std::vector<EVENTMSG>& events);

// Replaces the file with the signature and `count` records (see
// ReplaceFileAtomically). Returns 0 when the whole file reached the disk,
// otherwise the system's error code (kWrite* for failures of its own); a target
// that is a folder, a pipe or a device is left as it is, with the code that
// ReplaceFileAtomically gives for it.
std::uint32_t WriteEventsToFile(const char* fileName, const EVENTMSG* events, std::size_t count);

}  // namespace olvane
