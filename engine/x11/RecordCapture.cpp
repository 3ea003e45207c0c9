#include "RecordCapture.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ErrorCodes.h"
#include "ReentryGuard.h"
#include "TickClock.h"
#include "keys/MotionMerge.h"
#include "xlib/ErrorTrap.h"

namespace olvane::x11 {
namespace {

// The longest that Pause waits on a quiet desktop: when the server gives
// output on its own clock, which costs this process nothing; when this process
// has to poke, each poke costs a wake-up.
constexpr std::int64_t kServerTickPeriodNs = 20'000'000;
constexpr std::int64_t kPokePeriodNs = 30'000'000;
// How often what the server's ticks send back is read and dropped.
constexpr std::int64_t kDrainPeriodNs = 2'000'000'000;
// Once poked, the server sends the recorded copy of an event in a round trip.
constexpr std::int64_t kCatchUpNs = 50'000'000;
// The longest raw motion waits for the recorded events to catch up with it.
constexpr std::int64_t kMotionHoldNs = 50'000'000;
// The end of the data comes in a round trip too; it is waited for once per
// recording, and this long only on a server that does not answer, so it may
// allow for a busy machine.
constexpr std::int64_t kEndCatchUpNs = 200'000'000;
// How long a start waits for the server to enable the context, poking it this often.
constexpr std::int64_t kStartTimeoutNs = 5'000'000'000;
constexpr int kStartPokeMs = 2;

// Offsets in the 32-byte wire event (xEvent's keyButtonPointer layout).
constexpr std::size_t kTimeOffset = 4;
constexpr std::size_t kRootXOffset = 20;
constexpr std::size_t kRootYOffset = 22;
constexpr std::size_t kStateOffset = 28;
constexpr std::size_t kWireEventSize = 32;

template <typename T>
T ReadField(const unsigned char* wire, std::size_t offset) {
    T value{};
    std::memcpy(&value, wire + offset, sizeof value);
    return value;
}

// Whether `time` comes before `than` on the server's clock, which wraps.
bool Before(std::uint32_t time, std::uint32_t than) {
    return static_cast<std::int32_t>(time - than) < 0;
}

}  // namespace

RecordCapture::RecordCapture(ServerLink& link, EventLoop& loop)
    : link_(link), loop_(loop), flushTimer_(loop), holdTimer_(loop) {}

RecordCapture::~RecordCapture() {
    Stop();
    if (data_ != nullptr) {
        loop_.Unwatch(data_->Fd());
    }
}

std::uint32_t RecordCapture::Start(Sink sink, PointerMotion motion) {
    if (!link_.HasRecord()) {
        return kErrorNotSupported;
    }
    if (const std::uint32_t error = Error()) {
        return error;
    }
    if (motion == PointerMotion::Distances) {
        if (const std::uint32_t error = RawMotionSource::Open(raw_)) {
            return error;
        }
        if (const std::uint32_t error = loop_.Watch(raw_->Fd())) {
            raw_.reset();
            return error;
        }
    }
    if (data_ == nullptr) {
        data_ = DisplayConnection::Open();
        if (data_ == nullptr) {
            return kErrorDeviceNotConnected;
        }
        if (const std::uint32_t error = loop_.Watch(data_->Fd())) {
            data_.reset();
            return error;
        }
    }
    ErrorTrap trap;
    XRecordRange* range = XRecordAllocRange();
    if (range == nullptr) {
        return kErrorNotEnoughMemory;
    }
    range->device_events.first = KeyPress;
    // With the raw motion too: the pointer's moves are not recorded then, but
    // they place the motion among the keys and buttons (MotionMerge).
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(link_.Get(), 0, &clients, 1, &range, 1);
    XFree(range);
    XSync(link_.Get(), False);
    if (context_ == 0 || trap.ErrorCount(link_.Get()) > 0) {
        context_ = 0;
        CloseRawMotion();
        return kErrorGenFailure;
    }
    started_ = false;  // the start may come in while the request goes out
    startTime_.reset();
    ending_ = false;
    dataEnded_ = false;
    if (!XRecordEnableContextAsync(data_->Get(), context_, &RecordCapture::Intercept,
                                   reinterpret_cast<XPointer>(this))) {
        XRecordFreeContext(link_.Get(), context_);
        context_ = 0;
        CloseRawMotion();
        return kErrorGenFailure;
    }
    XFlush(data_->Get());
    // One for each capture: its ticks end with it.
    poke_ = OutputPoke::Open(kServerTickPeriodNs);
    if (poke_ == nullptr) {
        Stop();
        return kErrorDeviceNotConnected;
    }
    sink_ = std::move(sink);
    active_ = true;
    generation_ += 1;
    pending_.clear();
    interceptedAny_ = false;
    if (const std::uint32_t error =
            flushTimer_.FireEvery(poke_->ServerTicks() ? kDrainPeriodNs : kPokePeriodNs)) {
        // Without its pokes the capture would hear of the Pause key only by chance.
        Stop();
        return error;
    }
    AwaitStartOfData();
    return 0;
}

void RecordCapture::AwaitStartOfData() {
    // The server enables the context when it gets to the request, which may be
    // after input that other clients sent meanwhile: until it says so, what
    // the user types after the start would be missing from the recording.
    const std::int64_t giveUp = TickClock::NowNs() + kStartTimeoutNs;
    while (!data_->Lost()) {
        XRecordProcessReplies(data_->Get());
        if (started_) {
            return;
        }
        const std::int64_t left = giveUp - TickClock::NowNs();
        if (left <= 0) {
            return;  // a server this slow still records, only from later on
        }
        // The server holds a context's data back until it next sends
        // something to some client: a poke has it send the start.
        poke_->Poke();
        pollfd wait{data_->Fd(), POLLIN, 0};
        if (poll(&wait, 1, kStartPokeMs) < 0 && errno != EINTR) {
            return;
        }
    }
}

void RecordCapture::Stop() {
    if (context_ == 0) {
        return;
    }
    active_ = false;
    flushTimer_.Disarm();
    ErrorTrap trap;
    if (!ending_) {
        XRecordDisableContext(link_.Get(), context_);
    }
    XSync(link_.Get(), False);
    // The data connection answers this only after the end of the recorded data,
    // which Intercept drops: afterwards it is free for the next context. Without
    // the control connection that end may never come, nor from a server that
    // did not send it in time for CatchUpAndEnd, so the data connection is
    // dropped instead (which ends its context on the server) and opened anew
    // by the next Start.
    const bool endMissing = ending_ && !dataEnded_;
    if (data_ != nullptr && !data_->Lost() && !link_.Lost() && !endMissing) {
        XSync(data_->Get(), False);
    } else if (data_ != nullptr) {
        loop_.Unwatch(data_->Fd());
        data_.reset();
    }
    XRecordFreeContext(link_.Get(), context_);
    XFlush(link_.Get());
    context_ = 0;
    poke_.reset();
    CloseRawMotion();
}

void RecordCapture::CloseRawMotion() {
    if (raw_ != nullptr) {
        loop_.Unwatch(raw_->Fd());
        raw_.reset();
    }
    held_.clear();
    holdTimer_.Disarm();
}

void RecordCapture::Intercept(XPointer self, XRecordInterceptData* intercepted) {
    auto* capture = reinterpret_cast<RecordCapture*>(self);
    if (intercepted->category == XRecordStartOfData) {
        capture->started_ = true;
        capture->startTime_ = static_cast<std::uint32_t>(intercepted->server_time);
    } else if (intercepted->category == XRecordEndOfData) {
        capture->dataEnded_ = true;
    }
    if (capture->active_ && intercepted->category == XRecordFromServer &&
        intercepted->data_len * 4 >= kWireEventSize) {
        const unsigned char* wire = intercepted->data;
        CapturedInput input;
        input.type = wire[0] & 0x7F;
        input.detail = wire[1];
        input.time = ReadField<std::uint32_t>(wire, kTimeOffset);
        input.x = ReadField<std::int16_t>(wire, kRootXOffset);
        input.y = ReadField<std::int16_t>(wire, kRootYOffset);
        input.state = ReadField<std::uint16_t>(wire, kStateOffset);
        if (input.type >= KeyPress && input.type <= MotionNotify) {
            capture->pending_.push_back(input);
            capture->interceptedAny_ = true;
            capture->latestTime_ = input.time;
        }
    }
    XRecordFreeData(intercepted);
}

void RecordCapture::Dispatch(const EventLoop& readyLoop) {
    if (flushTimer_.Fd() >= 0 && readyLoop.WasReady(flushTimer_.Fd())) {
        flushTimer_.Consume();
        if (active_ && poke_->ServerTicks()) {
            poke_->Drain();
        } else if (active_) {
            poke_->Poke();
        }
    }
    const bool recorded = data_ != nullptr && !data_->Lost() && readyLoop.WasReady(data_->Fd());
    const bool moved = raw_ != nullptr && !raw_->Lost() && readyLoop.WasReady(raw_->Fd());
    const bool waited = holdTimer_.Fd() >= 0 && readyLoop.WasReady(holdTimer_.Fd());
    if (waited) {
        holdTimer_.Consume();
    }
    if (!recorded && !moved && !waited) {
        return;
    }
    if (data_ != nullptr && !data_->Lost()) {
        XRecordProcessReplies(data_->Get());
    }
    ReadRawMotion(false);
    Deliver(false);
}

void RecordCapture::ReadRawMotion(bool all) {
    if (!active_ || raw_ == nullptr || raw_->Lost()) {
        return;
    }
    std::vector<CapturedInput> read;
    if (all) {
        raw_->ReadAll(read);
    } else {
        raw_->Read(read);
    }
    const bool wasHolding = !held_.empty();
    const std::int64_t now = TickClock::NowNs();
    for (const CapturedInput& input : read) {
        if (!startTime_ || !Before(input.time, *startTime_)) {
            held_.push_back({input, now});
        }
    }
    if (!wasHolding && !held_.empty() && !Reached(held_.back().input.time)) {
        // Have the server send what it has recorded meanwhile.
        poke_->Poke();
    }
}

void RecordCapture::CatchUp(std::uint32_t time) {
    if (!active_ || data_ == nullptr || data_->Lost()) {
        return;
    }
    const std::int64_t giveUp = TickClock::NowNs() + kCatchUpNs;
    XRecordProcessReplies(data_->Get());
    if (!Reached(time)) {
        poke_->Poke();
    }
    while (!Reached(time) && !data_->Lost()) {
        const std::int64_t left = giveUp - TickClock::NowNs();
        if (left <= 0) {
            break;
        }
        pollfd wait{data_->Fd(), POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left / TickClock::kNsPerMs) + 1);
        XRecordProcessReplies(data_->Get());
    }
    ReadRawMotion(false);
    Deliver(false);
}

