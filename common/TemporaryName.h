#pragma once
// The names of the temporary files that a save writes beside its target before
// renaming it into place: ".olvane-<pid>-<n>.tmp", short and hidden, so that a
// target whose name is near the longest allowed can still be written, and
// carrying the writer's process id, so that one left behind by a writer that
// was killed can be told from one being written.

#include <cstdint>
#include <string>

namespace olvane {

inline constexpr unsigned kTemporaryAttempts = 100;
// A temporary file untouched for this long belongs to no save still running.
inline constexpr long kStaleTemporarySeconds = 60;

inline std::string TemporaryName(std::uint32_t pid, unsigned attempt) {
    return ".olvane-" + std::to_string(pid) + "-" + std::to_string(attempt) + ".tmp";
}

// True for a name of that pattern, with the writer's process id.
inline bool ParseTemporaryName(const std::string& name, std::uint32_t& pid) {
    static const std::string prefix = ".olvane-";
    static const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 10 ||
        middle.size() - dash - 1 > 10) {
        return false;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        const char c = middle[i];
        if (i == dash) {
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        if (i < dash) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    if (value > UINT32_MAX) {
        return false;
    }
    pid = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace olvane
