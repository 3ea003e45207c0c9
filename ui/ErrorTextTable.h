#pragma once

#include "SystemErrorText.h"

namespace olvane {

// The system's error texts where the system keeps none for Windows error codes
// (Linux): a table of the codes the library and its input layers return. Like
// the system's own lookup, it has no text for -1 (no macro file) or an unknown code.
class ErrorTextTable final : public SystemErrorText {
public:
    std::string TextFor(std::int32_t code) override;
};

}  // namespace olvane
