#pragma once

#include <cstdio>
#include <streambuf>

namespace olvane {

// A read-only stream buffer over an open C file, for readers written against
// std::streambuf. A read error of the file ends the stream like its end does.
class FileReadBuffer final : public std::streambuf {
public:
    explicit FileReadBuffer(std::FILE* file) : file_(file) {}

protected:
    int_type underflow() override {
        const std::size_t got = std::fread(buffer_, 1, sizeof(buffer_), file_);
        if (got == 0) {
            return traits_type::eof();
        }
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::FILE* file_;
    char buffer_[4096];
};

}  // namespace olvane
