#pragma once
// What olvane-cli returns to the shell. Every verb returns one of these.

namespace olvane::cli {

enum ExitStatus : int {
    kExitDone = 0,        // the verb did all it was asked
    kExitError = 1,       // it failed; one line on stderr names the file and the reason
    kExitUsage = 2,       // the command line was wrong; stderr says how
    kExitCancelled = 130  // the user ended it (Ctrl+Esc, Ctrl+C), as a shell reports SIGINT
};

}  // namespace olvane::cli
