#include "StatusTextFit.h"

#include <gtest/gtest.h>

namespace olvane::win32 {
namespace {

// Every character one unit wide, the ellipsis too.
int Units(std::wstring_view text) {
    return static_cast<int>(text.size());
}

TEST(StatusTextFit, ATextThatFitsIsShownWholeAndALongerOneEndsInAnEllipsis) {
    struct Case {
        const wchar_t* text;
        int width;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"Ready to record", 15, L"Ready to record"},
        {L"Ready to record", 40, L"Ready to record"},
        {L"Ready to record", 14, L"Ready to reco\u2026"},
        {L"Ready to record", 10, L"Ready to\u2026"},  // no blank before the ellipsis
        {L"Ready to record", 1, L"\u2026"},
        {L"Ready to record", 0, L"\u2026"},
        // A character outside the 16-bit range is never split.
        {L"ab\U0001F600cd", 4, L"ab\u2026"},
        {L"ab\U0001F600cd", 5, L"ab\U0001F600\u2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitToWidth(c.text, c.width, Units), c.shown) << c.width;
    }
}

}  // namespace
}  // namespace olvane::win32
