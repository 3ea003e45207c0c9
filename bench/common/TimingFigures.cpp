#include "TimingFigures.h"

#include <algorithm>
#include <cmath>

namespace olvane::bench {

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

double GapsWithinOneMs(const std::vector<OlvaneEventMsg>& macro,
                       const std::vector<double>& seenMs) {
    const std::size_t count = macro.size();
    if (seenMs.size() != count || count < 2) {
        return -1;
    }
    std::size_t within = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const double played = seenMs[i] - seenMs[i - 1];
        const double recorded = static_cast<double>(macro[i].time - macro[i - 1].time);
        within += std::fabs(played - recorded) <= 1.0 ? 1 : 0;
    }
    return 100.0 * static_cast<double>(within) / static_cast<double>(count - 1);
}

void PrintGapFigures(std::FILE* out, const std::vector<OlvaneEventMsg>& macro,
                     const std::vector<double>& seenMs) {
    const std::size_t count = macro.size();
    std::fprintf(out, "   observer saw %zu events, %zu lost\n", seenMs.size(),
                 count - std::min(seenMs.size(), count));
    if (seenMs.size() != count || count < 2) {
        return;  // without every event the gaps cannot be paired up
    }
    std::vector<double> errors;
    for (std::size_t i = 1; i < count; ++i) {
        const double played = seenMs[i] - seenMs[i - 1];
        const double recorded = static_cast<double>(macro[i].time - macro[i - 1].time);
        errors.push_back(std::fabs(played - recorded));
    }
    std::fprintf(out, "   gaps within 1 ms of recorded: %.2f %% (target >= 99 %%)\n",
                 GapsWithinOneMs(macro, seenMs));
    std::fprintf(out, "   gap error: p99 %.2f ms, max %.2f ms\n", Percentile(errors, 0.99),
                 Percentile(errors, 1.0));
    const double recorded = static_cast<double>(macro.back().time - macro.front().time);
    const double played = seenMs.back() - seenMs.front();
    std::fprintf(out,
                 "   first to last event: %.0f ms played vs %.0f ms recorded: %+.3f %%"
                 " (target within 0.3 %%)\n",
                 played, recorded, 100.0 * (played - recorded) / recorded);
}

}  // namespace olvane::bench
