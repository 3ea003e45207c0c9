#include "LibraryBackend.h"

#include "OlvaneLib.h"

namespace olvane {

std::string LibraryBackend() {
    char text[2048] = {};
    // The code says whether a session could start; the name is there either way.
    OlvaneDescribeBackend(text, sizeof text);
    return DescriptionValue(text, "backend");
}

std::string DescriptionValue(std::string_view description, std::string_view key) {
    while (!description.empty()) {
        const std::size_t end = description.find('\n');
        const std::string_view line = description.substr(0, end);
        if (line.size() > key.size() + 1 && line.substr(0, key.size()) == key &&
            line.substr(key.size(), 2) == ": ") {
            return std::string(line.substr(key.size() + 2));
        }
        if (end == std::string_view::npos) {
            break;
        }
        description.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace olvane
