#include "ConfigBase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace olvane {
namespace {

struct BaseCase {
    const char* name;
    const char* xdgConfigHome;  // null: unset
    const char* home;           // null: unset
    const char* accountHome;    // null: no account entry
    std::string expected;
};

// Test logs name the case, not its bytes.
void PrintTo(const BaseCase& c, std::ostream* out) {
    *out << c.name;
}

class ConfigBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(ConfigBaseTest, ChoosesTheBaseFolder) {
    const BaseCase& c = GetParam();
    bool asked = false;
    const auto account = [&]() -> std::string {
        asked = true;
        return c.accountHome != nullptr ? c.accountHome : "";
    };
    EXPECT_EQ(ConfigBase(c.xdgConfigHome, c.home, account), c.expected);
    // The account database is the last resort only.
    const bool homeUsable = c.home != nullptr && c.home[0] == '/';
    const bool xdgUsable = c.xdgConfigHome != nullptr && c.xdgConfigHome[0] == '/';
    EXPECT_EQ(asked, !xdgUsable && !homeUsable);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ConfigBaseTest,
    ::testing::Values(BaseCase{"AbsoluteXdg", "/x/conf", "/home/u", "/acct", "/x/conf"},
                      BaseCase{"XdgTrailingSlash", "/x/conf//", "/home/u", "/acct", "/x/conf"},
                      BaseCase{"RelativeXdg", "conf", "/home/u", "/acct", "/home/u/.config"},
                      BaseCase{"EmptyXdg", "", "/home/u", "/acct", "/home/u/.config"},
                      BaseCase{"UnsetXdg", nullptr, "/home/u/", "/acct", "/home/u/.config"},
                      BaseCase{"RootHome", nullptr, "/", "/acct", "/.config"},
                      BaseCase{"UnsetHome", nullptr, nullptr, "/acct", "/acct/.config"},
                      BaseCase{"RelativeHome", nullptr, "home", "/acct", "/acct/.config"},
                      BaseCase{"EmptyHome", "rel", "", "/acct", "/acct/.config"},
                      BaseCase{"NoAccount", nullptr, nullptr, nullptr, ""},
                      BaseCase{"RelativeAccountHome", nullptr, nullptr, "acct", ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace olvane
