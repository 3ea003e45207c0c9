#pragma once

#include "platform/SystemErrorText.h"

namespace olvane {

// The system's error texts where the system keeps none for Windows error codes
// (Linux): the Windows codes of the table of results. Like the system's own
// lookup, it has no text for the library's own negative codes or an unknown code.
class ErrorTextTable final : public SystemErrorText {
public:
    std::string TextFor(std::int32_t code) override;
};

}  // namespace olvane
