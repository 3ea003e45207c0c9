// The device layer against a real kernel: every device of the kinds asked
// for is read without a grab, with the kernel's own times; devices plugged in
// later join, devices that go are reported with what they held, a reader that
// fell behind is brought back to the devices' state, the process's own
// playback device is passed over, and a node that may not be read is named
// with the reason and the fix until it may.

#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DeviceSet.h"
#include "EventReader.h"
#include "KernelTest.h"
#include "PersonDevice.h"
#include "PlaybackDeviceMark.h"
#include "UserIdentity.h"

namespace olvane::evdev {
namespace {

using namespace std::chrono_literals;
using test::DeviceCapabilities;
using test::EventReader;
using test::InputEvent;
using test::PersonDevice;

struct Seen {
    std::string node;
    input_event event;
};

// Keeps what the set reports, and the keys each node holds by its events.
class Recorder final : public DeviceSink {
public:
    void OnEvent(const InputDevice& device, const input_event& event) override {
        events.push_back({device.Node(), event});
        if (event.type == EV_KEY && event.code < KEY_CNT) {
            held[device.Node()][event.code] = event.value != 0;
        }
    }
    void OnAdded(const InputDevice& device) override { added.push_back(device.Node()); }
    void OnRemoved(const InputDevice& device) override {
        removed.push_back(device.Node());
        removedHeldShift = device.KeyDown(KEY_LEFTSHIFT);
    }

    std::vector<InputEvent> KeysOf(const std::string& node) const {
        std::vector<InputEvent> keys;
        for (const Seen& seen : events) {
            if (seen.node == node && seen.event.type == EV_KEY) {
                keys.push_back({seen.event.type, seen.event.code, seen.event.value});
            }
        }
        return keys;
    }

