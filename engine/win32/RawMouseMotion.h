#pragma once
// What the raw mouse reports of WM_INPUT move the pointer by, as relative
// motion records in whole pixels. Pure: the screen's spans come in as values.
// A relative report (MOUSE_MOVE_RELATIVE) gives the device's own distance,
// before the pointer's speed and acceleration; an absolute one (a tablet, a
// remote desktop, input injected at positions: MOUSE_MOVE_ABSOLUTE) gives a
// position of 0 to 65535 across the primary screen, or across the virtual
// desktop with MOUSE_VIRTUAL_DESKTOP, which becomes the distance from that
// device's last report. Fractions of a pixel add up until they make one.

#include <windows.h>

#include <map>
#include <optional>
#include <utility>

#include "EventTranslation.h"
#include "MotionAccumulator.h"

namespace olvane::win32 {

class RawMouseMotion {
public:
    // The record of one report of `device`, stamped `time`; none for a report
    // that moves less than a pixel, or one this library played itself (its
    // extra information is kInjectedTag).
    std::optional<olvane::EVENTMSG> Take(HANDLE device, const RAWMOUSE& mouse, DWORD time,
                                         const VirtualDesk& primary, const VirtualDesk& desk);
    // A recording starts: no fraction and no device's last position left.
    void Reset();

private:
    struct AbsoluteDevice {
        AbsoluteAxis x;
        AbsoluteAxis y;
    };

    MotionAccumulator sum_;
    // By device and by the span its positions cross.
    std::map<std::pair<HANDLE, bool>, AbsoluteDevice> absolute_;
};

}  // namespace olvane::win32
