#include "OptionsScanner.h"

#include <utility>

namespace olvane {
namespace {

using Traits = std::streambuf::traits_type;

bool IsWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool OptionsScanner::AtEnd() {
    return Traits::eq_int_type(in_.sgetc(), Traits::eof());
}

void OptionsScanner::SkipWhiteSpace() {
    while (IsWhiteSpace(in_.sgetc())) {
        in_.sbumpc();
    }
}

bool OptionsScanner::ReadNumber(std::uint32_t max, std::uint32_t& value) {
    SkipWhiteSpace();
    bool negative = false;
    if (in_.sgetc() == '+' || in_.sgetc() == '-') {
        negative = in_.sbumpc() == '-';
    }
    bool anyDigit = false;
    bool tooLarge = false;
    std::uint64_t magnitude = 0;
    // All digits are consumed even past the range, so the number ends where
    // its digits end; only then is it judged.
    while (IsDigit(in_.sgetc())) {
        const auto digit = static_cast<std::uint64_t>(in_.sbumpc() - '0');
        anyDigit = true;
        if (!tooLarge) {
            magnitude = magnitude * 10 + digit;
            tooLarge = magnitude > max;
        }
    }
    if (!anyDigit || tooLarge) {
        return false;
    }
    const std::uint64_t modulus = static_cast<std::uint64_t>(max) + 1;
    value = static_cast<std::uint32_t>(negative ? (modulus - magnitude) % modulus : magnitude);
    return true;
}

bool OptionsScanner::ReadBool(bool& value) {
    // Read as a number first, so "+2" or "-1" (which wraps far above 1) is a
    // number that is no bool, while "-0" and "+1" are the bools they spell.
    std::uint32_t number = 0;
    if (!ReadNumber(UINT32_MAX, number) || number > 1) {
        return false;
    }
    value = number == 1;
    return true;
}

bool OptionsScanner::ReadUint16(std::uint16_t& value) {
    std::uint32_t number = 0;
    if (!ReadNumber(UINT16_MAX, number)) {
        return false;
    }
    value = static_cast<std::uint16_t>(number);
    return true;
}

bool OptionsScanner::ReadUint32(std::uint32_t& value) {
    return ReadNumber(UINT32_MAX, value);
}

void OptionsScanner::SkipRestOfLine() {
    for (;;) {
        const auto c = in_.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof()) || c == '\n') {
            return;
        }
    }
}

bool OptionsScanner::ReadLine(std::string& line) {
    if (AtEnd()) {
        return false;
    }
    // Built apart, so a read that throws half-way leaves `line` as it was.
    std::string text;
    for (;;) {
        const auto c = in_.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            break;
        }
        if (c == '\n') {
            if (!text.empty() && text.back() == '\r') {
                text.pop_back();
            }
            break;
        }
        text.push_back(Traits::to_char_type(c));
    }
    line = std::move(text);
    return true;
}

}  // namespace olvane
