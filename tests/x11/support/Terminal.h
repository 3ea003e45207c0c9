#pragma once
// A terminal window running cat into a file, with the keyboard focus: what is
// typed into it arrives in the file a line at a time, as an editor would take it.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>

#include "TempFolder.h"
#include "TestClient.h"

namespace olvane::x11::test {

class Terminal {
public:
    // Starts the terminal and waits until its window is mapped and focused;
    // Ready() tells whether it got there.
    Terminal();
    // Ends the terminal it started.
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Ready() const { return window_ != 0; }
    // The lines that have reached the file so far.
    std::string Text() const;
    // Its window, to give it the focus again or look at it.
    Window Id() const { return window_; }
    // False once the terminal has ended (its window closed, say).
    bool Running();

private:
    TestClient client_;                // looks for the window and gives it the focus
    olvane::test::TempFolder folder_;  // what cat writes, gone with the terminal
    std::string path_;
    pid_t pid_ = -1;
    Window window_ = 0;
};

}  // namespace olvane::x11::test
