#include "CatWindow.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace olvane::cli::test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool Xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

CatWindow::CatWindow() {
    static std::atomic<int> serial{0};
    title_ = "olvane-cat-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    file_ = "/tmp/" + title_ + ".txt";
    const std::string command = "cat > " + file_;
    pid_ = fork();
    if (pid_ == 0) {
        execlp("xterm", "xterm", "-T", title_.c_str(), "-geometry", "80x10+50+50", "-e", "sh", "-c",
               command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // --sync waits for the window to exist; activating it waits for the focus.
    ready_ = pid_ > 0 && Xdotool("search --sync --name " + title_) && Focus();
    if (ready_) {
        // cat has created its file once the shell runs it.
        for (int i = 0; i < 500 && access(file_.c_str(), F_OK) != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ready_ = access(file_.c_str(), F_OK) == 0;
    }
}

CatWindow::~CatWindow() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(file_.c_str());
}

bool CatWindow::Focus() const {
    // Activation asks the window manager; without one, the focus is set directly.
    return Xdotool("search --name " + title_ + " windowactivate --sync") ||
           Xdotool("search --name " + title_ + " windowfocus --sync");
}

std::string CatWindow::Text(int lines, int giveUpMs) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    std::string text = ReadFile(file_);
    while (std::count(text.begin(), text.end(), '\n') < lines &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        text = ReadFile(file_);
    }
    return text;
}

}  // namespace olvane::cli::test
