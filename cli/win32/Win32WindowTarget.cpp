// The desktop's top-level windows (EnumWindows), named by their title
// (GetWindowText), activated with SetForegroundWindow.

#include <windows.h>

#include <utility>

#include "WideText.h"
#include "WindowTarget.h"

namespace olvane::cli {
namespace {

class Win32WindowTarget final : public WindowTarget {
public:
    std::optional<std::uint64_t> Find(const std::regex& pattern, std::string& name) override {
        struct Search {
            const std::regex& pattern;
            HWND found = nullptr;
            std::string name;
        } search{pattern, nullptr, {}};
        EnumWindows(
            [](HWND window, LPARAM context) -> BOOL {
                auto& wanted = *reinterpret_cast<Search*>(context);
                if (!IsWindowVisible(window)) {
                    return TRUE;
                }
                wchar_t title[512] = {};
                const int length = GetWindowTextW(window, title, 512);
                if (length <= 0) {
                    return TRUE;
                }
                std::string text = Utf8FromWide(std::wstring_view(title, length));
                if (!std::regex_search(text, wanted.pattern)) {
                    return TRUE;
                }
                wanted.found = window;
                wanted.name = std::move(text);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) {
            return std::nullopt;
        }
        name = search.name;
        return reinterpret_cast<std::uintptr_t>(search.found);
    }

    void Activate(std::uint64_t window) override {
        const HWND target = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
        if (IsIconic(target)) {
            ShowWindow(target, SW_RESTORE);
        }
        SetForegroundWindow(target);
    }

    bool Active(std::uint64_t window) override {
        return GetForegroundWindow() == reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
    }
};

}  // namespace

std::unique_ptr<WindowTarget> WindowTarget::Open(std::string&) {
    return std::make_unique<Win32WindowTarget>();
}

}  // namespace olvane::cli
