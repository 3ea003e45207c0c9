#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace olvane::win32 {

// The keys and buttons that played input holds down, so that none stays down
// when a playback ends or is cancelled halfway through a key press or a drag.
class PressedInputs {
public:
    // Notes what an input about to be played presses or releases.
    void Note(const INPUT& input);
    // The inputs that release everything still held, tagged as played input;
    // afterwards nothing counts as held.
    std::vector<INPUT> TakeReleases();
    bool Empty() const { return keys_.empty() && buttons_ == 0; }

private:
    struct Key {
        WORD virtualKey;
        WORD scan;
        bool extended;
        // A key played by scan code is that key whatever its code says.
        bool SameKeyAs(const Key& other) const {
            return extended == other.extended &&
                   (scan != 0 ? scan == other.scan
                              : other.scan == 0 && virtualKey == other.virtualKey);
        }
    };
    std::vector<Key> keys_;
    std::uint32_t buttons_ = 0;  // bit per button: left, right, middle, X1, X2
};

}  // namespace olvane::win32
