#pragma once

#include "HotkeyService.h"

namespace olvane {

// Until the X11 hot keys are built in: no combination can be had.
class UnavailableHotkeys final : public HotkeyService {
public:
    bool Register(int, std::uint16_t, std::uint16_t) override { return false; }
    void Unregister(int) override {}
};

}  // namespace olvane
