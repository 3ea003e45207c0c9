#pragma once
// The pointer's motion as the devices report it, for a recording that takes it
// as distances: XInput 2's raw motion of every master pointer, selected on the
// root window of a connection of its own. Raw events carry the device's own
// distances before acceleration, also while the pointer stands at an edge of
// the screen, and (from XInput 2.1 on, which the connection announces) reach
// every client that selects them whichever client holds the pointer: a game's
// grab takes none of them away.
//
// Axes 0 and 1 of the device that moved are the x and y axes. A relative axis
// gives distances; an absolute one (a tablet, the pointer of a virtual
// machine) positions, which become the distance from the device's last
// reading across the root window. Fractions of a pixel add up until they
// make one (MotionAccumulator).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "MotionAccumulator.h"
#include "keys/CapturedInput.h"
#include "xlib/DisplayConnection.h"

namespace olvane::x11 {

class RawMotionSource {
public:
    // 0 and the source, or the result code why not: kErrorDeviceNotConnected
    // without a server, kRelativeMotionUnavailable where the server lacks
    // XInput 2.1.
    static std::uint32_t Open(std::unique_ptr<RawMotionSource>& source);

    int Fd() const { return connection_->Fd(); }
    bool Lost() const { return connection_->Lost(); }
    void Abandon() { connection_->Abandon(); }

    // Appends a CapturedInput of type kRawMotion for each raw motion of the
    // pointer read so far, with the whole pixels it makes up (0, 0 while they
    // are less than one); never waits.
    void Read(std::vector<CapturedInput>& out);
    // The same after a round trip: everything the server did before now.
    void ReadAll(std::vector<CapturedInput>& out);

private:
    // How the x and y axes of one device report; none for a relative axis.
    struct DeviceAxes {
        std::optional<AbsoluteAxis> x;
        std::optional<AbsoluteAxis> y;
    };

    RawMotionSource(std::unique_ptr<DisplayConnection> connection, int opcode);
    DeviceAxes& AxesOf(int device);

    std::unique_ptr<DisplayConnection> connection_;
    int opcode_;
    MotionAccumulator sum_;
    std::map<int, DeviceAxes> devices_;  // by the id of the device that moved
};

}  // namespace olvane::x11
