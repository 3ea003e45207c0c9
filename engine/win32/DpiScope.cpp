#include "DpiScope.h"

namespace olvane::win32 {
namespace {

using SetContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);

// Looked up at run time: the function exists from Windows 10 1607 on.
SetContextFn SetContext() {
    static const SetContextFn function = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        const FARPROC found =
            user32 != nullptr ? GetProcAddress(user32, "SetThreadDpiAwarenessContext") : nullptr;
        return reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(found));
    }();
    return function;
}

}  // namespace

DpiScope::DpiScope() {
    if (const SetContextFn set = SetContext()) {
        previous_ = set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    }
}

DpiScope::~DpiScope() {
    if (previous_ != nullptr) {
        SetContext()(previous_);
    }
}

}  // namespace olvane::win32
