#pragma once
// Whether Alt and Control are down, followed through a macro's key records, so
// that a key record's message (WM_KEYDOWN or WM_SYSKEYDOWN, ...) can be told
// from the keys before it, as the recorders choose it: a system key while Alt
// is down and Control is not, counting the key's own press, and the state
// before its release.

#include <cstdint>

#include "MessageKinds.h"
#include "OlvaneLib.h"

namespace olvane::cli {

class ModifierState {
public:
    // The message a record of the key vk going down or up would carry now.
    std::uint32_t KeyMessage(std::uint8_t vk, bool down) const;
    // Follows the record (any message; only key records change the state).
    void Apply(const OlvaneEventMsg& event);

private:
    bool alt_ = false;
    bool control_ = false;
};

}  // namespace olvane::cli
