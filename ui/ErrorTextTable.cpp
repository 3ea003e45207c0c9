#include "ErrorTextTable.h"

#include "ResultCodes.h"

namespace olvane {

std::string ErrorTextTable::TextFor(std::int32_t code) {
    return code > 0 ? ResultText(code, {}) : std::string();
}

}  // namespace olvane
