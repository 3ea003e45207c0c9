// Who may read an event node and write /dev/uinput: root, and a user in the
// node's group when its mode lets the group read, as udev's rules set it up
// for the input group; any other user is refused with EACCES. These are the
// paths on which the backend must name the device and the fix.

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "EventReader.h"
#include "KernelTest.h"
#include "PersonDevice.h"
#include "UserIdentity.h"

namespace olvane::evdev::test {
namespace {

using std::chrono::milliseconds;

// The input group where the system has one (udev makes it); any group serves
// to show the rule otherwise.
gid_t InputGroup() {
    const gid_t input = GroupId("input");
    return input == static_cast<gid_t>(-1) ? 4242 : input;
}

// 0 when the user could open the node and read a key press from it, the
// errno of the failure otherwise.
int ReadAKeyAs(const UserIdentity& user, PersonDevice& person) {
    return RunAs(user, [&] {
        try {
            EventReader reader(person.EventNode());
            // The parent presses once the child is reading, which it cannot
            // tell; so the child presses, as the device is shared over fork.
            person.Tap(KEY_K);
            const auto events = reader.Read(1, milliseconds(2000));
            return events.size() == 1 && events[0].event == InputEvent{EV_KEY, KEY_K, 1} ? 0 : EIO;
        } catch (const std::system_error& error) {
            return error.code().value();
        }
    });
}

class DevicePermissionTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        if (getuid() != 0) {
            GTEST_SKIP() << "needs root, to take on other users";
        }
    }
};

TEST_F(DevicePermissionTest, NodeOnlyForRootRefusesAnyUser) {
    PersonDevice person;
    ASSERT_EQ(chown(person.EventNode().c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(person.EventNode().c_str(), 0600), 0);
    EXPECT_EQ(ReadAKeyAs(UserIdentity{65534, 65534, {InputGroup()}}, person), EACCES);
}

TEST_F(DevicePermissionTest, NodeOfTheInputGroupOpensOnlyForItsMembers) {
    PersonDevice person;
    ASSERT_EQ(chown(person.EventNode().c_str(), 0, InputGroup()), 0);
    ASSERT_EQ(chmod(person.EventNode().c_str(), 0660), 0);
    EXPECT_EQ(ReadAKeyAs(UserIdentity{65534, 65534, {}}, person), EACCES);
    EXPECT_EQ(ReadAKeyAs(UserIdentity{65534, 65534, {InputGroup()}}, person), 0);
}

TEST_F(DevicePermissionTest, UinputRefusesAUserItsModeLeavesOut) {
    struct stat uinput {};
    ASSERT_EQ(stat("/dev/uinput", &uinput), 0);
    ASSERT_EQ(uinput.st_mode & 0007, 0u) << "/dev/uinput is open to everyone here";
    const UserIdentity stranger{65534, 65534, {}};
    ASSERT_NE(uinput.st_gid, stranger.gid);
    const int result = RunAs(stranger, [] {
        try {
            PersonDevice person;
            return 0;
        } catch (const std::system_error& error) {
            return error.code().value();
        }
    });
    EXPECT_EQ(result, EACCES);
}

}  // namespace
}  // namespace olvane::evdev::test
