// The keys and buttons the records name that the system still has down, let go
// with played input. A key that a person holds down is let go as well if an
// ended playback's record names it too.

#include "Leftovers.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "EventTranslation.h"

namespace olvane::win32 {
namespace {

struct Button {
    unsigned number;  // as records keep it
    int virtualKey;   // to ask whether it is down
    DWORD up;
    DWORD data;
};
constexpr Button kButtons[] = {
    {1, VK_LBUTTON, MOUSEEVENTF_LEFTUP, 0},      {2, VK_RBUTTON, MOUSEEVENTF_RIGHTUP, 0},
    {3, VK_MBUTTON, MOUSEEVENTF_MIDDLEUP, 0},    {4, VK_XBUTTON1, MOUSEEVENTF_XUP, XBUTTON1},
    {5, VK_XBUTTON2, MOUSEEVENTF_XUP, XBUTTON2},
};

bool IsDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

bool Listed(const std::vector<leftovers::HeldKey>& keys, const leftovers::HeldKey& key) {
    return std::any_of(keys.begin(), keys.end(),
                       [&key](const leftovers::HeldKey& other) { return other.SameKeyAs(key); });
}

INPUT KeyUp(const leftovers::HeldKey& key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.code;
    input.ki.wScan = key.scan;
    input.ki.dwFlags = KEYEVENTF_KEYUP | (key.scan != 0 ? KEYEVENTF_SCANCODE : 0u) |
                       (key.extended ? KEYEVENTF_EXTENDEDKEY : 0u);
    input.ki.dwExtraInfo = kInjectedTag;
    return input;
}

INPUT ButtonUp(const Button& button) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = button.up;
    input.mi.mouseData = button.data;
    input.mi.dwExtraInfo = kInjectedTag;
    return input;
}

}  // namespace

std::int32_t UndoLeftovers(const FoundLeftovers& found, bool, OlvaneLeftovers& report) {
    std::vector<leftovers::HeldKey> spared;
    std::uint32_t sparedButtons = 0;
    for (const leftovers::Leftovers& record : found.running) {
        report.sessionsRunning += 1;
        spared.insert(spared.end(), record.keys.begin(), record.keys.end());
        sparedButtons |= record.buttons;
    }
    std::vector<leftovers::HeldKey> released;
    std::uint32_t releasedButtons = 0;
    std::vector<INPUT> releases;
    for (const leftovers::Leftovers& record : found.ended) {
        for (const leftovers::HeldKey& key : record.keys) {
            // A key played by scan code alone has no code to ask about: let go.
            if (!Listed(spared, key) && !Listed(released, key) &&
                (key.code == 0 || IsDown(key.code))) {
                released.push_back(key);
                releases.push_back(KeyUp(key));
            }
        }
        for (const Button& button : kButtons) {
            const std::uint32_t bit = 1u << (button.number - 1);
            if ((record.buttons & bit) != 0 && ((sparedButtons | releasedButtons) & bit) == 0 &&
                IsDown(button.virtualKey)) {
                releasedButtons |= bit;
                releases.push_back(ButtonUp(button));
            }
        }
    }
    if (!releases.empty() && SendInput(static_cast<UINT>(releases.size()), releases.data(),
                                       sizeof(INPUT)) != releases.size()) {
        return static_cast<std::int32_t>(GetLastError());
    }
    report.keysReleased = static_cast<std::uint32_t>(released.size());
    report.buttonsReleased = static_cast<std::uint32_t>(releases.size() - released.size());
    for (const leftovers::Leftovers& record : found.ended) {
        ForgetLeftovers(record);
    }
    return 0;
}

}  // namespace olvane::win32
