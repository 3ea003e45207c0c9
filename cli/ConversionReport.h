#pragma once
// What a conversion could not carry into its target format, counted by kind
// and named on stderr at the end: nothing is dropped silently.

#include <cstddef>
#include <map>
#include <string>

#include "PlayedInput.h"

namespace olvane::cli {

class ConversionReport {
public:
    // One more record (or line) of this kind that the target does not carry as it was.
    void Note(const std::string& what) { ++counts_[what]; }
    // One warning line per kind, naming the file written.
    void Print(const std::string& target) const;
    bool Empty() const { return counts_.empty(); }
    std::size_t Count(const std::string& what) const;

private:
    std::map<std::string, std::size_t> counts_;
};

// Notes what of a wheel record a format of whole X-button notches cannot carry.
void NoteWheel(const PlayedWheel& wheel, ConversionReport& report);

}  // namespace olvane::cli
