#pragma once
// An X server of a test's own, for the tests that take the server away from a
// running session or that need a server without an extension: Xvfb with RECORD
// and XTEST (or without those named), which tells its display number through
// -displayfd.

#include <sys/types.h>

#include <string>
#include <vector>

namespace olvane::x11::test {

class PrivateXServer {
public:
    // Starts the server and waits until it takes connections; Name() stays
    // empty when it did not start. lacking: "RECORD", "XTEST", the extensions
    // it is started without; screen: the size of its one screen.
    explicit PrivateXServer(const std::vector<std::string>& lacking = {},
                            const std::string& screen = "1024x768");
    // Ends the server if it still runs.
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The display name, as ":5".
    const std::string& Name() const { return name_; }
    // Sends the server a signal (SIGTERM: it shuts down; SIGKILL: as in a
    // crash) and waits until it has gone.
    void Kill(int signal);
    // Stops the server where it is, as one that hangs, or lets it go on.
    void Freeze(bool frozen);
    // For a watchdog that has to end the server from a signal handler.
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace olvane::x11::test
