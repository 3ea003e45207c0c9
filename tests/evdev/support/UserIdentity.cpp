#include "UserIdentity.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace olvane::evdev::test {

gid_t GroupId(const char* name) {
    const group* entry = getgrnam(name);
    return entry == nullptr ? static_cast<gid_t>(-1) : entry->gr_gid;
}

int RunAs(const UserIdentity& identity, const std::function<int()>& body) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        // Groups first: after setuid there is no right left to change them.
        if (setgroups(identity.groups.size(), identity.groups.data()) != 0 ||
            setgid(identity.gid) != 0 || setuid(identity.uid) != 0) {
            std::perror("RunAs: taking on the user's identity");
            _exit(255);
        }
        int status = 255;
        try {
            status = body();
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(status & 0xff);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace olvane::evdev::test
