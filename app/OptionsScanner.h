#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

namespace olvane {

// Reads the values of the Options file one by one from a byte stream. Numbers
// are taken apart by hand, byte by byte, so no locale can change what a digit,
// a sign or a blank is. Each reader returns false for a failed read and then
// leaves its out value alone; a stream that throws on a read error passes the
// exception on, again with the out value untouched.
class OptionsScanner {
public:
    explicit OptionsScanner(std::streambuf& in) : in_(in) {}

    // White space first, then an optional sign and decimal digits up to the
    // first other byte. At most `max`; a minus sign negates modulo max + 1.
    bool ReadNumber(std::uint32_t max, std::uint32_t& value);
    bool ReadBool(bool& value);
    bool ReadUint16(std::uint16_t& value);
    bool ReadUint32(std::uint32_t& value);
    // Drops everything up to and including the next LF.
    void SkipRestOfLine();
    // The bytes up to the next LF, without it and without a CR right before it;
    // false at the end of the stream.
    bool ReadLine(std::string& line);
    bool AtEnd();

private:
    void SkipWhiteSpace();
    std::streambuf& in_;
};

}  // namespace olvane
