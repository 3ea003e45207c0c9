#pragma once
// Runs part of a test as another, unprivileged user: in a child process that
// has given up root for that user's ids and supplementary groups, as a
// program the user starts would run. For the paths where a device may not be
// opened.

#include <sys/types.h>

#include <functional>
#include <vector>

namespace olvane::evdev::test {

struct UserIdentity {
    uid_t uid = 65534;  // nobody
    gid_t gid = 65534;  // nogroup
    std::vector<gid_t> groups;
};

// The group's id from the group database; -1 when there is none.
gid_t GroupId(const char* name);

// Forks, takes on `identity` in the child and returns what `body` returned
// there (0..255), or -1 when the child could not take it on or did not end by
// returning (a crash, a failed expectation's exception). Needs root.
int RunAs(const UserIdentity& identity, const std::function<int()>& body);

}  // namespace olvane::evdev::test
