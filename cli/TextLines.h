#pragma once
// A text taken line by line, as an editor on either platform saves it: a line
// ends at "\n", and a "\r" before it is no part of the line.

#include <cstddef>
#include <string_view>

namespace olvane::cli {

class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line; false past the last one (a final "\n" starts none).
    bool Next(std::string_view& line) {
        if (start_ >= text_.size()) {
            return false;
        }
        std::size_t end = text_.find('\n', start_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        line = text_.substr(start_, end - start_);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start_ = end + 1;
        ++number_;
        return true;
    }
    // The 1-based number of the line Next gave last.
    std::size_t Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t start_ = 0;
    std::size_t number_ = 0;
};

}  // namespace olvane::cli
