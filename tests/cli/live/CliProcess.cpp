#include "CliProcess.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace olvane::cli::test {
namespace {

int OpenOr(const std::string& path, int flags, const char* fallback) {
    return open(path.empty() ? fallback : path.c_str(), flags | O_CLOEXEC, 0600);
}

[[noreturn]] void Exec(const CliSetup& setup) {
    for (const std::string& assignment : setup.environment) {
        putenv(const_cast<char*>(assignment.c_str()));
    }
    std::vector<char*> argv;
    std::string program = setup.program.empty() ? CliPath() : setup.program;
    argv.push_back(program.data());
    std::vector<std::string> args = setup.args;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

void Redirect(int fd, int to) {
    if (fd >= 0) {
        dup2(fd, to);
        close(fd);
    }
}

}  // namespace

std::string CliPath() {
    return OLVANE_CLI_PATH;
}

CliProcess::CliProcess(const CliSetup& setup) {
    const int out = OpenOr(setup.stdoutFile, O_WRONLY | O_CREAT | O_TRUNC, "/dev/null");
    const int in = setup.stdinFile.empty() && setup.terminal
                       ? -1
                       : OpenOr(setup.stdinFile, O_RDONLY, "/dev/null");
    int err = -1;
    if (!setup.terminal) {
        char pattern[] = "/tmp/olvane-cli-test-stderr-XXXXXX";
        err = mkstemp(pattern);
        stderrFile_ = pattern;
    }
    if (setup.terminal) {
        pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            Redirect(out, STDOUT_FILENO);
            Redirect(in, STDIN_FILENO);
            Exec(setup);
        }
        if (terminal_ >= 0) {
            fcntl(terminal_, F_SETFL, fcntl(terminal_, F_GETFL) | O_NONBLOCK);
        }
    } else {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            Redirect(out, STDOUT_FILENO);
            Redirect(in, STDIN_FILENO);
            Redirect(err, STDERR_FILENO);
            Exec(setup);
        }
    }
    for (int fd : {out, in, err}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

CliProcess::~CliProcess() {
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) {
        close(terminal_);
    }
    if (!stderrFile_.empty()) {
        std::remove(stderrFile_.c_str());
    }
}

void CliProcess::Drain() {
    if (terminal_ >= 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(terminal_, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            output_.append(buffer, static_cast<std::size_t>(got));
        }
    } else if (!stderrFile_.empty()) {
        std::ifstream in(stderrFile_, std::ios::binary);
        output_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
}

std::string CliProcess::Output() {
    Drain();
    return output_;
}

bool CliProcess::WaitForOutput(const std::string& text, int giveUpMs) {
    return WaitUntilShown(
        [&text](const std::string& output) { return output.find(text) != std::string::npos; },
        giveUpMs);
}

bool CliProcess::WaitForOutputMatching(const std::string& pattern, int giveUpMs) {
    const std::regex expression(pattern);
    return WaitUntilShown(
        [&expression](const std::string& output) { return std::regex_search(output, expression); },
        giveUpMs);
}

bool CliProcess::WaitUntilShown(const std::function<bool(const std::string&)>& shown,
                                int giveUpMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    while (std::chrono::steady_clock::now() < giveUp) {
        Drain();
        if (shown(output_)) {
            return true;
        }
        if (reaped_ || waitpid(pid_, &status_, WNOHANG) == pid_) {
            reaped_ = true;
            Drain();
            return shown(output_);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int CliProcess::Wait(int giveUpMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    while (!reaped_) {
        Drain();  // a full terminal would hold the process up
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            reaped_ = true;
            break;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            reaped_ = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Drain();
    if (WIFEXITED(status_)) {
        return WEXITSTATUS(status_);
    }
    return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

void CliProcess::Signal(int signal) const {
    kill(pid_, signal);
}

void CliProcess::TypeOnTerminal(const std::string& bytes) const {
    if (terminal_ >= 0) {
        [[maybe_unused]] const ssize_t written = write(terminal_, bytes.data(), bytes.size());
    }
}

}  // namespace olvane::cli::test
