// A node that cannot be used is told of by its path, its device's name, the
// reason and the fix.

#include <gtest/gtest.h>

#include <cerrno>

#include "DeviceProblem.h"

namespace olvane::evdev {
namespace {

using Use = DeviceProblem::Use;

struct ProblemCase {
    DeviceProblem problem;
    const char* text;
};

class DeviceProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(DeviceProblemTest, NamesTheDeviceTheReasonAndTheFix) {
    EXPECT_EQ(GetParam().problem.Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, DeviceProblemTest,
    ::testing::Values(
        ProblemCase{{"/dev/input/event3", "AT keyboard", EACCES, Use::Read, "input", false},
                    "cannot read /dev/input/event3 (\"AT keyboard\"): Permission denied; add "
                    "yourself to the input group, then log in again"},
        ProblemCase{{"/dev/input/event3", "AT keyboard", EACCES, Use::Read, "input", true},
                    "cannot read /dev/input/event3 (\"AT keyboard\"): Permission denied; you are "
                    "in the input group, but this login began before you were added: log in "
                    "again"},
        ProblemCase{{"/dev/input/event7", "", EACCES, Use::Read, "", false},
                    "cannot read /dev/input/event7: Permission denied; only its owner may read "
                    "it: give the event nodes to the input group with a udev rule (the desktop's "
                    "own rules do), then add yourself to the input group, then log in again"},
        ProblemCase{{"/dev/uinput", "", EACCES, Use::Play, "", false},
                    "cannot open /dev/uinput to play through: Permission denied; install "
                    "Olvane's udev rule (70-olvane-uinput.rules, which gives /dev/uinput to the "
                    "input group), add yourself to the input group, then log in again"},
        ProblemCase{{"/dev/uinput", "", EACCES, Use::Play, "input", false},
                    "cannot open /dev/uinput to play through: Permission denied; add yourself to "
                    "the input group, then log in again"},
        ProblemCase{{"/dev/uinput", "", ENOENT, Use::Play, "", false},
                    "cannot open /dev/uinput to play through: No such file or directory; load "
                    "the kernel's uinput module (modprobe uinput)"},
        ProblemCase{{"/dev/input/event2", "Sleep Button", EIO, Use::Read, "", false},
                    "cannot read /dev/input/event2 (\"Sleep Button\"): Input/output error"}));

}  // namespace
}  // namespace olvane::evdev
