#include "PrivateXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace olvane::x11::test {
namespace {

constexpr int kStartTimeoutMs = 20000;

}  // namespace

PrivateXServer::PrivateXServer(const std::vector<std::string>& lacking, const std::string& screen) {
    std::vector<std::string> args = {"Xvfb", "-displayfd",   "3",         "-screen",
                                     "0",    screen + "x24", "-nolisten", "tcp"};
    for (const char* extension : {"RECORD", "XTEST"}) {
        bool without = false;
        for (const std::string& name : lacking) {
            without = without || name == extension;
        }
        args.push_back(without ? "-extension" : "+extension");
        args.push_back(extension);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The writing end, as descriptor 3, is the one thing the server inherits.
        dup2(fds[1], 3);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&wait, 1, kStartTimeoutMs) == 1 && read(fds[0], &c, 1) == 1 &&
           c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        name_ = ":" + number;
    }
}

PrivateXServer::~PrivateXServer() {
    Kill(SIGTERM);
}

void PrivateXServer::Kill(int signal) {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGCONT);  // a frozen server would never handle the signal
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

void PrivateXServer::Freeze(bool frozen) {
    if (pid_ > 0) {
        kill(pid_, frozen ? SIGSTOP : SIGCONT);
    }
}

}  // namespace olvane::x11::test
