// GetAsyncKeyState's high bit is the key's physical state at the call, whichever
// thread or window has the input; the mouse buttons are virtual keys too.

#include "HeldInput.h"

#include <windows.h>

namespace olvane {
namespace {

class Win32HeldInput final : public HeldInput {
public:
    bool AnyDown() override {
        // 0x01-0x06 are the mouse buttons. The generic VK_SHIFT, VK_CONTROL and
        // VK_MENU repeat what their left and right keys say, so asking them too
        // is harmless.
        for (int key = 0x01; key <= 0xFE; ++key) {
            if ((GetAsyncKeyState(key) & 0x8000) != 0) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<HeldInput> HeldInput::Open() {
    return std::make_unique<Win32HeldInput>();
}

}  // namespace olvane
