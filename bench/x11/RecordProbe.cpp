#include "RecordProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include <cstring>
#include <stdexcept>

namespace olvane::bench {
namespace {

void Intercept(XPointer self, XRecordInterceptData* data) {
    auto* events = reinterpret_cast<std::vector<ProbedEvent>*>(self);
    if (data->category == XRecordFromServer && data->data_len * 4 >= 32) {
        std::uint32_t time = 0;
        std::memcpy(&time, data->data + 4, sizeof time);
        events->push_back(ProbedEvent{data->data[0] & 0x7F, time});
    }
    XRecordFreeData(data);
}

}  // namespace

RecordProbe::RecordProbe() : thread_([this] { Run(); }) {
    while (!ready_) {
        std::this_thread::yield();
    }
}

RecordProbe::~RecordProbe() {
    if (thread_.joinable()) {
        Stop();
    }
}

std::vector<ProbedEvent> RecordProbe::Stop() {
    stopping_ = true;
    thread_.join();
    return std::move(events_);
}

void RecordProbe::Run() {
    Display* control = XOpenDisplay(nullptr);
    Display* data = XOpenDisplay(nullptr);
    if (control == nullptr || data == nullptr) {
        throw std::runtime_error("no X display for the probe");
    }
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(control, False);
    XRecordEnableContextAsync(data, context, Intercept, reinterpret_cast<XPointer>(&events_));
    XFlush(data);
    const Window window =
        XCreateSimpleWindow(control, DefaultRootWindow(control), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(control, window, PropertyChangeMask);
    const Atom atom = XInternAtom(control, "_PROBE_POKE", False);
    XSync(control, False);
    ready_ = true;
    while (!stopping_) {
        pollfd wait{ConnectionNumber(data), POLLIN, 0};
        if (poll(&wait, 1, 2) == 0) {
            XChangeProperty(control, window, atom, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
            XFlush(control);
        }
        XRecordProcessReplies(data);
        while (XPending(control) > 0) {
            XEvent event;
            XNextEvent(control, &event);
        }
    }
    // Whatever is still buffered in the server comes out before the end.
    XChangeProperty(control, window, atom, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    XSync(control, False);
    XRecordDisableContext(control, context);
    XSync(control, False);
    XSync(data, False);
    XRecordFreeContext(control, context);
    XCloseDisplay(data);
    XCloseDisplay(control);
}

}  // namespace olvane::bench
