#pragma once
// The journal-record side: a RECORD context over all clients' device events
// (key and button presses and releases, pointer motion), read on a data
// connection of its own, each event handed to a sink in the order the server
// processed it. The server holds recorded data back until it has output for
// some client: an OutputPoke gives it some, so that the Pause key arrives while
// the user still holds it. The timestamps are the server's, so how soon the
// data arrives changes no record.
//
// A capture that takes the pointer's motion as distances records none of the
// pointer's moves and takes the raw motion of a RawMotionSource instead,
// merged into the recorded events in their order (MotionMerge): the two come
// on two connections, the raw motion often ahead, so it waits for the
// recorded moves of the pointer that place it, for at most 50 ms.

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "EventLoop.h"
#include "HookTypes.h"
#include "OutputPoke.h"
#include "RawMotionSource.h"
#include "ServerLink.h"
#include "Timer.h"
#include "keys/CapturedInput.h"
#include "keys/MotionMerge.h"
#include "xlib/DisplayConnection.h"

namespace olvane::x11 {

class RecordCapture {
public:
    using Sink = std::function<void(const CapturedInput&)>;

    RecordCapture(ServerLink& link, EventLoop& loop);
    ~RecordCapture();
    RecordCapture(const RecordCapture&) = delete;
    RecordCapture& operator=(const RecordCapture&) = delete;

    // 0, or the result code for why capture cannot start; then nothing of the
    // capture is left enabled.
    std::uint32_t Start(Sink sink, PointerMotion motion);
    // 0, or the result code of why the capture could not be made (its timers).
    std::uint32_t Error() const {
        return flushTimer_.Error() != 0 ? flushTimer_.Error() : holdTimer_.Error();
    }
    // Safe from inside the sink: no further event is handed on.
    void Stop();
    bool Active() const { return active_; }
    bool Lost() const {
        return (data_ != nullptr && data_->Lost()) || (raw_ != nullptr && raw_->Lost());
    }

    // From the dispatch: reads what the data connection has and hands it on;
    // pokes the server on each tick of the flush timer.
    void Dispatch(const EventLoop& loop);
    // Hands on everything recorded up to the event at server time `time`, which
    // another connection has already seen, waiting briefly for it if need be:
    // input that went before it must not be left behind.
    void CatchUp(std::uint32_t time);
    // Ends the recorded data where the server has got to now and hands on all
    // of it, waiting briefly at most: what the user did before a recording is
    // ended from outside must not be left behind. Nothing recorded later is
    // handed on; Stop is to follow. Does nothing from inside the sink. A
    // server that has not sent the end by then is given up as a lost one:
    // ending the session and closing the connections would wait on it for
    // ever, so the capture's connections and the link are shut first.
    void CatchUpAndEnd();

private:
    static void Intercept(XPointer self, XRecordInterceptData* data);
    // Until the server reports the context enabled (or gives up waiting).
    void AwaitStartOfData();
    // Reads what the raw motion's connection has (all of it after a round
    // trip) into held_.
    void ReadRawMotion(bool all);
    void CloseRawMotion();
    // Hands on what has come, the raw motion merged in (MotionMerge); `last`:
    // nothing more will come, and no motion waits.
    void Deliver(bool last = false);
    bool Reached(std::uint32_t time) const;

    ServerLink& link_;
    EventLoop& loop_;
    std::unique_ptr<DisplayConnection> data_;
    std::unique_ptr<OutputPoke> poke_;
    std::unique_ptr<RawMotionSource> raw_;
    Timer flushTimer_;
    std::vector<HeldMotion> held_;
    Timer holdTimer_;
    XRecordContext context_ = 0;
    Sink sink_;
    bool active_ = false;
    bool started_ = false;
    bool ending_ = false;     // the server has been asked to end the data
    bool dataEnded_ = false;  // and has sent the end
    bool delivering_ = false;
    std::uint64_t generation_ = 0;
    std::vector<CapturedInput> pending_;
    bool interceptedAny_ = false;
    std::uint32_t latestTime_ = 0;  // of the last event intercepted
    // When the server enabled the context: raw motion before it went before
    // the recording.
    std::optional<std::uint32_t> startTime_;
};

}  // namespace olvane::x11
