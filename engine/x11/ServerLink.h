#pragma once
// The layer's main connection to the X server: the keyboard mapping, a small
// hidden window of our own and the check of the server's clock. Playback's
// XTEST requests and the cancel watch's grab share it, so their requests reach
// the server in the order they are made.

#include <X11/Xlib.h>

#include <memory>

#include "KeyboardMap.h"
#include "TickClock.h"
#include "xlib/DisplayConnection.h"

namespace olvane::x11 {

class ServerLink {
public:
    // None when there is no X server to talk to.
    static std::unique_ptr<ServerLink> Connect(TickClock& clock);
    ~ServerLink();
    ServerLink(const ServerLink&) = delete;
    ServerLink& operator=(const ServerLink&) = delete;

    Display* Get() const { return connection_->Get(); }
    int Fd() const { return connection_->Fd(); }
    bool Lost() const { return connection_->Lost(); }
    // Whether events from the server wait to be read, without reading them.
    bool HasInput() const;
    // Gives up on a server that does not answer (DisplayConnection::Abandon).
    void Abandon() { connection_->Abandon(); }
    Window Root() const { return connection_->Root(); }
    const KeyboardMap& Keys() const { return keys_; }
    void ReloadKeys() { keys_.Load(Get()); }
    bool HasRecord() const { return hasRecord_; }
    bool HasXTest() const { return hasXTest_; }

private:
    explicit ServerLink(std::unique_ptr<DisplayConnection> connection);
    // A property change on our window: its notice carries the server's time.
    void Poke();
    void CheckClock(TickClock& clock);

    std::unique_ptr<DisplayConnection> connection_;
    KeyboardMap keys_;
    Window helper_ = 0;
    Atom pokeAtom_ = 0;
    bool hasRecord_ = false;
    bool hasXTest_ = false;
};

}  // namespace olvane::x11
