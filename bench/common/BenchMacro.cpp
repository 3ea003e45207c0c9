#include "BenchMacro.h"

#include <cstdint>
#include <random>

namespace olvane::bench {

std::vector<OlvaneEventMsg> MakeMacro(int count, int maxGapMs, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> gap(0, maxGapMs);
    std::vector<OlvaneEventMsg> macro;
    std::uint32_t time = 100;
    bool shiftDown = false;
    for (int i = 0; i < count; ++i) {
        time += static_cast<std::uint32_t>(gap(random));
        if (i % 10 == 9) {
            shiftDown = !shiftDown;
            macro.push_back(OlvaneEventMsg{shiftDown ? 0x100u : 0x101u, 0x2A10, 1, time, 0});
        } else {
            macro.push_back(OlvaneEventMsg{0x200, static_cast<std::uint32_t>(100 + i % 800),
                                           static_cast<std::uint32_t>(100 + (i / 800) * 10), time,
                                           0});
        }
    }
    if (shiftDown) {
        macro.back() = OlvaneEventMsg{0x101, 0x2A10, 1, time, 0};
    }
    return macro;
}

std::vector<OlvaneEventMsg> TimingMacro() {
    return MakeMacro(2000, 50, 7);
}

}  // namespace olvane::bench
