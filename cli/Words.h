#pragma once
// The words of one line of a text format, with the columns that an error names:
// separated by blanks and tabs, a "#" at the start of a word ending the line.

#include <cstddef>
#include <optional>
#include <string_view>

namespace olvane::cli {

struct Word {
    std::string_view text;
    std::size_t column = 0;  // 1-based, in bytes
};

class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    // The next word; none at the end of the line or at a comment.
    std::optional<Word> Next() {
        while (position_ < line_.size() && IsBlank(line_[position_])) {
            ++position_;
        }
        if (position_ == line_.size() || line_[position_] == '#') {
            return std::nullopt;
        }
        const std::size_t start = position_;
        while (position_ < line_.size() && !IsBlank(line_[position_])) {
            ++position_;
        }
        return Word{line_.substr(start, position_ - start), start + 1};
    }
    // The word Next would give, without taking it.
    std::optional<Word> Peek() const {
        Words copy = *this;
        return copy.Next();
    }
    // Where a missing word would have started.
    std::size_t EndColumn() const {
        std::size_t end = line_.size();
        while (end > 0 && IsBlank(line_[end - 1])) {
            --end;
        }
        return end + 1;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

private:
    std::string_view line_;
    std::size_t position_ = 0;
};

}  // namespace olvane::cli
