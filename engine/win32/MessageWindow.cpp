#include "MessageWindow.h"

#include "OwnModule.h"

namespace olvane::win32 {

HWND CreateMessageWindow(const wchar_t* windowClass, WNDPROC proc) {
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof(registered);
    registered.lpfnWndProc = proc;
    registered.hInstance = OwnModule();
    registered.lpszClassName = windowClass;
    if (RegisterClassExW(&registered) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return nullptr;
    }
    return CreateWindowExW(0, windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, OwnModule(),
                           nullptr);
}

}  // namespace olvane::win32
