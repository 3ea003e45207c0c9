#include "WindowObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace olvane::win32 {
namespace {

constexpr UINT kProbeMessage = WM_APP + 7;

// What each dialog message found through the helper.
struct Seen {
    UINT message;
    const void* object;
};
std::vector<Seen> seen;

struct Probe {
    HWND window = nullptr;
};

INT_PTR CALLBACK ProbeProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    Probe* self = WindowObject<Probe>::Find(window, message, lParam, &Probe::window);
    seen.push_back({message, self});
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// An empty dialog with a font of its own, so that WM_SETFONT comes before
// WM_INITDIALOG as it does for the program's templates.
std::vector<WORD> DialogTemplate() {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));
    DLGTEMPLATE head{};
    head.style = DS_SETFONT | WS_POPUP;
    head.cx = 50;
    head.cy = 20;
    std::memcpy(words.data(), &head, sizeof head);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    words.push_back(0);  // no title
    words.push_back(8);  // the font's points, then its face
    for (const wchar_t c : L"Tahoma") {
        words.push_back(static_cast<WORD>(c));
    }
    return words;
}

const void* FoundBy(UINT message) {
    for (const Seen& entry : seen) {
        if (entry.message == message) {
            return entry.object;
        }
    }
    ADD_FAILURE() << "message 0x" << std::hex << message << " never reached the dialog";
    return nullptr;
}

TEST(WindowObject, DialogMessagesFindTheObjectFromInitialisationUntilForgotten) {
    seen.clear();
    const std::vector<WORD> words = DialogTemplate();
    Probe probe;
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                             reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                             nullptr, &ProbeProc, reinterpret_cast<LPARAM>(&probe));
    ASSERT_NE(dialog, nullptr) << GetLastError();
    EXPECT_EQ(probe.window, dialog);

    SendMessageA(dialog, kProbeMessage, 0, 0);
    WindowObject<Probe>::Forget(dialog);
    DestroyWindow(dialog);

    EXPECT_EQ(FoundBy(WM_SETFONT), nullptr);  // before the object is known
    EXPECT_EQ(FoundBy(WM_INITDIALOG), &probe);
    EXPECT_EQ(FoundBy(kProbeMessage), &probe);
    EXPECT_EQ(FoundBy(WM_DESTROY), nullptr);  // the object may be gone by now
}

}  // namespace
}  // namespace olvane::win32
