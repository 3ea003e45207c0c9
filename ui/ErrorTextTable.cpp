#include "ErrorTextTable.h"

namespace olvane {

namespace {

struct ErrorText {
    std::int32_t code;
    const char* text;
};

// Windows error codes, as the library reports them on every platform.
constexpr ErrorText kTexts[] = {
    {4, "The system cannot open the file."},
    {5, "Access is denied."},
    {8, "Not enough memory resources are available to process this command."},
    {31, "A device attached to the system is not functioning."},
    {50, "The request is not supported."},
    {87, "The parameter is incorrect."},
    {170, "The requested resource is in use."},
    {1167, "The device is not connected."},
    {1426, "Invalid hook procedure type."},
    {1427, "Invalid hook procedure."},
    {1428, "Cannot set nonlocal hook without a module handle."},
    {1429, "This hook procedure can only be set globally."},
    {1430, "The journal hook procedure is already installed."},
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
