// What a device is, from the codes it can send: the same rule for an open
// device and for one known only from sysfs.

#include <gtest/gtest.h>
#include <linux/input.h>

#include <set>
#include <utility>
#include <vector>

#include "DeviceKinds.h"
#include "NodeFacts.h"

namespace olvane::evdev {
namespace {

using Codes = std::vector<std::pair<unsigned, unsigned>>;

DeviceKinds KindsOfCodes(const Codes& codes) {
    const std::set<std::pair<unsigned, unsigned>> present(codes.begin(), codes.end());
    return KindsOf([&](unsigned type, unsigned code) { return present.count({type, code}) > 0; });
}

struct KindsCase {
    const char* device;
    Codes codes;
    DeviceKinds kinds;
};

class DeviceKindsTest : public ::testing::TestWithParam<KindsCase> {};

TEST_P(DeviceKindsTest, TellsWhatTheDeviceIs) {
    EXPECT_EQ(KindsOfCodes(GetParam().codes), GetParam().kinds) << GetParam().device;
}

// {keyboard, mouse, absolute pointer, touch}
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceKindsTest,
    ::testing::Values(
        KindsCase{"keyboard", {{EV_KEY, KEY_A}, {EV_KEY, KEY_ESC}}, {true, false, false, false}},
        KindsCase{"power button", {{EV_KEY, KEY_POWER}}, {true, false, false, false}},
        KindsCase{"mouse",
                  {{EV_KEY, BTN_LEFT}, {EV_REL, REL_X}, {EV_REL, REL_Y}, {EV_REL, REL_WHEEL}},
                  {false, true, false, false}},
        KindsCase{"wheel alone", {{EV_REL, REL_HWHEEL}}, {false, true, false, false}},
        KindsCase{"keyboard with a pointing stick",
                  {{EV_KEY, KEY_A}, {EV_KEY, BTN_LEFT}, {EV_REL, REL_X}, {EV_REL, REL_Y}},
                  {true, true, false, false}},
        KindsCase{"VM tablet",
                  {{EV_KEY, BTN_LEFT}, {EV_ABS, ABS_X}, {EV_ABS, ABS_Y}, {EV_REL, REL_WHEEL}},
                  {false, true, true, false}},
        KindsCase{"pen tablet",
                  {{EV_KEY, BTN_TOOL_PEN}, {EV_KEY, BTN_TOUCH}, {EV_ABS, ABS_X}, {EV_ABS, ABS_Y}},
                  {false, false, true, false}},
        KindsCase{"touchpad",
                  {{EV_KEY, BTN_LEFT},
                   {EV_KEY, BTN_TOOL_FINGER},
                   {EV_KEY, BTN_TOUCH},
                   {EV_ABS, ABS_X},
                   {EV_ABS, ABS_Y},
                   {EV_ABS, ABS_MT_POSITION_X}},
                  {false, false, false, true}},
        KindsCase{"touchscreen",
                  {{EV_KEY, BTN_TOUCH}, {EV_ABS, ABS_X}, {EV_ABS, ABS_Y}},
                  {false, false, false, true}},
        KindsCase{"joystick",
                  {{EV_KEY, BTN_TRIGGER}, {EV_ABS, ABS_X}, {EV_ABS, ABS_Y}},
                  {false, false, false, false}},
        KindsCase{"lid switch", {}, {false, false, false, false}}));

TEST(DeviceKinds, AnyOfAsksForOneKindInCommon) {
    const DeviceKinds both{true, true, false, false};
    EXPECT_TRUE(both.AnyOf(DeviceKinds::Keyboards()));
    EXPECT_TRUE(both.AnyOf(DeviceKinds::All()));
    EXPECT_FALSE((DeviceKinds{false, false, false, true}).AnyOf(DeviceKinds::Keyboards()));
    EXPECT_FALSE(DeviceKinds{}.AnyOf(DeviceKinds::All()));
}

TEST(DeviceKinds, TextNamesEveryKind) {
    EXPECT_EQ(KindsText({true, false, false, false}), "keyboard");
    EXPECT_EQ(KindsText({true, true, false, false}), "keyboard and mouse");
    EXPECT_EQ(KindsText({true, true, true, false}), "keyboard, mouse and absolute pointer");
    EXPECT_EQ(KindsText({}), "other");
}

TEST(CapabilityBitmap, WordsAreHighestFirst) {
    // A mouse's rel bitmap (REL_X, REL_Y, REL_WHEEL, REL_WHEEL_HI_RES) and a
    // key bitmap whose buttons lie in the fifth word from the end.
    const std::vector<bool> rel = ParseCapabilityBitmap("903");
    ASSERT_GE(rel.size(), 12u);
    EXPECT_TRUE(rel[REL_X]);
    EXPECT_TRUE(rel[REL_Y]);
    EXPECT_FALSE(rel[REL_Z]);
    EXPECT_TRUE(rel[REL_WHEEL]);
    EXPECT_TRUE(rel[REL_WHEEL_HI_RES]);
    const std::vector<bool> keys = ParseCapabilityBitmap("1f0000 0 0 0 0");
    ASSERT_EQ(keys.size(), 5u * 64);
    EXPECT_TRUE(keys[BTN_LEFT]);
    EXPECT_TRUE(keys[BTN_EXTRA]);
    EXPECT_FALSE(keys[BTN_FORWARD]);
    EXPECT_FALSE(keys[KEY_A]);
    EXPECT_TRUE(ParseCapabilityBitmap("").empty());
}

}  // namespace
}  // namespace olvane::evdev
