#pragma once
// An editor window as simple as they come: an xterm running `cat > FILE`,
// focused, so that what is typed on the desktop ends up in the file line by line.

#include <sys/types.h>

#include <string>

namespace olvane::cli::test {

class CatWindow {
public:
    CatWindow();
    ~CatWindow();  // closes the window and removes the file
    CatWindow(const CatWindow&) = delete;
    CatWindow& operator=(const CatWindow&) = delete;

    // Whether the window came up and has the focus.
    bool Ready() const { return ready_; }
    // Gives it the focus again (after another window took it).
    bool Focus() const;
    // Its name on the desktop, which no other window has.
    const std::string& Title() const { return title_; }
    // What cat has written once `lines` whole lines have arrived, waiting
    // generously for them; what there is when they do not come.
    std::string Text(int lines = 1, int giveUpMs = 10000) const;

private:
    std::string title_;
    std::string file_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Runs xdotool with these arguments; true when it succeeded.
bool Xdotool(const std::string& arguments);

}  // namespace olvane::cli::test
