#pragma once
// The window a playback is aimed at (play --window): found among the
// desktop's windows by its name, then activated as a window manager or a user
// would activate it. Its positions stay screen positions.

#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace olvane::cli {

class WindowTarget {
public:
    // The desktop's windows; null, with the reason in error, when they cannot
    // be asked (no X display).
    static std::unique_ptr<WindowTarget> Open(std::string& error);
    virtual ~WindowTarget() = default;

    // A top-level window whose name the pattern finds, with its name; none
    // while there is none.
    virtual std::optional<std::uint64_t> Find(const std::regex& pattern, std::string& name) = 0;
    // Asks for it to be activated (raised and given the keyboard).
    virtual void Activate(std::uint64_t window) = 0;
    // Whether it has the keyboard now (it or a window inside it).
    virtual bool Active(std::uint64_t window) = 0;
};

}  // namespace olvane::cli
