#pragma once
// olvane-cli run as a person runs it: on a terminal of its own (a pseudo-
// terminal, so its status line appears) or with standard error in a file,
// standard output in a file, and standard input from a file or nothing.

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace olvane::cli::test {

struct CliSetup {
    std::vector<std::string> args;         // after the program's name
    std::string program;                   // empty: olvane-cli
    bool terminal = true;                  // stderr (and stdin) on a pseudo-terminal
    std::string stdinFile;                 // empty: /dev/null (or the terminal)
    std::string stdoutFile;                // empty: /dev/null
    std::vector<std::string> environment;  // NAME=value, on top of the test's own
};

// Only these arguments, on a terminal or with stderr in a file.
inline CliSetup Args(std::vector<std::string> args, bool terminal = true) {
    CliSetup setup;
    setup.args = std::move(args);
    setup.terminal = terminal;
    return setup;
}

class CliProcess {
public:
    explicit CliProcess(const CliSetup& setup);
    ~CliProcess();  // kills a process still running
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits (generously) until the terminal or stderr file shows text; false when
    // the process ended or the wait gave up first.
    bool WaitForOutput(const std::string& text, int giveUpMs = 10000);
    // The same for text that matches an ECMAScript pattern, for lines that
    // hold a clock.
    bool WaitForOutputMatching(const std::string& pattern, int giveUpMs = 10000);
    // The exit status as a shell reports it (128 + signal for a killed one); -1
    // when it had to be killed after giveUpMs.
    int Wait(int giveUpMs = 20000);
    void Signal(int signal) const;
    // Types into its terminal, as at the keyboard ("\x03" is Ctrl+C).
    void TypeOnTerminal(const std::string& bytes) const;
    // Everything it wrote to its terminal or stderr so far.
    std::string Output();

private:
    void Drain();
    bool WaitUntilShown(const std::function<bool(const std::string&)>& shown, int giveUpMs);

    pid_t pid_ = -1;
    int terminal_ = -1;  // the pseudo-terminal's master side
    std::string stderrFile_;
    std::string output_;
    int status_ = -1;
    bool reaped_ = false;
};

// The path of olvane-cli under test.
std::string CliPath();

}  // namespace olvane::cli::test