    std::vector<Seen> events;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::map<std::string, std::bitset<KEY_CNT>> held;
    bool removedHeldShift = false;
};

// Dispatches as an event loop would until `done`, or for at most `limit`.
bool DispatchUntil(DeviceSet& set, DeviceSink& sink, const std::function<bool()>& done,
                   std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pollfd wait{set.Fd(), POLLIN, 0};
        poll(&wait, 1, 50);
        set.Dispatch(sink);
    }
    return true;
}

bool Holds(const DeviceSet& set, const std::string& node) {
    return std::any_of(set.Devices().begin(), set.Devices().end(),
                       [&](const auto& device) { return device->Node() == node; });
}

class DeviceSetTest : public test::KernelTest {};

TEST_F(DeviceSetTest, ReadsAKeyboardWithTheKernelsOwnTimes) {
    PersonDevice person(DeviceCapabilities::Keyboard());
    DeviceSet set(DeviceKinds::All());
    ASSERT_EQ(set.Error(), 0);
    ASSERT_TRUE(Holds(set, person.EventNode()));
    EventReader reader(person.EventNode());

    person.Type("ab");
    Recorder recorder;
    ASSERT_TRUE(DispatchUntil(set, recorder,
                              [&] { return recorder.KeysOf(person.EventNode()).size() == 4; }));
    const std::vector<InputEvent> typed = {
        {EV_KEY, KEY_A, 1}, {EV_KEY, KEY_A, 0}, {EV_KEY, KEY_B, 1}, {EV_KEY, KEY_B, 0}};
    EXPECT_EQ(recorder.KeysOf(person.EventNode()), typed);
    // The same stamps as any other reader's: the kernel's, on CLOCK_MONOTONIC.
    const auto stamped = reader.Read(4, 2000ms);
    ASSERT_EQ(stamped.size(), 4u);
    std::size_t key = 0;
    for (const Seen& seen : recorder.events) {
        if (seen.event.type != EV_KEY) {
            continue;
        }
        const auto time = std::chrono::seconds(seen.event.input_event_sec) +
                          std::chrono::microseconds(seen.event.input_event_usec);
        EXPECT_EQ(time, stamped[key].time) << "key event " << key;
        ++key;
    }
}

TEST_F(DeviceSetTest, OpensOnlyTheKindsAskedFor) {
    PersonDevice keyboard(DeviceCapabilities::Keyboard());
    PersonDevice mouse(DeviceCapabilities::Mouse());
    DeviceSet keyboards(DeviceKinds::Keyboards());
    EXPECT_TRUE(Holds(keyboards, keyboard.EventNode()));
    EXPECT_FALSE(Holds(keyboards, mouse.EventNode()));
    DeviceSet all(DeviceKinds::All());
    EXPECT_TRUE(Holds(all, keyboard.EventNode()));
    EXPECT_TRUE(Holds(all, mouse.EventNode()));
}

TEST_F(DeviceSetTest, PassesOverThisProcesssPlaybackDeviceOnly) {
    DeviceCapabilities ours = DeviceCapabilities::Keyboard();
    ours.phys = OwnPlaybackPhys();
    DeviceCapabilities anothers = DeviceCapabilities::Keyboard();
    anothers.phys = "olvane-playback/1";
    PersonDevice before(ours);
    DeviceSet set(DeviceKinds::All());
    EXPECT_FALSE(Holds(set, before.EventNode()));

    PersonDevice later(ours);
    PersonDevice other(anothers);
    Recorder recorder;
    ASSERT_TRUE(DispatchUntil(set, recorder, [&] { return Holds(set, other.EventNode()); }));
    set.Dispatch(recorder);
    EXPECT_FALSE(Holds(set, later.EventNode()));
    EXPECT_EQ(recorder.added, std::vector<std::string>{other.EventNode()});
}

TEST_F(DeviceSetTest, ADevicePluggedInLaterJoins) {
    DeviceSet set(DeviceKinds::All());
    Recorder recorder;
    PersonDevice person(DeviceCapabilities::Keyboard());
    ASSERT_TRUE(DispatchUntil(set, recorder, [&] { return !recorder.added.empty(); }));
    EXPECT_EQ(recorder.added, std::vector<std::string>{person.EventNode()});
    person.Tap(KEY_Q);
    ASSERT_TRUE(DispatchUntil(set, recorder,
                              [&] { return recorder.KeysOf(person.EventNode()).size() == 2; }));
    EXPECT_EQ(recorder.KeysOf(person.EventNode()),
              (std::vector<InputEvent>{{EV_KEY, KEY_Q, 1}, {EV_KEY, KEY_Q, 0}}));
}

TEST_F(DeviceSetTest, ADeviceThatGoesIsReportedWithWhatItHeld) {
    auto person = std::make_unique<PersonDevice>(DeviceCapabilities::Keyboard());
    const std::string node = person->EventNode();
    DeviceSet set(DeviceKinds::All());
    Recorder recorder;
    person->Key(KEY_LEFTSHIFT, 1);
    ASSERT_TRUE(DispatchUntil(set, recorder, [&] { return recorder.held[node][KEY_LEFTSHIFT]; }));
    EXPECT_TRUE(set.AnyKeyDownNow());

    person.reset();
    ASSERT_TRUE(DispatchUntil(set, recorder, [&] { return !recorder.removed.empty(); }));
    EXPECT_EQ(recorder.removed, std::vector<std::string>{node});
    EXPECT_TRUE(recorder.removedHeldShift);
    EXPECT_FALSE(Holds(set, node));
    EXPECT_FALSE(set.AnyKeyDownNow());
}

TEST_F(DeviceSetTest, AReaderThatFellBehindIsBroughtBackToTheDevicesState) {
    PersonDevice person(DeviceCapabilities::Keyboard());
    const std::string node = person.EventNode();
    DeviceSet set(DeviceKinds::All());
    Recorder recorder;
    person.Key(KEY_A, 1);
    ASSERT_TRUE(DispatchUntil(set, recorder, [&] { return recorder.held[node][KEY_A]; }));

    // A's release is followed by far more than the kernel keeps for a reader,
    // so the release itself is dropped from what the set could read.
    person.Key(KEY_A, 0);
    constexpr int kTaps = 3000;
    for (int i = 0; i < kTaps; ++i) {
        person.Tap(KEY_B);
    }
    std::size_t count = 0;
    DispatchUntil(
        set, recorder,
        [&] {
            const std::size_t now = recorder.events.size();
            const bool quiet = now == count;
            count = now;
            return quiet && !recorder.held[node][KEY_A];
        },
        5s);
    EXPECT_LT(recorder.KeysOf(node).size(), 2u * kTaps) << "nothing was dropped";
    EXPECT_FALSE(recorder.held[node][KEY_A]) << "A still reads as held";
    EXPECT_FALSE(recorder.held[node][KEY_B]);
}

TEST_F(DeviceSetTest, HeldKeysAreAskedOfTheKernel) {
    PersonDevice mouse(DeviceCapabilities::Mouse());
    DeviceSet set(DeviceKinds::All());
    EXPECT_FALSE(set.AnyKeyDownNow());
    mouse.Key(BTN_RIGHT, 1);
    EXPECT_TRUE(set.AnyKeyDownNow());  // nothing dispatched: asked afresh
    mouse.Key(BTN_RIGHT, 0);
    EXPECT_FALSE(set.AnyKeyDownNow());
}

// The parts run as nobody: the set's own view of a node it may not read.
class DeviceSetPermissionTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        if (getuid() != 0) {
            GTEST_SKIP() << "needs root, to take on other users";
        }
        input_ = test::GroupId("input");
        if (input_ == static_cast<gid_t>(-1)) {
            GTEST_SKIP() << "this system has no input group";
        }
    }
    gid_t input_ = 0;
};

