#pragma once
// The fixture of the tests that need a real kernel's input layer: uinput to
// make devices and evdev to read them. They run inside the test VM
// (tools/vm-run, which sets OLVANE_KERNEL_TESTS=1), never on a desktop where
// their devices would type into the user's windows: anywhere else each test
// skips with the reason. Where they are meant to run, a kernel without a
// usable uinput fails them instead of letting them pass untried.

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace olvane::evdev::test {

// Whether kernel tests are to run here: OLVANE_KERNEL_TESTS=1.
bool KernelTestsWanted();
// What keeps them from running (no /dev/uinput, or no right to write it);
// none when nothing does.
std::optional<std::string> KernelInputProblem();

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KernelTestsWanted()) {
            GTEST_SKIP() << "a kernel-level test: run it in the test VM (tools/vm-run PROGRAM), "
                            "or set OLVANE_KERNEL_TESTS=1 where a desktop may take its input";
        }
        if (const std::optional<std::string> problem = KernelInputProblem()) {
            GTEST_FAIL() << *problem;
        }
    }
};

}  // namespace olvane::evdev::test
