#include "MacroText.h"

#include <gtest/gtest.h>

#include "TextForm.h"

namespace olvane::cli::test {

Macro FromLines(const std::string& lines) {
    Macro events;
    TextFormError error;
    const bool read = ReadTextForm("olvane-macro-text 1\n" + lines, events, error);
    EXPECT_TRUE(read) << error.line << ":" << error.column << ": " << error.message;
    return events;
}

std::string ToLines(const Macro& events) {
    const std::string text = WriteTextForm(events);
    // Past the header and the comment line that follows it.
    const std::size_t body = text.find('\n', text.find('\n') + 1) + 1;
    return text.substr(body);
}

}  // namespace olvane::cli::test
