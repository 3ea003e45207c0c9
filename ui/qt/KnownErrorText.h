#pragma once

#include "SystemErrorText.h"

namespace olvane {

// The system's texts for the error codes the library can return here (Windows
// system error codes, which the library uses on every platform); empty for
// any other code, -1 included, as where the system has no text.
class KnownErrorText final : public SystemErrorText {
public:
    std::string TextFor(std::int32_t code) override;
};

}  // namespace olvane
