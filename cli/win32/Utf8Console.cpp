#include "Utf8Console.h"

#include <cstdio>
#include <initializer_list>

namespace olvane::cli {
namespace {

constexpr std::size_t kStreamBuffer = 64 * 1024;

}  // namespace

Utf8Console::Utf8Console() : previous_(GetConsoleOutputCP()) {
    if (previous_ == 0) {
        return;  // no console: files and pipes take the bytes as they are
    }
    // A console decodes each write by itself, and a run-time library writes an
    // unbuffered stream a byte at a time: a letter of several bytes would show
    // as as many wrong ones. With a buffer each message goes in one write
    // (every writer flushes after a message). Should a stream refuse one, it
    // still writes everything.
    for (std::FILE* stream : {stdout, stderr}) {
        std::setvbuf(stream, nullptr, _IOFBF, kStreamBuffer);
    }
    // A console that refuses UTF-8 keeps its code page: the same bytes are
    // written, only some letters show wrongly, which is no reason to stop.
    if (previous_ == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) {
        previous_ = 0;
    }
}

Utf8Console::~Utf8Console() {
    // Gone with the console, if it has closed meanwhile: nothing to give back.
    if (previous_ != 0) {
        SetConsoleOutputCP(previous_);
    }
}

}  // namespace olvane::cli
