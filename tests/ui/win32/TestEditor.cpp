// A stand-in for the user's editor in the tests that drive Olvane.exe: a
// borderless window at the place the command line gives ("x y width height"),
// with two edit boxes side by side (ids 1 and 2), the keyboard focus in the
// first. It takes the foreground when it starts and ends on WM_CLOSE.

#include <windows.h>

#include <cstdio>

namespace {

constexpr wchar_t kClassName[] = L"OlvaneTestEditor";
HWND edits[2] = {};
HWND lastFocus = nullptr;

LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                lastFocus = GetFocus();
            } else {
                SetFocus(lastFocus != nullptr ? lastFocus : edits[0]);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    int x = 100;
    int y = 100;
    int width = 400;
    int height = 200;
    std::sscanf(commandLine, "%d %d %d %d", &x, &y, &width, &height);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = EditorProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (RegisterClassExW(&windowClass) == 0) {
        return 1;
    }
    HWND window = CreateWindowExW(0, kClassName, L"Olvane test editor", WS_POPUP | WS_BORDER, x, y,
                                  width, height, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    RECT client{};
    GetClientRect(window, &client);
    const int half = client.right / 2;
    for (int i = 0; i < 2; ++i) {
        edits[i] = CreateWindowExW(
            0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL,
            i * half, 0, i == 0 ? half : client.right - half, client.bottom, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), instance, nullptr);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(edits[0]);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
