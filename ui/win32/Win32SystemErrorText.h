#pragma once

#include "platform/SystemErrorText.h"

namespace olvane::win32 {

// FormatMessageA from the system's table, default language search order.
class Win32SystemErrorText final : public SystemErrorText {
public:
    std::string TextFor(std::int32_t code) override;
};

}  // namespace olvane::win32
