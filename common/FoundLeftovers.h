#pragma once
// What the state folder (common/StateFolder.h) holds of other processes'
// playbacks: the records of those that have ended, whose leftovers the next
// start undoes, and of those still running, whose holdings it leaves alone.

#include <string>
#include <vector>

#include "LeftoverLayout.h"

namespace olvane {

struct FoundLeftovers {
    std::vector<leftovers::Leftovers> ended;
    std::vector<leftovers::Leftovers> running;
    // Entries that are no readable record (a folder, a pipe, a file of the
    // wrong size or signature, one that cannot be read): left as they are,
    // unless a record's own process has ended, when a damaged one is removed.
    unsigned unreadable = 0;
    // The folder; empty when there is none.
    std::string folder;
    // Why the folder could not be used; empty when it could or there is none.
    std::string problem;
};

FoundLeftovers FindLeftovers();
// Removes an ended process's record once what it held is undone.
void ForgetLeftovers(const leftovers::Leftovers& ended);

}  // namespace olvane
