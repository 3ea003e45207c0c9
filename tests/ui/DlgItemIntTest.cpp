#include "DlgItemInt.h"

#include <gtest/gtest.h>

namespace olvane {
namespace {

TEST(ParseSignedDlgItemInt, AcceptsSignedDecimalsThatFit) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"1", 1},
        {"-50", -50},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"  12", 12},
        {"12 \t", 12},
        {"\t-3 ", -3},
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ParseSignedDlgItemInt(text);
        ASSERT_TRUE(parsed.has_value()) << '"' << text << '"';
        EXPECT_EQ(*parsed, value) << '"' << text << '"';
    }
}

TEST(ParseSignedDlgItemInt, RejectsWhatIsNoNumberOrDoesNotFit) {
    const char* cases[] = {
        "",     " ",   "-",          "abc",         "+5",
        "--5",  "- 5", "5-",         "12abc",       "1 2",
        "0x10", "1.5", "2147483648", "-2147483649", "99999999999999999999",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ParseSignedDlgItemInt(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace olvane
