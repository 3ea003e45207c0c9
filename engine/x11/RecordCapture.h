#pragma once
// The journal-record side: a RECORD context over all clients' device events
// (key and button presses and releases, pointer motion), read on a data
// connection of its own, each event handed to a sink in the order the server
// processed it. While capturing, a periodic tick pokes the server so that its
// buffered RECORD data, and with it the Pause key, arrives within milliseconds.

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EventLoop.h"
#include "ServerLink.h"
#include "Timer.h"
#include "keys/CapturedInput.h"
#include "xlib/DisplayConnection.h"

namespace olvane::x11 {

class RecordCapture {
public:
    using Sink = std::function<void(const CapturedInput&)>;

    RecordCapture(ServerLink& link, EventLoop& loop);
    ~RecordCapture();
    RecordCapture(const RecordCapture&) = delete;
    RecordCapture& operator=(const RecordCapture&) = delete;

    // 0, or the system error code for why capture cannot start; then nothing
    // of the capture is left enabled.
    std::uint32_t Start(Sink sink);
    // 0, or the result code of why the capture could not be made (its timer).
    std::uint32_t Error() const { return flushTimer.Error(); }
    // Safe from inside the sink: no further event is handed on.
    void Stop();
    bool Active() const { return active; }
    bool Lost() const { return data != nullptr && data->Lost(); }

    // From the dispatch: reads what the data connection has and hands it on;
    // pokes the server on each tick of the flush timer.
    void Dispatch(const EventLoop& loop);

private:
    static void Intercept(XPointer self, XRecordInterceptData* data);
    void Deliver();

    ServerLink& link;
    EventLoop& loop;
    std::unique_ptr<DisplayConnection> data;
    Timer flushTimer;
    XRecordContext context = 0;
    Sink sink;
    bool active = false;
    std::uint64_t generation = 0;
    std::vector<CapturedInput> pending;
};

}  // namespace olvane::x11
