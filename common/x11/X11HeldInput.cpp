// The X server's view of the keyboard and pointer, on a connection of its own:
// a key map with one bit per key code, and the button bits of the pointer state.

#include "X11HeldInput.h"

#include <X11/Xlib.h>

#include "xlib/DisplayConnection.h"

namespace olvane {
namespace {

class X11HeldInput final : public HeldInput {
public:
    explicit X11HeldInput(std::unique_ptr<x11::DisplayConnection> connection)
        : connection_(std::move(connection)) {}

    // A lost server holds no keys: nothing then waits on it.
    bool AnyDown() override {
        if (connection_->Lost()) {
            return false;
        }
        Display* display = connection_->Get();
        char keys[32] = {};
        XQueryKeymap(display, keys);
        if (connection_->Lost()) {
            return false;
        }
        for (char bits : keys) {
            if (bits != 0) {
                return true;
            }
        }
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned mask = 0;
        // False only says the pointer is on another screen: its buttons are still in mask.
        XQueryPointer(display, connection_->Root(), &root, &child, &rootX, &rootY, &x, &y, &mask);
        if (connection_->Lost()) {
            return false;
        }
        constexpr unsigned buttons =
            Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
        return (mask & buttons) != 0;
    }

private:
    std::unique_ptr<x11::DisplayConnection> connection_;
};

}  // namespace

std::unique_ptr<HeldInput> OpenX11HeldInput() {
    auto connection = x11::DisplayConnection::Open();
    if (connection == nullptr) {
        return nullptr;
    }
    return std::make_unique<X11HeldInput>(std::move(connection));
}

}  // namespace olvane
