#include "MacroEdits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "ModifierState.h"

namespace olvane::cli {
namespace {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

Point PositionOf(const OlvaneEventMsg& event) {
    return {static_cast<std::int32_t>(event.paramL), static_cast<std::int32_t>(event.paramH)};
}

// A record that a move before it leads up to: a button or wheel acts where the
// pointer is, relative motion goes on from there.
bool FollowsAMove(std::uint32_t message) {
    switch (ClassOf(message)) {
        case InputClass::Button:
        case InputClass::Wheel:
        case InputClass::RelativeMotion:
            return true;
        case InputClass::Key:
        case InputClass::Pointer:
        case InputClass::NoInput:
            return false;
    }
    return false;
}

// Whether the record plays something: a key, a button, a wheel notch, a
// move to where the pointer is not yet, or motion by a distance.
struct KnownPointer {
    bool known = false;
    Point at;
};

bool Changes(const OlvaneEventMsg& event, KnownPointer& pointer) {
    switch (ClassOf(event.message)) {
        case InputClass::Key:
            return true;
        case InputClass::Pointer: {
            const Point at = PositionOf(event);
            const bool moved = !pointer.known || pointer.at != at;
            pointer = {true, at};
            return moved;
        }
        case InputClass::Button:
        case InputClass::Wheel:
            pointer = {true, PositionOf(event)};
            return true;
        case InputClass::RelativeMotion:
            if (MotionOf(event) == Motion{}) {
                return false;
            }
            pointer.known = false;
            return true;
        case InputClass::NoInput:
            return false;
    }
    return false;
}

// A value held to the signed 32 bits of a record's field; `held` counts those
// that had to be.
std::int32_t HeldTo32Bits(std::int64_t value, std::size_t& held) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int64_t kept = std::clamp(value, kMin, kMax);
    held += kept != value ? 1 : 0;
    return static_cast<std::int32_t>(kept);
}

}  // namespace

void DropMouse(Macro& events) {
    std::erase_if(events,
                  [](const OlvaneEventMsg& event) { return IsMouseMessage(event.message); });
}

void Trim(Macro& events) {
    KnownPointer pointer;
    std::size_t first = events.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (Changes(events[i], pointer)) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first == events.size()) {
        events.clear();
        return;
    }
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(last) + 1, events.end());
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(first));
    const std::uint32_t start = events.front().time;
    for (OlvaneEventMsg& event : events) {
        event.time -= start;
    }
}

std::size_t Simplify(Macro& events, double pixels) {
    // Moves that must stay: the last before each button, wheel or relative
    // motion, the first after relative motion, and the last.
    std::vector<bool> keep(events.size(), false);
    std::optional<std::size_t> lastMove;
    bool afterMotion = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].message == kWmMouseMove) {
            lastMove = i;
            keep[i] = afterMotion;
            afterMotion = false;
            continue;
        }
        if (FollowsAMove(events[i].message) && lastMove) {
            keep[*lastMove] = true;
        }
        afterMotion = afterMotion || ClassOf(events[i].message) == InputClass::RelativeMotion;
    }
    if (lastMove) {
        keep[*lastMove] = true;
    }
    std::optional<Point> kept;
    Macro result;
    result.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const OlvaneEventMsg& event = events[i];
        if (event.message == kWmMouseMove) {
            const Point at = PositionOf(event);
            if (!keep[i] && kept) {
                const double dx = static_cast<double>(at.x) - kept->x;
                const double dy = static_cast<double>(at.y) - kept->y;
                if (std::sqrt(dx * dx + dy * dy) < pixels) {
                    continue;
                }
            }
            kept = at;
        }
        result.push_back(event);
    }
    const std::size_t dropped = events.size() - result.size();
    events = std::move(result);
    return dropped;
}

