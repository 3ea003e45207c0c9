#include "LibraryDriver.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <fstream>

namespace olvane::evdev::test {
namespace {

bool finished = false;

}  // namespace

LibraryDriver::LibraryDriver() {
    const std::int32_t selected = OlvaneSelectBackend("evdev");
    EXPECT_EQ(selected, 0) << "the evdev backend could not be selected";
}

void LibraryDriver::OnFinished() {
    finished = true;
}

void LibraryDriver::Expect() {
    finished = false;
}

bool LibraryDriver::Finished() const {
    return finished;
}

bool LibraryDriver::RunUntilFinished(std::chrono::milliseconds limit,
                                     const std::function<void()>& between) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{OlvaneEventFd(), POLLIN, 0};
        poll(&wait, 1, 20);
        OlvaneDispatchEvents();
        if (between) {
            between();
        }
    }
    return finished;
}

void LibraryDriver::RunFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        pollfd wait{OlvaneEventFd(), POLLIN, 0};
        poll(&wait, 1, 10);
        OlvaneDispatchEvents();
    }
}

std::string LibraryDriver::Notes() {
    char text[4096] = {};
    GetLastSessionNotes(text, sizeof text);
    return text;
}

std::vector<OlvaneEventMsg> LibraryDriver::ReadMacro(const std::string& path) {
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    const std::int32_t result = ReadMacroFile(path.c_str(), &events, &count);
    EXPECT_EQ(result, 0) << path;
    std::vector<OlvaneEventMsg> read(events, events + (result == 0 ? count : 0));
    FreeMacroEvents(events);
    return read;
}

void LibraryDriver::WriteMacro(const std::string& path, const std::vector<OlvaneEventMsg>& events) {
    ASSERT_EQ(
        WriteMacroFile(path.c_str(), events.data(), static_cast<std::uint32_t>(events.size())), 0)
        << path;
}

std::optional<std::string> PlaybackDeviceNode() {
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/input")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("event", 0) != 0) {
            continue;
        }
        std::ifstream file(entry.path() / "device" / "name");
        std::string deviceName;
        std::getline(file, deviceName);
        if (deviceName == "Olvane playback" && std::filesystem::exists("/dev/input/" + name)) {
            return "/dev/input/" + name;
        }
    }
    return std::nullopt;
}

}  // namespace olvane::evdev::test
