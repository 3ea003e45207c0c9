#include "OutputPoke.h"

#include <X11/Xatom.h>

#include <cstring>

#include "xlib/ErrorTrap.h"

namespace olvane::x11 {

OutputPoke::OutputPoke(std::unique_ptr<DisplayConnection> connection)
    : connection_(std::move(connection)) {}

std::unique_ptr<OutputPoke> OutputPoke::Open(std::int64_t periodNs) {
    auto connection = DisplayConnection::Open();
    if (connection == nullptr) {
        return nullptr;
    }
    std::unique_ptr<OutputPoke> poke(new OutputPoke(std::move(connection)));
    Display* display = poke->connection_->Get();
    ErrorTrap trap;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    poke->window_ = XCreateWindow(display, poke->connection_->Root(), -1, -1, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    poke->atom_ = XInternAtom(display, "_OLVANE_POKE", False);
    XSync(display, False);
    if (poke->connection_->Lost() || trap.ErrorCount(display) > 0) {
        return nullptr;
    }
    poke->StartAlarm(periodNs);
    return poke;
}

void OutputPoke::StartAlarm(std::int64_t periodNs) {
    Display* display = connection_->Get();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XSyncQueryExtension(display, &eventBase, &errorBase) ||
        !XSyncInitialize(display, &major, &minor)) {
        return;
    }
    int count = 0;
    XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
    XSyncCounter serverTime = 0;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(counters[i].name, "SERVERTIME") == 0) {
            serverTime = counters[i].counter;
        }
    }
    if (counters != nullptr) {
        XSyncFreeSystemCounterList(counters);
    }
    XSyncValue now;
    if (serverTime == 0 || !XSyncQueryCounter(display, serverTime, &now)) {
        return;
    }
    // Fires when the server's millisecond clock passes the wait value, which
    // then moves on by the delta: one event every period, for as long as the
    // alarm (this connection) lives.
    XSyncAlarmAttributes attributes{};
    attributes.trigger.counter = serverTime;
    attributes.trigger.value_type = XSyncAbsolute;
    attributes.trigger.test_type = XSyncPositiveComparison;
    XSyncIntToValue(&attributes.delta, static_cast<int>(periodNs / 1'000'000));
    int overflow = 0;
    XSyncValueAdd(&attributes.trigger.wait_value, now, attributes.delta, &overflow);
    attributes.events = True;
    ErrorTrap trap;
    alarm_ = XSyncCreateAlarm(display,
                              XSyncCACounter | XSyncCAValueType | XSyncCAValue | XSyncCATestType |
                                  XSyncCADelta | XSyncCAEvents,
                              &attributes);
    XSync(display, False);
    if (connection_->Lost() || trap.ErrorCount(display) > 0) {
        alarm_ = 0;
    }
}

OutputPoke::~OutputPoke() {
    if (!connection_->Lost()) {
        ErrorTrap trap;
        if (alarm_ != 0) {
            XSyncDestroyAlarm(connection_->Get(), alarm_);
        }
        if (window_ != 0) {
            XDestroyWindow(connection_->Get(), window_);
        }
    }
}

void OutputPoke::Poke() {
    Drain();
    if (connection_->Lost()) {
        return;
    }
    ErrorTrap trap;
    XChangeProperty(connection_->Get(), window_, atom_, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    XFlush(connection_->Get());
}

void OutputPoke::Drain() {
    if (connection_->Lost()) {
        return;
    }
    Display* display = connection_->Get();
    ErrorTrap trap;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

}  // namespace olvane::x11
