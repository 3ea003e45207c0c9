#pragma once
// Small typed wrappers over a dialog's controls, reached by id.

#include <windows.h>

#include <cstdint>
#include <string>

namespace olvane::win32 {

// Texts in UTF-8, through the controls' wide text, which holds every character.
std::string ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::string& text);

bool IsItemChecked(HWND dialog, int id);
void CheckItem(HWND dialog, int id, bool checked);

void EnableItem(HWND dialog, int id, bool enable);
void ShowItem(HWND dialog, int id, bool show);

// A hot-key control's value: low byte the virtual key, high byte HOTKEYF_* flags.
std::uint16_t ItemHotkey(HWND dialog, int id);
void SetItemHotkey(HWND dialog, int id, std::uint16_t value);

// A modal message box with UTF-8 texts; MessageBox's type and result.
int ShowMessageBoxOf(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace olvane::win32
