#include "FileKinds.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>

namespace olvane::test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A null device of the test's own, so that nothing outside its folder is at
// stake; without root, the system's own, which only root could replace.
bool MakeDevice(const fs::path& path, std::string& whyNot) {
    if (::geteuid() == 0) {
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            return true;
        }
        whyNot = "no device node can be made here";
        return false;
    }
    std::error_code error;
    fs::create_symlink("/dev/null", path, error);
    whyNot = "/dev/null cannot be linked";
    return !error;
}

bool MakeTarget(const fs::path& path, NodeKind kind, const std::string& content,
                std::string& whyNot) {
    switch (kind) {
        case NodeKind::Regular:
            WriteFile(path, content);
            return true;
        case NodeKind::Folder:
            return fs::create_directory(path);
        case NodeKind::Pipe:
            return ::mkfifo(path.c_str(), 0600) == 0;
        case NodeKind::Device:
            return MakeDevice(path, whyNot);
        default:
            return false;
    }
}

}  // namespace

const std::vector<NodeCase>& AllNodeKinds() {
    static const std::vector<NodeCase> kinds = {
        {"Regular", NodeKind::Regular},
        {"Folder", NodeKind::Folder},
        {"Pipe", NodeKind::Pipe},
        {"Device", NodeKind::Device},
        {"LinkToRegular", NodeKind::LinkToRegular},
        {"LinkToFolder", NodeKind::LinkToFolder},
        {"LinkToPipe", NodeKind::LinkToPipe},
        {"LinkToDevice", NodeKind::LinkToDevice},
        {"Unreadable", NodeKind::Unreadable},
    };
    return kinds;
}

bool MakeNode(const fs::path& path, NodeKind kind, const std::string& content,
              std::string& whyNot) {
    const auto linkTo = [&](NodeKind target) {
        const fs::path real = path.parent_path() / ("target-of-" + path.filename().string());
        if (!MakeTarget(real, target, content, whyNot)) {
            return false;
        }
        fs::create_symlink(real, path);
        return true;
    };
    switch (kind) {
        case NodeKind::LinkToRegular:
            return linkTo(NodeKind::Regular);
        case NodeKind::LinkToFolder:
            return linkTo(NodeKind::Folder);
        case NodeKind::LinkToPipe:
            return linkTo(NodeKind::Pipe);
        case NodeKind::LinkToDevice:
            return linkTo(NodeKind::Device);
        case NodeKind::Unreadable:
            if (::geteuid() == 0) {
                whyNot = "root reads every file";
                return false;
            }
            WriteFile(path, content);
            fs::permissions(path, fs::perms::none);
            return true;
        default:
            return MakeTarget(path, kind, content, whyNot);
    }
}

std::string DescribeNode(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return "nothing";
    }
    std::string kind = S_ISREG(info.st_mode)    ? "regular"
                       : S_ISDIR(info.st_mode)  ? "folder"
                       : S_ISFIFO(info.st_mode) ? "pipe"
                       : S_ISCHR(info.st_mode)  ? "character device"
                       : S_ISLNK(info.st_mode)  ? "link"
                                                : "other";
    if (S_ISCHR(info.st_mode)) {
        kind +=
            " " + std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev));
    }
    if (S_ISLNK(info.st_mode)) {
        kind += " to " + DescribeNode(fs::read_symlink(path).is_absolute()
                                          ? fs::read_symlink(path)
                                          : path.parent_path() / fs::read_symlink(path));
    }
    return kind;
}

}  // namespace olvane::test
