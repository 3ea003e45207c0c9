#pragma once
// The server sends out what the RECORD extension has buffered only when it
// flushes output to some client, which on a quiet desktop may be never: not
// even the device events themselves, nor their delivery to a grab, make it do
// so. A poke gives it output: a property change on a window of this
// connection's own, whose notice comes back to this connection alone. Nothing
// watches its descriptor; each poke reads back what earlier ones brought, so a
// poke wakes no one but the data connection, and that only when there is
// recorded input.

#include <X11/Xlib.h>

#include <memory>

#include "xlib/DisplayConnection.h"

namespace olvane::x11 {

class OutputPoke {
public:
    // None when the server cannot be reached.
    static std::unique_ptr<OutputPoke> Open();
    ~OutputPoke();
    OutputPoke(const OutputPoke&) = delete;
    OutputPoke& operator=(const OutputPoke&) = delete;

    void Poke();

private:
    explicit OutputPoke(std::unique_ptr<DisplayConnection> connection);

    std::unique_ptr<DisplayConnection> connection;
    Window window = 0;
    Atom atom = 0;
};

}  // namespace olvane::x11
