// Holds Wine's desktop open for a whole test run. Wine's desktop process ends
// a while after the last program with a window has gone, and each program that
// finds it gone starts it again, handing it its own output: CTest then waits
// for that output to close after the test. Started detached before the tests,
// this keeps the desktop up until the Wine server is shut down.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // A message-only window attaches the program to the desktop, invisibly.
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
