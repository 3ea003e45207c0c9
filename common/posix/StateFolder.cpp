#include "StateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace olvane {
namespace {

constexpr const char* kFolderName = "olvane";

// Closes a descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

bool WriteWhole(int fd, const unsigned char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = pwrite(fd, bytes + written, size - written, static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// At most limit + 1 bytes: enough to tell a file of the right size from a longer one.
bool ReadUpTo(int fd, std::size_t limit, std::vector<unsigned char>& bytes) {
    bytes.resize(limit + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// The 22nd field of /proc/PID/stat: when the process started, in clock ticks
// since boot. 0 when it cannot be read; ended set when there is no such process.
std::uint64_t StartTimeOf(const std::string& pid, bool& ended) {
    ended = false;
    const Descriptor stat(open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    if (stat.Get() < 0) {
        ended = errno == ENOENT || errno == ESRCH;
        return 0;
    }
    std::vector<unsigned char> bytes;
    if (!ReadUpTo(stat.Get(), 4096, bytes)) {
        return 0;
    }
    const std::string text(bytes.begin(), bytes.end());
    // The name in parentheses may hold anything, blanks and parentheses too.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            return std::strtoull(field.c_str(), nullptr, 10);
        }
    }
    return 0;
}

}  // namespace

StateFolder::Mapping::Mapping(unsigned char* bytes, std::size_t size, void* handle)
    : bytes_(bytes), size_(size), handle_(handle) {}

StateFolder::Mapping::~Mapping() {
    munmap(bytes_, size_);
}

StateFolder::StateFolder(std::string path, int descriptor)
    : path_(std::move(path)), descriptor_(descriptor) {}

StateFolder::~StateFolder() {
    close(descriptor_);
}

std::unique_ptr<StateFolder> StateFolder::Open(bool create, std::string& problem) {
    problem.clear();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only the session's own folder: /tmp and the home folder outlive a reboot
    // and the first is everyone's, so a record there could speak for another.
    if (runtime == nullptr || runtime[0] != '/') {
        return nullptr;
    }
    const std::string path = std::string(runtime) + "/" + kFolderName;
    if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = path + " cannot be made";
        return nullptr;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            problem = path + " is no folder that can be opened";
        }
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & 077) != 0) {
        close(fd);
        problem = path + " is not a folder of the user's own that only the user may enter";
        return nullptr;
    }
    return std::unique_ptr<StateFolder>(new StateFolder(path, fd));
}

std::unique_ptr<StateFolder::Mapping> StateFolder::Create(const std::string& pendingName,
                                                          const std::string& name,
                                                          const unsigned char* bytes,
                                                          std::size_t size) {
    const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(descriptor_, pendingName.c_str(), flags, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by an attempt of this same process that failed half-way.
        unlinkat(descriptor_, pendingName.c_str(), 0);
        fd = openat(descriptor_, pendingName.c_str(), flags, 0600);
    }
    if (fd < 0) {
        return nullptr;
    }
    const Descriptor file(fd);
    void* mapped = MAP_FAILED;
    if (WriteWhole(fd, bytes, size)) {
        mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (mapped == MAP_FAILED ||
        renameat(descriptor_, pendingName.c_str(), descriptor_, name.c_str()) != 0) {
        if (mapped != MAP_FAILED) {
            munmap(mapped, size);
        }
        unlinkat(descriptor_, pendingName.c_str(), 0);
        return nullptr;
    }
    // The mapping stays when the descriptor goes.
    return std::make_unique<Mapping>(static_cast<unsigned char*>(mapped), size, nullptr);
}

std::vector<StateFolder::Entry> StateFolder::Entries(std::size_t limit) const {
    std::vector<Entry> entries;
    const int listing = dup(descriptor_);
    if (listing < 0) {
        return entries;
    }
    DIR* folder = fdopendir(listing);
    if (folder == nullptr) {
        close(listing);
        return entries;
    }
    rewinddir(folder);
    while (const dirent* found = readdir(folder)) {
        const std::string name = found->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        Entry entry;
        entry.name = name;
        // Looked at before it is opened: a device or a pipe is never opened.
        struct stat status {};
        if (fstatat(descriptor_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            entry.kind = EntryKind::Unreadable;
        } else if (!S_ISREG(status.st_mode)) {
            entry.kind = EntryKind::NotAFile;
        } else {
            const int fd = openat(descriptor_, name.c_str(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            const Descriptor file(fd);
            struct stat opened {};
            if (fd < 0 || fstat(fd, &opened) != 0) {
                entry.kind = EntryKind::Unreadable;
            } else if (!S_ISREG(opened.st_mode)) {
                entry.kind = EntryKind::NotAFile;  // swapped for something else meanwhile
            } else if (!ReadUpTo(fd, limit, entry.bytes)) {
                entry.kind = EntryKind::Unreadable;
            }
        }
        entries.push_back(std::move(entry));
    }
    closedir(folder);
    return entries;
}

bool StateFolder::Remove(const std::string& name) {
    return unlinkat(descriptor_, name.c_str(), 0) == 0;
}

leftovers::ProcessIdentity ThisProcess() {
    const auto pid = static_cast<std::uint32_t>(getpid());
    bool ended = false;
    return {pid, StartTimeOf(std::to_string(pid), ended)};
}

bool HasEnded(leftovers::ProcessIdentity process) {
    if (process.pid == 0) {
        return false;
    }
    bool ended = false;
    const std::uint64_t started = StartTimeOf(std::to_string(process.pid), ended);
    if (ended) {
        return true;
    }
    if (started != 0) {
        return process.started != 0 && started != process.started;
    }
    // Without /proc: whether the id names any process at all.
    return kill(static_cast<pid_t>(process.pid), 0) != 0 && errno == ESRCH;
}

}  // namespace olvane
