#include "KnownErrorText.h"

#include <array>

namespace olvane {
namespace {

struct ErrorText {
    std::int32_t code;
    const char* text;
};

constexpr std::array kTexts{
    ErrorText{5, "Access is denied."},
    ErrorText{8, "Not enough memory resources are available to process this command."},
    ErrorText{31, "A device attached to the system is not functioning."},
    ErrorText{87, "The parameter is incorrect."},
    ErrorText{170, "The requested resource is in use."},
    ErrorText{1167, "The device is not connected."},
    ErrorText{1400, "Invalid window handle."},
    ErrorText{1428, "Cannot set nonlocal hook without a module handle."},
    ErrorText{1429, "This hook procedure can only be set globally."},
};

}  // namespace

std::string KnownErrorText::TextFor(std::int32_t code) {
    for (const ErrorText& entry : kTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return {};
}

}  // namespace olvane
