#pragma once
// One line on standard error that a running verb redraws in place (progress,
// a live count), shown only on a terminal and only when not asked to be quiet.

#include <chrono>
#include <string>
#include <string_view>

namespace olvane::cli {

class StatusLine {
public:
    // verb names the line ("olvane-cli: play: ...").
    StatusLine(std::string verb, bool quiet);
    ~StatusLine();  // ends the line, so the shell's prompt starts afresh
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;

    bool Shown() const { return shown_; }
    // Replaces what the line says.
    void Show(std::string_view text);
    // A message of its own line, above the status line, shown unless quiet
    // (on a terminal or not).
    void Notice(std::string_view text);

    // "1:05" for 65 s, "1:02:03" past an hour.
    static std::string Clock(std::chrono::milliseconds time);

private:
    void Write(const std::string& text);

    std::string verb_;
    bool quiet_;
    bool shown_;
    bool drawn_ = false;
};

}  // namespace olvane::cli
