#pragma once
// Files named by the user are read or replaced only when they are regular files
// (or symbolic links to them): a pipe would block the program until someone
// writes into it, a device would give endless or no bytes, and replacing either
// would put a plain file where the system expects its node.

#include <cstdio>
#include <memory>
#include <string>

namespace olvane {

enum class FileKind {
    Missing,  // nothing by that name, or it cannot be looked at
    Regular,
    Folder,
    Special,  // a pipe, a device, a socket
};

// What `path` names, through symbolic links; never opens it.
FileKind KindOf(const std::string& path);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading in binary mode, shared with other readers and
// writers, without ever waiting on what it opens. Null when it is none or cannot
// be opened; `kind` then says which (Missing for one that cannot be opened).
FilePtr OpenRegularFileForReading(const std::string& path, FileKind& kind);

// Opens a file of any kind as fopen does with `mode` (a pipe waits for its
// other end), by its UTF-8 name. Null when it cannot be opened; errno then
// says why.
FilePtr OpenFile(const std::string& path, const char* mode);

}  // namespace olvane
