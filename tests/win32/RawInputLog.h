#pragma once
// The mouse's raw input as a game in mouse-look mode reads it, for the tests
// of relative motion under Wine's desktop: a window of the test's own,
// registered for it whichever window has the foreground, logs each report's
// distance, extra information and buttons. And the pointer's acceleration
// turned off while a test runs, as games want it: Wine applies it to
// SendInput's relative moves (past 6 counts an axis they go twice as far, with
// its settings of 6, 10 and 1) and reports the accelerated distance as raw
// input too, where Windows reports the distance given.

#include <windows.h>

#include <vector>

#include "MessageKinds.h"

namespace olvane::test {

class RawInputLog {
public:
    RawInputLog();
    ~RawInputLog();
    RawInputLog(const RawInputLog&) = delete;
    RawInputLog& operator=(const RawInputLog&) = delete;

    bool Registered() const { return registered_; }
    // The reports that moved, in order, and the extra information of each.
    const std::vector<Motion>& Moves() const { return moves_; }
    const std::vector<ULONG>& Tags() const { return tags_; }
    // The button flags of the reports that had any.
    const std::vector<USHORT>& Buttons() const { return buttons_; }
    void Clear();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool registered_ = false;
    std::vector<Motion> moves_;
    std::vector<ULONG> tags_;
    std::vector<USHORT> buttons_;
};

class NoAcceleration {
public:
    NoAcceleration();
    ~NoAcceleration();
    NoAcceleration(const NoAcceleration&) = delete;
    NoAcceleration& operator=(const NoAcceleration&) = delete;
    bool Off() const { return kept_ && off_; }

private:
    int saved_[3] = {};
    bool kept_ = false;
    bool off_ = false;
};

}  // namespace olvane::test
