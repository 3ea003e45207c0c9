#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace olvane::test {

// One list of everything the fakes were asked to do, in order, so a test can
// check the order of steps across views and services.
class CallLog {
public:
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
    bool Contains(const std::string& entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
    // Index of the first entry equal to entry, or -1.
    int IndexOf(const std::string& entry) const {
        const auto it = std::find(entries.begin(), entries.end(), entry);
        return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
    }
    std::vector<std::string> entries;
};

}  // namespace olvane::test
