// Startup figures of the program: the time from launch until its main window
// is mapped, and the resident memory of the idle program. Needs an X display
// (run it under tools/with-display). Usage: olvane_ui_startup_bench [RUNS]
#include <X11/Xlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MappedWindow.h"

extern char** environ;

namespace {

using olvane::bench::MappedWindowNamed;
using Clock = std::chrono::steady_clock;

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(olvane::bench::IgnoreXErrors);
    // A settings folder of its own, so that no hot key or last file interferes.
    char folder[] = "/tmp/olvane-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return 1;
    }
    setenv("XDG_CONFIG_HOME", folder, 1);

    std::vector<double> startupMs;
    long residentKiB = -1;
    for (int run = 0; run < runs; ++run) {
        char* arguments[] = {const_cast<char*>(OLVANE_PROGRAM), nullptr};
        pid_t pid = 0;
        const auto started = Clock::now();
        if (posix_spawn(&pid, OLVANE_PROGRAM, nullptr, nullptr, arguments, environ) != 0) {
            std::perror("posix_spawn");
            return 1;
        }
        bool mapped = false;
        while (!mapped && Clock::now() - started < std::chrono::seconds(10)) {
            XSync(display, False);
            mapped = MappedWindowNamed(display, DefaultRootWindow(display), "Olvane v2.0");
            if (!mapped) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        const auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - started);
        if (mapped) {
            startupMs.push_back(elapsed.count());
        }
        if (run == runs - 1) {
            // Idle: the window is up and nothing is asked of the program.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            residentKiB = ResidentKiB(pid);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    std::string remove = std::string("rm -rf ") + folder;
    if (std::system(remove.c_str()) != 0) {
        std::fprintf(stderr, "could not remove %s\n", folder);
    }

    if (startupMs.empty()) {
        std::fprintf(stderr, "the main window never appeared\n");
        return 1;
    }
    std::sort(startupMs.begin(), startupMs.end());
    std::printf(
        "launch to main window mapped: median %.1f ms, min %.1f ms, max %.1f ms (%zu runs)\n",
        startupMs[startupMs.size() / 2], startupMs.front(), startupMs.back(), startupMs.size());
    std::printf("idle resident memory: %.1f MB (%ld KiB)\n",
                static_cast<double>(residentKiB) / 1024.0, residentKiB);
    return 0;
}
