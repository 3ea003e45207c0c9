#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace olvane {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the target that no other writer picks; O_EXCL settles races.
// It is short and hidden, not the target's name with a suffix, so that a target
// whose name is near the longest allowed can still be written.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/.olvane-" + std::to_string(random() % 1000000000ULL) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The file that a write to `path` should replace: through a symbolic link, the
// file it points to, so that the link stays a link.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A replaced file keeps the permissions it had: a macro holds keystrokes, and a
// file its owner made private must not become readable by others.
void KeepPermissionsOf(const std::string& path, int fd) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(fd, info.st_mode & 07777);
    }
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::uint32_t ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFileAtomically(path, data, size, nullptr, 0);
}

std::uint32_t ReplaceFileAtomically(const std::string& requestedPath, const void* head,
                                    std::size_t headSize, const void* body, std::size_t bodySize) {
    const std::string path = ResolvedTarget(requestedPath);
    std::string tempPath;
    const int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0) {
        return static_cast<std::uint32_t>(errno);
    }
    KeepPermissionsOf(path, fd);
    int error = 0;
    if (!WriteAll(fd, static_cast<const char*>(head), headSize) ||
        !WriteAll(fd, static_cast<const char*>(body), bodySize) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(tempPath.c_str());
        return static_cast<std::uint32_t>(error);
    }
    // The rename itself reaches the disk only with its folder.
    const int dirFd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return 0;
}

}  // namespace olvane
