#pragma once

#include <cstdint>
#include <string>

namespace olvane {

// FormatMessageA's role: the system's text for an error code the library
// returned (a system error code, or -1 for a file that is no macro file).
class SystemErrorText {
public:
    virtual ~SystemErrorText() = default;
    // The text, line breaks as the system gives them; empty when it has none.
    virtual std::string TextFor(std::int32_t code) = 0;
};

}  // namespace olvane
