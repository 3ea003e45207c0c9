#include "ConversionReport.h"

#include "Diagnostics.h"

namespace olvane::cli {

void ConversionReport::Print(const std::string& target) const {
    for (const auto& [what, count] : counts_) {
        Warn(target + ": " + std::to_string(count) + " x " + what);
    }
}

std::size_t ConversionReport::Count(const std::string& what) const {
    const auto found = counts_.find(what);
    return found == counts_.end() ? 0 : found->second;
}

void NoteWheel(const PlayedWheel& wheel, ConversionReport& report) {
    if (!wheel.wholeNotches) {
        report.Note(
            "wheel record of no whole number of notches (written as one notch forward, as played)");
    }
    if (wheel.capped) {
        report.Note("wheel record of more than 100 notches (written as 100, as played)");
    }
}

}  // namespace olvane::cli
