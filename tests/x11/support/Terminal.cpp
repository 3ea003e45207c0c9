#include "Terminal.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace olvane::x11::test {
namespace {

// How long a slow machine may take to bring the window up.
constexpr auto kStartLimit = std::chrono::seconds(15);

// Windows come and go while the tree is searched; a vanished one is no error.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

Terminal::Terminal() {
    path_ = folder_.File("typed.txt");
    const std::string title = "olvane-terminal-" + std::to_string(getpid());
    const std::string command = "exec cat > '" + path_ + "'";
    pid_ = fork();
    if (pid_ == 0) {
        execlp("xterm", "xterm", "-title", title.c_str(), "-geometry", "80x10+100+100", "-e", "sh",
               "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) {
        throw std::runtime_error("cannot start xterm");
    }
    const auto previous = XSetErrorHandler(IgnoreErrors);
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (window_ == 0 && std::chrono::steady_clock::now() < limit) {
        const Window found = client_.FindByName(title);
        if (found != 0 && client_.IsMapped(found)) {
            // Typed text goes to the window with the focus, whatever the pointer.
            XSetInputFocus(client_.Get(), found, RevertToParent, CurrentTime);
            client_.Sync();
            window_ = found;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    client_.Sync();
    XSetErrorHandler(previous);
}

Terminal::~Terminal() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(path_.c_str());
}

bool Terminal::Running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;  // ended and reaped: nothing left to end
    }
    return pid_ > 0;
}

std::string Terminal::Text() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace olvane::x11::test
