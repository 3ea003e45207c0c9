#pragma once

#include <windows.h>

namespace olvane::win32 {

// The object a dialog procedure works for, kept in the dialog's DWLP_USER slot.
// The creation parameter (CreateDialogParam, DialogBoxParam) is the object: it
// is stored, and told its window, at WM_INITDIALOG. Messages that come before
// it (WM_SETFONT) or after Forget find no object.
template <typename T>
class WindowObject {
public:
    // For each message of the dialog procedure: the object, or null. handle is
    // the object's member that holds its window.
    static T* Find(HWND window, UINT message, LPARAM lParam, HWND T::*handle) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(window, DWLP_USER, lParam);
            if (lParam != 0) {
                reinterpret_cast<T*>(lParam)->*handle = window;
            }
        }
        return reinterpret_cast<T*>(GetWindowLongPtrA(window, DWLP_USER));
    }

    // The window's remaining messages (its destruction) reach no object.
    static void Forget(HWND window) { SetWindowLongPtrA(window, DWLP_USER, 0); }
};

}  // namespace olvane::win32
