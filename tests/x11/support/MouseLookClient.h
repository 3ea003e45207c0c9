#pragma once
// A client that reads the mouse as a game in mouse-look mode does: its window
// holds the pointer (a grab, confined to it), every core motion puts the
// pointer back to the window's middle, and the camera turns by XInput 2's raw
// motion, selected on the root window. It logs each raw motion's unaccelerated
// values and the button presses that its grab brings it.

#include <X11/Xlib.h>

#include <ostream>
#include <vector>

#include "MessageKinds.h"

namespace olvane::x11::test {

struct RawDistance {
    double dx = 0;
    double dy = 0;
    friend bool operator==(const RawDistance&, const RawDistance&) = default;
    friend void PrintTo(const RawDistance& distance, std::ostream* out) {
        *out << "(" << distance.dx << ", " << distance.dy << ")";
    }
};

// Motions as the raw distances that a raw reader sees of them.
inline std::vector<RawDistance> AsRaw(const std::vector<Motion>& motions) {
    std::vector<RawDistance> raw;
    for (const Motion& motion : motions) {
        raw.push_back({static_cast<double>(motion.dx), static_cast<double>(motion.dy)});
    }
    return raw;
}

class MouseLookClient {
public:
    MouseLookClient();
    ~MouseLookClient();
    MouseLookClient(const MouseLookClient&) = delete;
    MouseLookClient& operator=(const MouseLookClient&) = delete;

    // True when the window is up and the pointer grab took.
    bool Grab();
    int Fd() const { return ConnectionNumber(display_); }
    // Reads what has arrived, putting the pointer back after each core motion.
    void Pump();
    // Reads every event that the server sent before it answered a round trip.
    void Sync();
    const std::vector<RawDistance>& Raw() const { return raw_; }
    RawDistance RawSum() const;
    const std::vector<unsigned>& Presses() const { return presses_; }
    // Core motions, each of which it answered with a warp to the middle.
    int Recentred() const { return recentred_; }
    void Clear();

private:
    Display* display_;
    Window window_ = 0;
    int opcode_ = 0;
    int middleX_ = 0;
    int middleY_ = 0;
    std::vector<RawDistance> raw_;
    std::vector<unsigned> presses_;
    int recentred_ = 0;
};

}  // namespace olvane::x11::test
