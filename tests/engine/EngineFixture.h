#pragma once
// The common ground of the session tests: a fresh fake system, an empty
// callback log and a folder of their own for macro files.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "CallbackLog.h"
#include "FakeSystem.h"
#include "Library.h"
#include "MacroFile.h"
#include "TempFolder.h"

// Found by argument lookup, so they live beside the C record itself.
inline bool operator==(const OlvaneEventMsg& a, const OlvaneEventMsg& b) {
    return a.message == b.message && a.paramL == b.paramL && a.paramH == b.paramH &&
           a.time == b.time && a.hwnd == b.hwnd;
}

inline void PrintTo(const OlvaneEventMsg& e, std::ostream* out) {
    *out << std::hex << "{message 0x" << e.message << ", paramL 0x" << e.paramL << ", paramH 0x"
         << e.paramH << ", time 0x" << e.time << ", hwnd 0x" << e.hwnd << "}" << std::dec;
}

namespace olvane::test {

using fake::InstallCall;
using fake::NextHookCall;
using fake::PlayedEvent;
using fake::RecordCall;

inline EVENTMSG Event(std::uint32_t message, std::uint32_t paramL = 0, std::uint32_t paramH = 0,
                      std::uint32_t time = 0, std::uint32_t hwnd = 0) {
    return EVENTMSG{message, paramL, paramH, time, hwnd};
}

// Playback options as the four stored settings give them.
inline OlvanePlaybackOptions Options(bool atRecordedSpeed, bool addToRecordedTime,
                                     std::uint32_t intervalMs, std::uint32_t repeatCount) {
    OlvanePlaybackOptions options{};
    options.atRecordedSpeed = atRecordedSpeed;
    options.addToRecordedTime = addToRecordedTime;
    options.intervalMs = intervalMs;
    options.repeatCount = repeatCount;
    return options;
}

// Key-downs of distinct keys, one at each time.
inline std::vector<EVENTMSG> KeysAt(const std::vector<std::uint32_t>& times) {
    std::vector<EVENTMSG> events;
    std::uint32_t n = 0;
    for (std::uint32_t time : times) {
        events.push_back(Event(kWmKeyDown, 0x41 + n, 0x1E + n, time, 0x500 + n));
        ++n;
    }
    return events;
}

inline std::vector<unsigned char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        system_.Reset();
        ResetCallbacks();
        // What the sessions of earlier tests left for the caller to ask about.
        Library().lastRecording = {};
        Library().lastRecordingEnd = OLVANE_END_COMPLETED;
        Library().lastPlaybackEnd = OLVANE_END_COMPLETED;
    }

    void TearDown() override {
        // A test that failed half-way must not leave its session to the next one.
        EndSessions();
        EXPECT_EQ(Library().activeRecording, nullptr);
        EXPECT_EQ(Library().activePlayback, nullptr);
        system_.Reset();
        ResetCallbacks();
    }

    std::string MacroPath(const std::string& name = "macro.mac") const {
        return folder_.File(name);
    }

    // Writes a macro file for a playback to read.
    std::string WriteMacro(const std::vector<EVENTMSG>& events,
                           const std::string& name = "macro.mac") const {
        const std::string path = MacroPath(name);
        EXPECT_EQ(WriteEventsToFile(path.c_str(), events.data(), events.size()), 0u);
        return path;
    }

    static std::vector<EVENTMSG> ReadMacro(const std::string& path) {
        std::vector<EVENTMSG> events;
        EXPECT_EQ(ReadEventsFromFile(path.c_str(), events), 0);
        return events;
    }

    fake::FakeSystem& system_ = fake::System();
    TempFolder folder_;
};

}  // namespace olvane::test
