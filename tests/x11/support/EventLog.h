#pragma once
// A test window that covers the screen, takes the focus and logs the key,
// button and motion events it receives, with their server times.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace olvane::x11::test {

struct LoggedEvent {
    int type = 0;
    unsigned detail = 0;  // keycode or button
    int x = 0;            // root position
    int y = 0;
    std::uint32_t time = 0;
    std::string Describe() const;
};

class EventLog {
public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    int Fd() const { return ConnectionNumber(display_); }
    // Reads what has arrived.
    void Pump();
    // Reads every event that the server sent before it answered a round trip:
    // all that requests it has already handled caused.
    void Sync();
    const std::vector<LoggedEvent>& Events() const { return events_; }
    // Key and button events only, described one per entry.
    std::vector<std::string> KeysAndButtons() const;
    void Clear() { events_.clear(); }

private:
    Display* display_;
    Window window_;
    std::vector<LoggedEvent> events_;
};

}  // namespace olvane::x11::test
