#pragma once
// What olvane-cli needs to know of the terminal it runs in.

namespace olvane::cli {

// Whether standard error is a terminal, where a line may be redrawn in place.
bool StderrIsTerminal();

}  // namespace olvane::cli
