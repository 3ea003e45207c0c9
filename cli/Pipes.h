#pragma once
// Pipes named by a path (a shell's <(...) as /dev/fd/N, a named pipe): read
// as a stream, as standard input is, without waiting for a writer to come.

#include <string>

namespace olvane::cli {

// Whether the path names a pipe (or a socket).
bool IsPipe(const std::string& path);
// Everything written into it until its writers close it; at once nothing when
// it has no writer. 0, or the system's error number.
int ReadPipe(const std::string& path, std::string& bytes);

}  // namespace olvane::cli
