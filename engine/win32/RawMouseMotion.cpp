#include "RawMouseMotion.h"

namespace olvane::win32 {
namespace {

// The normalised positions' range: 0 to 65535 across the span.
constexpr double kNormalisedMax = 65535;

}  // namespace

std::optional<olvane::EVENTMSG> RawMouseMotion::Take(HANDLE device, const RAWMOUSE& mouse,
                                                     DWORD time, const VirtualDesk& primary,
                                                     const VirtualDesk& desk) {
    if (mouse.ulExtraInformation == kInjectedTag) {
        return std::nullopt;  // played by a playback of ours, which a recording leaves out
    }
    Motion moved;
    if ((mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0) {
        const bool wholeDesk = (mouse.usFlags & MOUSE_VIRTUAL_DESKTOP) != 0;
        const VirtualDesk& span = wholeDesk ? desk : primary;
        auto found = absolute_.find({device, wholeDesk});
        if (found == absolute_.end()) {
            found = absolute_
                        .emplace(std::pair{device, wholeDesk},
                                 AbsoluteDevice{AbsoluteAxis(0, kNormalisedMax, span.width),
                                                AbsoluteAxis(0, kNormalisedMax, span.height)})
                        .first;
        }
        moved = sum_.Add(found->second.x.Moved(mouse.lLastX), found->second.y.Moved(mouse.lLastY));
    } else {
        moved = sum_.Add(mouse.lLastX, mouse.lLastY);
    }
    if (moved == Motion{}) {
        return std::nullopt;
    }
    return RelativeMotionRecord(moved, time);
}

void RawMouseMotion::Reset() {
    sum_.Reset();
    absolute_.clear();
}

}  // namespace olvane::win32
