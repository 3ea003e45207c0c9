// The text form both ways. Read as records (20 bytes each), any input must come
// back from its text byte for byte; read as text, any input is either refused
// at a line and column within it or read into records whose own text reads
// back as the same records. Read as a script of input commands, any input is
// refused the same way or read into records whose script, once written, reads
// and writes again as that script; read as a session file of device events,
// likewise.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ConversionReport.h"
#include "ForeignFormats.h"
#include "TextForm.h"

namespace {

using olvane::cli::ConversionReport;
using olvane::cli::KeyboardLayout;
using olvane::cli::Macro;
using olvane::cli::ReadInputScript;
using olvane::cli::ReadTextForm;
using olvane::cli::ReadXns;
using olvane::cli::TextFormError;
using olvane::cli::UsLayout;
using olvane::cli::WriteInputScript;
using olvane::cli::WriteTextForm;
using olvane::cli::WriteXns;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool Same(const Macro& a, const Macro& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(OlvaneEventMsg)) == 0);
}

void RoundTripRecords(const std::uint8_t* data, std::size_t size) {
    Macro events(size / sizeof(OlvaneEventMsg));
    if (!events.empty()) {
        std::memcpy(events.data(), data, events.size() * sizeof(OlvaneEventMsg));
    }
    Macro back;
    TextFormError error;
    Require(ReadTextForm(WriteTextForm(events), back, error));
    Require(Same(events, back));
}

void ReadAsText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Macro events;
    TextFormError error;
    if (!ReadTextForm(text, events, error)) {
        Require(error.line >= 1 && !error.message.empty() && error.column >= 1);
        return;
    }
    Macro again;
    Require(ReadTextForm(WriteTextForm(events), again, error));
    Require(Same(events, again));
}

void ReadAsScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const KeyboardLayout& layout = UsLayout();
    Macro events;
    ConversionReport report;
    TextFormError error;
    if (!ReadInputScript(text, layout, events, report, error)) {
        Require(error.line >= 1 && !error.message.empty() && error.column >= 1);
        return;
    }
    // The first writing drops what a script cannot carry; after it nothing changes.
    const std::string script = WriteInputScript(events, layout, report);
    Macro again;
    Require(ReadInputScript(script, layout, again, report, error));
    Require(WriteInputScript(again, layout, report) == script);
}

void ReadAsSessionFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Macro events;
    ConversionReport report;
    TextFormError error;
    if (!ReadXns(text, events, report, error)) {
        // A line and a column, or the whole file for want of any event.
        Require(!error.message.empty() &&
                ((error.line >= 1 && error.column >= 1) || (error.line == 0 && error.column == 0)));
        return;
    }
    const std::string session = WriteXns(events, report);
    Macro again;
    if (!ReadXns(session, again, report, error)) {
        // Only a macro of nothing a session file carries writes no event.
        Require(error.line == 0 && session.find("\n7,") == std::string::npos);
        return;
    }
    Require(WriteXns(again, report) == session);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RoundTripRecords(data, size);
    ReadAsText(data, size);
    ReadAsScript(data, size);
    ReadAsSessionFile(data, size);
    return 0;
}
