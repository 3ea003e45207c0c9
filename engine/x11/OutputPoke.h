#pragma once
// The server sends out what the RECORD extension has buffered only when it
// flushes output to some client, which on a quiet desktop may be never: not
// even the device events themselves, nor their delivery to a grab, make it do
// so. This connection gives it output. Where the server has the SYNC
// extension, an alarm on the server's own clock sends this connection an
// event every period, so that nothing in this process has to wake for it;
// elsewhere the owner pokes every period. A poke is a property change on a
// window of this connection's own, whose notice comes back to it alone.
// Nothing watches this connection's descriptor: what comes back is read, and
// dropped, at the next poke or drain.

#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

#include <cstdint>
#include <memory>

#include "xlib/DisplayConnection.h"

namespace olvane::x11 {

class OutputPoke {
public:
    // None when the server cannot be reached.
    static std::unique_ptr<OutputPoke> Open(std::int64_t periodNs);
    ~OutputPoke();
    OutputPoke(const OutputPoke&) = delete;
    OutputPoke& operator=(const OutputPoke&) = delete;

    // Whether the server gives output every period by itself; if not, the
    // owner calls Poke every period.
    bool ServerTicks() const { return alarm_ != 0; }
    void Poke();
    // Reads, without waiting, what has come back, so that it cannot pile up.
    void Drain();
    // Gives up on a server that does not answer (DisplayConnection::Abandon).
    void Abandon() { connection_->Abandon(); }

private:
    explicit OutputPoke(std::unique_ptr<DisplayConnection> connection);
    void StartAlarm(std::int64_t periodNs);

    std::unique_ptr<DisplayConnection> connection_;
    Window window_ = 0;
    Atom atom_ = 0;
    XSyncAlarm alarm_ = 0;
};

}  // namespace olvane::x11