std::size_t ToRelative(Macro& events) {
    std::size_t held = 0;
    std::optional<Point> pointer;
    Macro result;
    result.reserve(events.size());
    // The motion from where the pointer is to `to`, if it goes anywhere.
    const auto motionTo = [&](Point to, std::uint32_t time) {
        const std::int64_t dx = std::int64_t{to.x} - pointer->x;
        const std::int64_t dy = std::int64_t{to.y} - pointer->y;
        pointer = to;
        if (dx != 0 || dy != 0) {
            const std::int32_t x = HeldTo32Bits(dx, held);
            const std::int32_t y = HeldTo32Bits(dy, held);
            result.push_back(RelativeMotionRecord({x, y}, time));
        }
    };
    for (const OlvaneEventMsg& event : events) {
        switch (ClassOf(event.message)) {
            case InputClass::Pointer:
                if (!pointer) {
                    pointer = PositionOf(event);
                    result.push_back(event);
                } else {
                    motionTo(PositionOf(event), event.time);
                }
                continue;
            case InputClass::Button:
            case InputClass::Wheel:
                if (IsWherePointerIs(event)) {
                    break;
                }
                if (!pointer) {
                    pointer = PositionOf(event);
                    break;
                }
                motionTo(PositionOf(event), event.time);
                result.push_back(event);
                result.back().paramL = kWherePointerIs;
                result.back().paramH = kWherePointerIs;
                continue;
            case InputClass::RelativeMotion:
                if (pointer) {
                    const Motion motion = MotionOf(event);
                    pointer = Point{HeldTo32Bits(std::int64_t{pointer->x} + motion.dx, held),
                                    HeldTo32Bits(std::int64_t{pointer->y} + motion.dy, held)};
                }
                break;
            case InputClass::Key:
            case InputClass::NoInput:
                break;
        }
        result.push_back(event);
    }
    events = std::move(result);
    return held;
}

std::size_t ToAbsolute(Macro& events, std::int32_t x, std::int32_t y) {
    std::size_t held = 0;
    Point pointer{x, y};
    for (OlvaneEventMsg& event : events) {
        switch (ClassOf(event.message)) {
            case InputClass::Pointer:
                pointer = PositionOf(event);
                break;
            case InputClass::Button:
            case InputClass::Wheel:
                if (IsWherePointerIs(event)) {
                    event.paramL = static_cast<std::uint32_t>(pointer.x);
                    event.paramH = static_cast<std::uint32_t>(pointer.y);
                } else {
                    pointer = PositionOf(event);
                }
                break;
            case InputClass::RelativeMotion: {
                const Motion motion = MotionOf(event);
                pointer = Point{HeldTo32Bits(std::int64_t{pointer.x} + motion.dx, held),
                                HeldTo32Bits(std::int64_t{pointer.y} + motion.dy, held)};
                event = OlvaneEventMsg{kWmMouseMove, static_cast<std::uint32_t>(pointer.x),
                                       static_cast<std::uint32_t>(pointer.y), event.time, 0};
                break;
            }
            case InputClass::Key:
            case InputClass::NoInput:
                break;
        }
    }
    return held;
}

std::size_t Offset(Macro& events, std::int64_t dx, std::int64_t dy) {
    std::size_t held = 0;
    auto moved = [&](std::uint32_t field, std::int64_t by) {
        return static_cast<std::uint32_t>(
            HeldTo32Bits(std::int64_t{static_cast<std::int32_t>(field)} + by, held));
    };
    for (OlvaneEventMsg& event : events) {
        if (IsPositionedMessage(event.message) && !IsWherePointerIs(event)) {
            event.paramL = moved(event.paramL, dx);
            event.paramH = moved(event.paramH, dy);
        }
    }
    return held;
}

void ChangeSpeed(Macro& events, double factor) {
    std::int64_t elapsed = 0;
    std::uint32_t previous = 0;
    for (OlvaneEventMsg& event : events) {
        elapsed += static_cast<std::int32_t>(event.time - previous);
        previous = event.time;
        event.time = static_cast<std::uint32_t>(
            static_cast<std::int64_t>(std::llround(static_cast<double>(elapsed) / factor)));
    }
}

void Append(Macro& events, const Macro& next) {
    const std::uint32_t end = events.empty() ? 0 : events.back().time;
    events.reserve(events.size() + next.size());
    for (OlvaneEventMsg event : next) {
        event.time += end;
        events.push_back(event);
    }
}

}  // namespace olvane::cli