TEST_F(DeviceSetPermissionTest, ANodeThatMayNotBeReadIsNamedWithTheFix) {
    PersonDevice person(DeviceCapabilities::Keyboard());
    ASSERT_EQ(chown(person.EventNode().c_str(), 0, input_), 0);
    ASSERT_EQ(chmod(person.EventNode().c_str(), 0660), 0);
    const std::string expected = "cannot read " + person.EventNode() + " (\"" + person.Name() +
                                 "\"): Permission denied; add yourself to the input group, "
                                 "then log in again";
    const int outsider = test::RunAs({65534, 65534, {}}, [&] {
        DeviceSet set(DeviceKinds::All());
        for (const DeviceProblem& problem : set.Problems()) {
            if (problem.node == person.EventNode()) {
                std::printf("%s\n", problem.Text().c_str());
                return problem.Text() == expected && !Holds(set, person.EventNode()) ? 0 : 1;
            }
        }
        return 2;
    });
    EXPECT_EQ(outsider, 0) << "1: another text, 2: no problem named";
    const int member = test::RunAs({65534, 65534, {input_}}, [&] {
        DeviceSet set(DeviceKinds::All());
        return Holds(set, person.EventNode()) && set.Problems().empty() ? 0 : 1;
    });
    EXPECT_EQ(member, 0);
}

TEST_F(DeviceSetPermissionTest, ANodeGivenToTheGroupLaterJoins) {
    // As without udev, the kernel makes the node for root alone; the group
    // gets it a moment later, as udev's rules give it.
    PersonDevice person(DeviceCapabilities::Keyboard());
    ASSERT_EQ(chown(person.EventNode().c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(person.EventNode().c_str(), 0600), 0);
    int refused[2];
    ASSERT_EQ(pipe(refused), 0);
    std::thread udev([&] {
        char byte = 0;
        if (read(refused[0], &byte, 1) == 1) {
            chown(person.EventNode().c_str(), 0, input_);
            chmod(person.EventNode().c_str(), 0660);
        }
    });
    const int result = test::RunAs({65534, 65534, {input_}}, [&] {
        DeviceSet set(DeviceKinds::All());
        const bool problemFirst = set.Problems().size() == 1 && set.Problems()[0].Denied();
        const char byte = 1;
        if (write(refused[1], &byte, 1) != 1) {
            return 3;
        }
        Recorder recorder;
        if (!DispatchUntil(set, recorder, [&] { return !recorder.added.empty(); })) {
            return 2;
        }
        return problemFirst && set.Problems().empty() ? 0 : 1;
    });
    close(refused[1]);
    udev.join();
    close(refused[0]);
    EXPECT_EQ(result, 0) << "1: no problem first, or one left; 2: never joined";
}

}  // namespace
}  // namespace olvane::evdev
