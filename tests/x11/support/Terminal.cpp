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

Terminal::Terminal() : display(XOpenDisplay(nullptr)) {
    if (display == nullptr) {
        throw std::runtime_error("no X display for the terminal");
    }
    char pattern[] = "/tmp/olvane-terminal-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) {
        throw std::runtime_error("no file for the terminal");
    }
    close(fd);
    path = pattern;
    const std::string title = "olvane-terminal-" + std::to_string(getpid());
    const std::string command = "exec cat > '" + path + "'";
    pid = fork();
    if (pid == 0) {
        execlp("xterm", "xterm", "-title", title.c_str(), "-geometry", "80x10+100+100", "-e", "sh",
               "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("cannot start xterm");
    }
    const auto previous = XSetErrorHandler(IgnoreErrors);
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (window == 0 && std::chrono::steady_clock::now() < limit) {
        const Window found = Find(DefaultRootWindow(display), title);
        XWindowAttributes attributes{};
        if (found != 0 && XGetWindowAttributes(display, found, &attributes) &&
            attributes.map_state == IsViewable) {
            // Typed text goes to the window with the focus, whatever the pointer.
            XSetInputFocus(display, found, RevertToParent, CurrentTime);
            XSync(display, False);
            window = found;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}

Terminal::~Terminal() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    std::remove(path.c_str());
}

bool Terminal::Running() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;  // ended and reaped: nothing left to end
    }
    return pid > 0;
}

std::string Terminal::Text() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Window Terminal::Find(Window under, const std::string& title) const {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name != nullptr) {
        const bool match = title == name;
        XFree(name);
        if (match) {
            return under;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        found = Find(children[i], title);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

}  // namespace olvane::x11::test
