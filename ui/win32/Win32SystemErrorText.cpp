#include "Win32SystemErrorText.h"

#include <windows.h>

#include <memory>

namespace olvane::win32 {

namespace {
struct LocalFreer {
    void operator()(char* text) const { LocalFree(text); }
};
}  // namespace

std::string Win32SystemErrorText::TextFor(std::int32_t code) {
    char* buffer = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
    // With ALLOCATE_BUFFER the buffer argument receives a pointer to the text;
    // 512 is the least the system allocates.
    const DWORD length = FormatMessageA(flags, nullptr, static_cast<DWORD>(code), 0,
                                        reinterpret_cast<char*>(&buffer), 512, nullptr);
    std::unique_ptr<char, LocalFreer> owned(buffer);
    if (length == 0 || buffer == nullptr) {
        return {};
    }
    return std::string(buffer, length);
}

}  // namespace olvane::win32
