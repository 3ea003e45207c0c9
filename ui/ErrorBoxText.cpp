#include "ErrorBoxText.h"

#include "ResultCodes.h"

namespace olvane {

std::string ErrorBoxText(SystemErrorText& system, std::int32_t code, const std::string& fileName) {
    std::string text = code >= 0 ? system.TextFor(code) : std::string();
    if (text.empty()) {
        text = ResultText(code, fileName);
    }
    if (text.empty()) {
        text = "The operation failed with error " + std::to_string(code) + ".";
    }
    return text;
}

}  // namespace olvane
