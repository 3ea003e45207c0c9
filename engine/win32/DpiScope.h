#pragma once

#include <windows.h>

namespace olvane::win32 {

// Makes the calling thread per-monitor DPI aware while it lives, so that screen
// metrics and positions are real pixels on every monitor, whatever the program
// declared. Does nothing on systems before per-monitor awareness.
class DpiScope {
public:
    DpiScope();
    ~DpiScope();
    DpiScope(const DpiScope&) = delete;
    DpiScope& operator=(const DpiScope&) = delete;

private:
    DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

}  // namespace olvane::win32
