#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvane {
namespace {

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    return S_ISDIR(mode) ? FileKind::Folder : FileKind::Special;
}

}  // namespace

FileKind KindOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? KindOfMode(info.st_mode) : FileKind::Missing;
}

FilePtr OpenRegularFileForReading(const std::string& path, FileKind& kind) {
    kind = KindOf(path);
    if (kind != FileKind::Regular) {
        return nullptr;
    }
    // Non-blocking, so that a pipe put there since the look above does not hold
    // the open; what was opened is looked at again before it is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        kind = FileKind::Missing;
        return nullptr;
    }
    struct stat info {};
    kind = ::fstat(fd, &info) == 0 ? KindOfMode(info.st_mode) : FileKind::Missing;
    if (kind != FileKind::Regular) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    FilePtr file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        kind = FileKind::Missing;
    }
    return file;
}

FilePtr OpenFile(const std::string& path, const char* mode) {
    return FilePtr(std::fopen(path.c_str(), mode));
}

}  // namespace olvane
