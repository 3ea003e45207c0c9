#include "ServerLink.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include "xlib/ErrorTrap.h"

namespace olvane::x11 {
namespace {

constexpr int kClockProbeTimeoutMs = 1000;

}  // namespace

ServerLink::ServerLink(std::unique_ptr<DisplayConnection> connection)
    : connection_(std::move(connection)) {}

std::unique_ptr<ServerLink> ServerLink::Connect(TickClock& clock) {
    auto connection = DisplayConnection::Open();
    if (connection == nullptr) {
        return nullptr;
    }
    std::unique_ptr<ServerLink> link(new ServerLink(std::move(connection)));
    Display* display = link->Get();
    ErrorTrap trap;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    link->hasXTest_ = XTestQueryExtension(display, &event, &error, &major, &minor) != 0;
    link->hasRecord_ = XRecordQueryVersion(display, &major, &minor) != 0;
    link->keys_.Load(display);

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    link->helper_ = XCreateWindow(display, link->Root(), -1, -1, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XStoreName(display, link->helper_, "OlvaneLib");
    link->pokeAtom_ = XInternAtom(display, "_OLVANE_POKE", False);
    link->CheckClock(clock);
    if (link->Lost()) {
        return nullptr;
    }
    return link;
}

bool ServerLink::HasInput() const {
    if (XQLength(Get()) > 0) {
        return true;
    }
    pollfd readable{Fd(), POLLIN, 0};
    return poll(&readable, 1, 0) > 0;
}

ServerLink::~ServerLink() {
    if (!Lost() && helper_ != 0) {
        ErrorTrap trap;
        XDestroyWindow(Get(), helper_);
    }
}

void ServerLink::Poke() {
    XChangeProperty(Get(), helper_, pokeAtom_, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    XFlush(Get());
}

void ServerLink::CheckClock(TickClock& clock) {
    Display* display = Get();
    XSync(display, False);
    const std::int64_t before = TickClock::NowNs();
    Poke();
    XEvent event{};
    for (int waited = 0; waited < kClockProbeTimeoutMs && !Lost(); ++waited) {
        if (XCheckTypedWindowEvent(display, helper_, PropertyNotify, &event)) {
            clock.Calibrate(static_cast<std::uint32_t>(event.xproperty.time), before,
                            TickClock::NowNs());
            return;
        }
        pollfd wait{Fd(), POLLIN, 0};
        poll(&wait, 1, 1);
    }
}

}  // namespace olvane::x11
