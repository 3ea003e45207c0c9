#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "RegularFile.h"
#include "ResultCodes.h"
#include "TemporaryName.h"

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
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
    const std::string folder = FolderOf(path) + "/";
    const auto pid = static_cast<std::uint32_t>(::getpid());
    int error = EEXIST;
    for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        tempPath = folder + TemporaryName(pid, attempt);
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        error = errno;
        if (error != EEXIST) {
            break;
        }
    }
    errno = error;
    return -1;
}

bool ProcessIsGone(std::uint32_t pid) {
    return pid > static_cast<std::uint32_t>(INT_MAX) ||
           (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Removes what saves cut short (the program killed, the machine gone down) left
// beside the target: our own temporary files whose writer has gone or that
// have not been touched for a while. Anything else is left alone.
void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        std::uint32_t pid = 0;
        if (!ParseTemporaryName(entry->d_name, pid)) {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        if (now - info.st_mtime > kStaleTemporarySeconds || ProcessIsGone(pid)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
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

// Where no new file can be made beside the target (a folder the user may not
// write into, holding a file the user may), the file itself is rewritten: not
// all or nothing, but what a plain save would do.
std::uint32_t RewriteInPlace(const std::string& path, const void* head, std::size_t headSize,
                             const void* body, std::size_t bodySize) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return static_cast<std::uint32_t>(errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return S_ISDIR(info.st_mode) ? kWriteFolder : kWriteNotRegular;
    }
    int error = 0;
    if (!WriteAll(fd, static_cast<const char*>(head), headSize) ||
        !WriteAll(fd, static_cast<const char*>(body), bodySize) ||
        ::ftruncate(fd, static_cast<off_t>(headSize + bodySize)) != 0 || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return static_cast<std::uint32_t>(error);
}

}  // namespace

std::uint32_t ReplaceFileAtomically(const std::string& path, const void* data, std::size_t size) {
    return ReplaceFileAtomically(path, data, size, nullptr, 0);
}

std::uint32_t ReplaceFileAtomically(const std::string& requestedPath, const void* head,
                                    std::size_t headSize, const void* body, std::size_t bodySize) {
    const std::string path = ResolvedTarget(requestedPath);
    const FileKind kind = KindOf(path);
    if (kind == FileKind::Folder) {
        return kWriteFolder;
    }
    if (kind == FileKind::Special) {
        return kWriteNotRegular;
    }
    RemoveStaleTemporaries(FolderOf(path));
    std::string tempPath;
    const int fd = CreateTemporaryBeside(path, tempPath);
    if (fd < 0) {
        return RewriteInPlace(path, head, headSize, body, bodySize);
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
