#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace olvane {

// Replaces the file at `path` with `size` bytes, all or nothing: the bytes go to
// a new file in the same folder, are flushed to the disk, and only then is that
// file renamed over `path`. A failure at any step leaves an existing file as it
// was and removes the temporary one.
//
// Returns 0 on success, otherwise the system's error code for the step that failed.
// Only a regular file (or a link to one) is replaced; anything else is left as
// it is, with kWriteFolder for a folder and kWriteNotRegular for a pipe, a
// device or a socket (ResultCodes.h).
std::uint32_t ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size);

// The same with the content given in two pieces, written one after the other,
// so that a large body needs no second copy in memory to be prefixed.
std::uint32_t ReplaceFileAtomically(const std::string& path, const void* head, std::size_t headSize,
                                    const void* body, std::size_t bodySize);

}  // namespace olvane
