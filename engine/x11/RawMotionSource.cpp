#include "RawMotionSource.h"

#include <X11/extensions/XInput2.h>

#include "ErrorCodes.h"
#include "keys/RawValuators.h"
#include "xlib/ErrorTrap.h"

namespace olvane::x11 {
namespace {

// Raw events reach a client whatever grab another holds only from this version
// on; before it a game's pointer grab would take all of them.
constexpr int kWantedMinor = 2;
constexpr int kLeastMinor = 1;

}  // namespace

std::uint32_t RawMotionSource::Open(std::unique_ptr<RawMotionSource>& source) {
    std::unique_ptr<DisplayConnection> connection = DisplayConnection::Open();
    if (connection == nullptr) {
        return kErrorDeviceNotConnected;
    }
    Display* display = connection->Get();
    ErrorTrap trap;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) {
        return static_cast<std::uint32_t>(kRelativeMotionUnavailable);
    }
    int major = 2;
    int minor = kWantedMinor;
    if (XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < kLeastMinor) ||
        major < 2) {
        return static_cast<std::uint32_t>(kRelativeMotionUnavailable);
    }
    unsigned char motion[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(motion, XI_RawMotion);
    // A device that comes, goes or changes its axes may change how it reports.
    unsigned char devices[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(devices, XI_HierarchyChanged);
    XISetMask(devices, XI_DeviceChanged);
    XIEventMask masks[] = {
        {XIAllMasterDevices, sizeof motion, motion},
        {XIAllDevices, sizeof devices, devices},
    };
    XISelectEvents(display, connection->Root(), masks, 2);
    XSync(display, False);
    if (connection->Lost()) {
        return kErrorDeviceNotConnected;
    }
    if (trap.ErrorCount(display) > 0) {
        return kErrorGenFailure;
    }
    source.reset(new RawMotionSource(std::move(connection), opcode));
    return 0;
}

RawMotionSource::RawMotionSource(std::unique_ptr<DisplayConnection> connection, int opcode)
    : connection_(std::move(connection)), opcode_(opcode) {}

void RawMotionSource::ReadAll(std::vector<CapturedInput>& out) {
    XSync(connection_->Get(), False);
    Read(out);
}

void RawMotionSource::Read(std::vector<CapturedInput>& out) {
    Display* display = connection_->Get();
    while (!connection_->Lost() && XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != opcode_ ||
            !XGetEventData(display, &cookie)) {
            continue;
        }
        if (cookie.evtype == XI_RawMotion) {
            const auto& raw = *static_cast<const XIRawEvent*>(cookie.data);
            const AxisValues values = XAndYOf(raw.valuators, raw.raw_values);
            if (values.x || values.y) {
                // Servers before the fix of the source's id report 0: the
                // master then stands for the device that moved.
                DeviceAxes& axes =
                    AxesOf(raw.sourceid > XIAllMasterDevices ? raw.sourceid : raw.deviceid);
                const auto distance = [](const std::optional<double>& value,
                                         std::optional<AbsoluteAxis>& absolute) {
                    if (!value) {
                        return 0.0;
                    }
                    return absolute ? absolute->Moved(*value) : *value;
                };
                const Motion moved =
                    sum_.Add(distance(values.x, axes.x), distance(values.y, axes.y));
                // Less than a pixel too: it stands in its move's place (MotionMerge).
                out.push_back(CapturedInput{kRawMotion, 0, static_cast<std::uint32_t>(raw.time),
                                            moved.dx, moved.dy, 0});
            }
        } else if (cookie.evtype == XI_HierarchyChanged ||
                   (cookie.evtype == XI_DeviceChanged &&
                    static_cast<const XIDeviceChangedEvent*>(cookie.data)->reason ==
                        XIDeviceChange)) {
            devices_.clear();
        }
        XFreeEventData(display, &cookie);
    }
}

RawMotionSource::DeviceAxes& RawMotionSource::AxesOf(int device) {
    const auto known = devices_.find(device);
    if (known != devices_.end()) {
        return known->second;
    }
    DeviceAxes axes;
    Display* display = connection_->Get();
    ErrorTrap trap;  // a device that has gone meanwhile is asked in vain
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display, device, &count);
    for (int i = 0; info != nullptr && i < count; ++i) {
        for (int c = 0; c < info[i].num_classes; ++c) {
            if (info[i].classes[c]->type != XIValuatorClass) {
                continue;
            }
            const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(info[i].classes[c]);
            if (valuator->mode != XIModeAbsolute || valuator->number > 1) {
                continue;
            }
            const int screen = DefaultScreen(display);
            if (valuator->number == 0) {
                axes.x.emplace(valuator->min, valuator->max, DisplayWidth(display, screen));
            } else {
                axes.y.emplace(valuator->min, valuator->max, DisplayHeight(display, screen));
            }
        }
    }
    if (info != nullptr) {
        XIFreeDeviceInfo(info);
    }
    return devices_.emplace(device, std::move(axes)).first->second;
}

}  // namespace olvane::x11
