#pragma once
// The kernel may let a timer of a thread fire up to the thread's slack (50 us
// by default) late; a playback wants its millisecond boundaries exact. While
// tightened, the calling thread's slack is the least there is; Restore gives
// it back its own value.

namespace olvane {

class FineTimerSlack {
public:
    void Tighten();
    void Restore();

private:
    int saved_ = 0;
};

}  // namespace olvane
