#include "ErrorTextTable.h"

namespace olvane {

namespace {

struct ErrorText {
    std::int32_t code;
    const char* text;
};

// Windows error codes, as the library reports them on every platform.
constexpr ErrorText kTexts[] = {
    {5, "Access is denied."},
    {8, "Not enough memory is available to carry out this command."},
    {87, "The parameter is incorrect."},
    {170, "The requested resource is in use."},
    {1167, "The device is not connected."},
    {1428, "A system-wide hook cannot be set without a module handle."},
    {1431, "The hook procedure is not installed."},
};

}  // namespace

std::string ErrorTextTable::TextFor(std::int32_t code) {
    for (const ErrorText& entry : kTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return {};
}

}  // namespace olvane
