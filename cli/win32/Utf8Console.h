#pragma once
// A console shows the bytes written to it in its output code page, which is
// the OEM one unless a program says otherwise; olvane-cli writes UTF-8.

#include <windows.h>

namespace olvane::cli {

// For the life of the object, the console of the process (if it has one) reads
// what is written to it as UTF-8; its own code page is given back at the end,
// for the shell and the other programs that share the console. Output into a
// file or a pipe keeps its UTF-8 bytes either way. Made before anything is
// written to standard output or error, which then keep each message whole
// (written in binary mode, and flushed after each).
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;  // 0: no console, or it was UTF-8 already
};

}  // namespace olvane::cli