void RecordCapture::CatchUpAndEnd() {
    if (!active_ || ending_ || delivering_ || data_ == nullptr || data_->Lost() || link_.Lost()) {
        return;
    }
    // Disabled, the context sends what it holds and then the end of its data:
    // every event that the server processed before this request, none after.
    ErrorTrap trap;
    XRecordDisableContext(link_.Get(), context_);
    XFlush(link_.Get());
    ending_ = true;
    const std::int64_t giveUp = TickClock::NowNs() + kEndCatchUpNs;
    XRecordProcessReplies(data_->Get());
    while (!dataEnded_ && !data_->Lost()) {
        const std::int64_t left = giveUp - TickClock::NowNs();
        if (left <= 0) {
            break;
        }
        pollfd wait{data_->Fd(), POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left / TickClock::kNsPerMs) + 1) < 0 &&
            errno != EINTR) {
            break;  // what has come is handed on
        }
        XRecordProcessReplies(data_->Get());
    }
    if (!dataEnded_ && !data_->Lost()) {
        // Before the delivery, which may stop the capture (Pause, a cancel).
        link_.Abandon();
        data_->Abandon();
        poke_->Abandon();
        if (raw_ != nullptr) {
            raw_->Abandon();
        }
    }
    // The motion up to the end too: a server that has sent the end answers.
    ReadRawMotion(dataEnded_);
    Deliver(true);
}

bool RecordCapture::Reached(std::uint32_t time) const {
    // Server times wrap around; the later of two is the one less than half the range ahead.
    return interceptedAny_ && static_cast<std::int32_t>(latestTime_ - time) >= 0;
}

void RecordCapture::Deliver(bool last) {
    ReentryGuard guard(delivering_);
    if (raw_ != nullptr && guard.Entered()) {
        MergeMotion(pending_, held_,
                    {interceptedAny_ ? std::optional(latestTime_) : std::nullopt,
                     TickClock::NowNs(), kMotionHoldNs, last});
        if (held_.empty()) {
            holdTimer_.Disarm();
        } else {
            holdTimer_.FireAt(held_.front().arrivedNs + kMotionHoldNs);
        }
    }
    const std::uint64_t current = generation_;
    // By index: the sink may stop the capture, and a stopped capture adds nothing.
    for (std::size_t i = 0; i < pending_.size() && active_ && generation_ == current; ++i) {
        const CapturedInput input = pending_[i];
        sink_(input);
    }
    if (generation_ == current) {
        pending_.clear();
    }
}

}  // namespace olvane::x11
