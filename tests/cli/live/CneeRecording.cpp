#include "CneeRecording.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "live/CatWindow.h"

namespace olvane::cli::test {
namespace {

constexpr const char* kStopKey = "F12";

// Whether the file holds a line of a device event yet.
bool HasEvent(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            return true;
        }
    }
    return false;
}

}  // namespace

CneeRecording::CneeRecording(const std::string& file) : file_(file) {
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);
        execlp("cnee", "cnee", "--record", "--keyboard", "--mouse", "--stop-key", kStopKey,
               "--out-file", file_.c_str(), "--err-file", "/dev/null", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int tap = 0; pid_ > 0 && tap < 200; ++tap) {
        if (HasEvent(file_)) {
            ready_ = true;
            return;
        }
        Xdotool("key Shift_L");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
        }
    }
}

CneeRecording::~CneeRecording() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool CneeRecording::Stop() {
    if (pid_ <= 0 || !Xdotool(std::string("key ") + kStopKey)) {
        return false;
    }
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace olvane::cli::test
