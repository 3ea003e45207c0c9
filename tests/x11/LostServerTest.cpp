// The X server goes away during a recording, in a program that leaves SIGPIPE
// as the system has it (ending the process): the library's own writes to the
// dead connections must not end it, and the recording is written all the same.
// Each case runs in a fresh process on a server of its own.

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "OlvaneLib.h"
#include "TempFolder.h"
#include "support/LibraryLoop.h"
#include "support/PrivateXServer.h"
#include "support/TestClient.h"

namespace olvane::x11::test {
namespace {

int finishedCalls = 0;
void OnFinished() {
    finishedCalls += 1;
}

std::vector<std::uint32_t> KeysDownIn(const std::string& path) {
    OlvaneEventMsg* events = nullptr;
    int32_t count = 0;
    std::vector<std::uint32_t> keys;
    if (ReadMacroFile(path.c_str(), &events, &count) != 0) {
        return keys;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (events[i].message == 0x100) {
            keys.push_back(events[i].paramL & 0xFF);
        }
    }
    delete[] events;
    return keys;
}

// How the recording learns that its server has gone.
enum class Ending {
    ByItsLoop,    // from the dispatch that finds the connections closed
    EndSessions,  // the program ends it first, as it closes on the news
};

// What went wrong, or nothing.
std::string RecordUntilTheServerGoes(int serverSignal, Ending ending) {
    std::signal(SIGPIPE, SIG_DFL);
    PrivateXServer server;
    if (server.Name().empty()) {
        return "no server";
    }
    setenv("DISPLAY", server.Name().c_str(), 1);
    const olvane::test::TempFolder temp;
    const std::string path = temp.File("recorded.mac");
    LibraryLoop loop;
    {
        TestClient client(server.Name().c_str());
        if (RecordTo(path.c_str(), 0, OnFinished) != 0) {
            return "the recording did not start";
        }
        loop.RunUntil([] { return false; }, 400,
                      {{50, [&client] { client.Tap(XK_a); }},
                       {80, [&client] { client.Tap(XK_b); }},
                       {110, [&client] { client.Tap(XK_c); }}});
    }
    server.Kill(serverSignal);
    std::string faults;
    if (ending == Ending::EndSessions) {
        EndSessions();
    }
    if (!loop.RunUntil([] { return finishedCalls > 0; }, 5000)) {
        faults += "the recording did not end with its server\n";
    }
    loop.RunFor(50);
    if (finishedCalls > 1) {
        faults += "finished " + std::to_string(finishedCalls) + " times\n";
    }
    if (KeysDownIn(path) != std::vector<std::uint32_t>{'A', 'B', 'C'}) {
        faults += "the typed keys are not in the macro file\n";
    }
    std::remove(path.c_str());
    return faults;
}

void RecordAndExit(int serverSignal, Ending ending) {
    const std::string faults = RecordUntilTheServerGoes(serverSignal, ending);
    std::fputs(faults.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(faults.empty() ? 0 : 1);
}

TEST(LostServer, ARecordingIsWrittenAndNoSignalEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Ending ending : {Ending::ByItsLoop, Ending::EndSessions}) {
        SCOPED_TRACE(ending == Ending::ByItsLoop ? "ended by its loop" : "ended by EndSessions");
        for (const int serverSignal : {SIGTERM, SIGKILL}) {
            SCOPED_TRACE(serverSignal == SIGTERM ? "server shut down" : "server killed");
            EXPECT_EXIT(RecordAndExit(serverSignal, ending), testing::ExitedWithCode(0), "");
        }
    }
}

pid_t hungServer = -1;

// The frozen server holds on to this process's output, which the test reads to
// its end: it goes with the process.
void EndHungServerAndExit(int) {
    kill(hungServer, SIGKILL);
    _exit(4);
}

// The server stops answering (hung, or stopped) during a recording, and the
// program closes: EndSessions returns, with what the recording had by then
// written, instead of waiting for the server for ever. With Pause held just
// before, the recording ends by Pause on its way out.
void RecordUntilTheServerHangsAndExit(bool pauseHeld) {
    PrivateXServer server;
    if (server.Name().empty()) {
        std::_Exit(2);
    }
    hungServer = server.Pid();
    std::signal(SIGALRM, EndHungServerAndExit);
    alarm(30);  // a close that hangs ends the child, and the test fails
    setenv("DISPLAY", server.Name().c_str(), 1);
    const olvane::test::TempFolder temp;
    const std::string path = temp.File("recorded.mac");
    LibraryLoop loop;
    TestClient client(server.Name().c_str());
    if (RecordTo(path.c_str(), 0, OnFinished) != 0) {
        std::_Exit(3);
    }
    loop.RunUntil([] { return false; }, 300,
                  {{50, [&client] { client.Tap(XK_a); }}, {80, [&client] { client.Tap(XK_b); }}});
    if (pauseHeld) {
        client.Key(XK_Pause, true);
        client.Sync();
    }
    server.Freeze(true);
    EndSessions();
    const bool written = KeysDownIn(path) == std::vector<std::uint32_t>{'A', 'B'};
    const std::int32_t end = GetLastSessionEnd(OLVANE_SESSION_RECORDING);
    server.Kill(SIGKILL);
    const bool endedSo = end == (pauseHeld ? OLVANE_END_COMPLETED : OLVANE_END_ENDED);
    std::_Exit(finishedCalls == 1 && written && endedSo ? 0 : 1);
}

TEST(LostServer, EndSessionsOnAServerThatHangsReturnsAndWritesTheRecording) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool pauseHeld : {false, true}) {
        SCOPED_TRACE(pauseHeld ? "Pause held" : "keys typed");
        EXPECT_EXIT(RecordUntilTheServerHangsAndExit(pauseHeld), testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace olvane::x11::test
