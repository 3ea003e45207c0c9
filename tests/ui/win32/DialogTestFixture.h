#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "FakeServices.h"
#include "MessageBoxWatcher.h"
#include "ProgramServices.h"
#include "WindowScript.h"

namespace olvane::win32::test {

// The real Win32 views and dialog logic over the real templates (linked into
// the test program), with the library and the Options file swapped for fakes.
class DialogTestFixture : public ::testing::Test {
protected:
    olvane::test::FakeSessionLibrary library_;
    olvane::test::FakeOptionsStorage options_;
    ProgramServices program_{GetModuleHandleA(nullptr), library_, options_};
    MessageBoxWatcher boxes_{{"Olvane Error", "Olvane Input Error"}};
    Watchdog watchdog_{30000};

    UiServices& Services() { return program_.Services(); }
};

// Texts and states of controls, read the way a user's tools would; texts in UTF-8.
std::string TextOf(HWND window);
std::string ItemTextOf(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
bool IsCheckedItem(HWND dialog, int id);
// Presses a button as a click does (auto check boxes and radio buttons toggle).
void Click(HWND dialog, int id);
// The text of the first part of the main window's status bar.
std::string StatusBarText(HWND mainWindow);
// A control's place in the template, in dialog units.
struct TemplatePlace {
    int id;
    int x, y, width, height;
};
// Checks that each control sits where the template puts it.
void ExpectControlsAt(HWND dialog, std::initializer_list<TemplatePlace> places);
// True when the combination is free: it can be registered (and is released again).
bool HotkeyIsFree(UINT modifiers, UINT virtualKey);

}  // namespace olvane::win32::test
