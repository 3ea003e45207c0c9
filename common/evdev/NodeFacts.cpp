#include "NodeFacts.h"

#include <linux/input.h>

#include <fstream>
#include <sstream>

namespace olvane::evdev {
namespace {

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

bool Test(const std::vector<bool>& bits, unsigned code) {
    return code < bits.size() && bits[code];
}

}  // namespace

std::vector<bool> ParseCapabilityBitmap(std::string_view text, std::size_t wordBits) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    std::vector<bool> bits(words.size() * wordBits, false);
    // The last word holds bits 0 to wordBits - 1.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[words.size() - 1 - i];
        std::size_t bit = i * wordBits;
        for (auto digit = word.rbegin(); digit != word.rend() && bit < (i + 1) * wordBits;
             ++digit) {
            const char c = *digit;
            const int value = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : 0;
            for (int j = 0; j < 4; ++j, ++bit) {
                bits[bit] = ((value >> j) & 1) != 0;
            }
        }
    }
    return bits;
}

NodeFacts ReadNodeFacts(const std::string& node, const std::string& sysfsClass) {
    const std::string device = sysfsClass + "/" + node + "/device/";
    NodeFacts facts;
    facts.name = FirstLine(device + "name");
    facts.phys = FirstLine(device + "phys");
    const std::vector<bool> keys = ParseCapabilityBitmap(FirstLine(device + "capabilities/key"));
    const std::vector<bool> rel = ParseCapabilityBitmap(FirstLine(device + "capabilities/rel"));
    const std::vector<bool> abs = ParseCapabilityBitmap(FirstLine(device + "capabilities/abs"));
    facts.kinds = KindsOf([&](unsigned type, unsigned code) {
        switch (type) {
            case EV_KEY:
                return Test(keys, code);
            case EV_REL:
                return Test(rel, code);
            case EV_ABS:
                return Test(abs, code);
            default:
                return false;
        }
    });
    return facts;
}

}  // namespace olvane::evdev
