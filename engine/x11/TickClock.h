#pragma once
// The layer's tick count (GetTickCount's role): CLOCK_MONOTONIC in whole
// milliseconds, truncated to 32 bits, which is the clock that Linux X servers
// stamp their events with. The server's clock is compared with ours when a
// connection opens; should it differ (a remote server), the tick count follows
// the server, so that recorded times and due ticks stay on one clock.

#include <cstdint>

namespace olvane::x11 {

class TickClock {
public:
    static std::int64_t NowNs();

    std::uint32_t TickAt(std::int64_t ns) const {
        return static_cast<std::uint32_t>(ns / kNsPerMs) + offset_;
    }
    std::uint32_t Now() const { return TickAt(NowNs()); }
    // The instant, on the monotonic clock, at which the tick count reaches `tick`:
    // a millisecond boundary, counted from the one before `nowNs`.
    std::int64_t InstantOfTick(std::uint32_t tick, std::int64_t nowNs) const {
        const auto delta = static_cast<std::int32_t>(tick - TickAt(nowNs));
        return nowNs - nowNs % kNsPerMs + std::int64_t{delta} * kNsPerMs;
    }

    // From one server timestamp taken between two readings of ours: keeps our
    // clock when the server's agrees with it, otherwise follows the server.
    void Calibrate(std::uint32_t serverTime, std::int64_t beforeNs, std::int64_t afterNs);
    std::uint32_t Offset() const { return offset_; }

    static constexpr std::int64_t kNsPerMs = 1'000'000;

private:
    std::uint32_t offset_ = 0;
};

}  // namespace olvane::x11
