#include "Win32SystemErrorText.h"

#include <windows.h>

#include <memory>

#include "WideText.h"

namespace olvane::win32 {

namespace {
struct LocalFreer {
    void operator()(wchar_t* text) const { LocalFree(text); }
};
}  // namespace

std::string Win32SystemErrorText::TextFor(std::int32_t code) {
    wchar_t* buffer = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
    // With ALLOCATE_BUFFER the buffer argument receives a pointer to the text;
    // 512 is the least the system allocates.
    const DWORD length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), 0,
                                        reinterpret_cast<wchar_t*>(&buffer), 512, nullptr);
    std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    if (length == 0 || buffer == nullptr) {
        return {};
    }
    return Utf8FromWide(std::wstring_view(buffer, length));
}

}  // namespace olvane::win32
