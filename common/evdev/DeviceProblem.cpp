#include "DeviceProblem.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace olvane::evdev {
namespace {

constexpr const char* kInputGroup = "input";
constexpr const char* kUdevRule = "70-olvane-uinput.rules";

std::string GroupName(gid_t gid) {
    const group* entry = getgrgid(gid);
    return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

// Whether the database lists the user in the group, whatever this process has.
bool ListedIn(gid_t gid) {
    const passwd* user = getpwuid(getuid());
    if (user == nullptr) {
        return false;
    }
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(user->pw_name, user->pw_gid, groups.data(), &count) < 0) {
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid) {
            return true;
        }
    }
    return false;
}

std::string JoinGroup(const std::string& group) {
    return "add yourself to the " + group + " group, then log in again";
}

}  // namespace

DeviceProblem DeviceProblem::Of(const std::string& node, const std::string& name, int error,
                                Use use) {
    DeviceProblem problem{node, name, error, use, {}, false};
    struct stat status {};
    if ((error == EACCES || error == EPERM) && stat(node.c_str(), &status) == 0) {
        const mode_t groupMay = use == Use::Read ? S_IRGRP : (S_IRGRP | S_IWGRP);
        if ((status.st_mode & groupMay) == groupMay) {
            problem.group = GroupName(status.st_gid);
            problem.memberSinceLogin = ListedIn(status.st_gid);
        }
    }
    return problem;
}

bool DeviceProblem::Denied() const {
    return error == EACCES || error == EPERM;
}

std::string DeviceProblem::Text() const {
    std::string text = (use == Use::Read ? "cannot read " : "cannot open ") + node;
    if (!name.empty()) {
        text += " (\"" + name + "\")";
    }
    if (use == Use::Play) {
        text += " to play through";
    }
    text += ": ";
    text += std::strerror(error);
    if (Denied()) {
        if (!group.empty() && memberSinceLogin) {
            return text + "; you are in the " + group +
                   " group, but this login began before you were added: log in again";
        }
        if (!group.empty()) {
            return text + "; " + JoinGroup(group);
        }
        if (use == Use::Play) {
            return text + "; install Olvane's udev rule (" + kUdevRule +
                   ", which gives /dev/uinput to the input group), " + JoinGroup(kInputGroup);
        }
        return text +
               "; only its owner may read it: give the event nodes to the input group "
               "with a udev rule (the desktop's own rules do), then " +
               JoinGroup(kInputGroup);
    }
    if (use == Use::Play && (error == ENOENT || error == ENODEV || error == ENXIO)) {
        return text + "; load the kernel's uinput module (modprobe uinput)";
    }
    return text;
}

}  // namespace olvane::evdev
