#include <algorithm>
#include <array>

#include "ConversionReport.h"
#include "Diagnostics.h"
#include "ExitStatus.h"
#include "ForeignFormats.h"
#include "LayoutInUse.h"
#include "MacroFiles.h"
#include "Options.h"
#include "TextForm.h"
#include "Verbs.h"

namespace olvane::cli {
namespace {

enum class Format { Macro, Text, Xns, Script };

struct FormatName {
    std::string_view name;
    Format format;
    std::string_view extension;
};

constexpr std::array kFormats = std::to_array<FormatName>({
    {"mac", Format::Macro, ".mac"},
    {"text", Format::Text, ".txt"},
    {"xns", Format::Xns, ".xns"},
    {"xdotool", Format::Script, ".sh"},
});

const FormatName* ByName(std::string_view name) {
    for (const FormatName& format : kFormats) {
        if (format.name == name) {
            return &format;
        }
    }
    return nullptr;
}

const FormatName* ByExtension(const std::string& path) {
    for (const FormatName& format : kFormats) {
        const std::string_view extension = format.extension;
        if (path.size() > extension.size() &&
            std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
                return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
            })) {
            return &format;
        }
    }
    return nullptr;
}

bool Load(const std::string& path, Format format, LayoutInUse& layout, Macro& events,
          ConversionReport& report) {
    if (format == Format::Macro) {
        return LoadMacro(path, events);
    }
    std::string text;
    if (!LoadText(path, text)) {
        return false;
    }
    TextFormError error;
    const TypingRules typing{[&layout]() -> const KeyboardLayout& { return layout.Get(); }};
    const bool read = format == Format::Text ? ReadTextForm(text, events, error, typing)
                      : format == Format::Xns
                          ? ReadXns(text, events, report, error)
                          : ReadInputScript(text, layout.Get(), events, report, error);
    if (!read) {
        // An error of the whole file names no line.
        Fail(ShownName(path, false) +
             (error.line == 0
                  ? std::string()
                  : ":" + std::to_string(error.line) + ":" + std::to_string(error.column)) +
             ": " + error.message);
    }
    return read;
}

bool Save(const std::string& path, Format format, LayoutInUse& layout, const Macro& events,
          ConversionReport& report) {
    switch (format) {
        case Format::Macro:
            return SaveMacro(path, events);
        case Format::Text:
            return SaveText(path, WriteTextForm(events));
        case Format::Xns:
            return SaveText(path, WriteXns(events, report));
        case Format::Script:
            // A script to run as it is.
            return SaveText(path, WriteInputScript(events, layout.Get(), report)) &&
                   MakeExecutable(path);
    }
    return false;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args) {
    Options options(
        "convert", "[OPTION]... IN|- -o OUT|-",
        "Converts between macro files (.mac), the text form (.txt), .xns session files\n"
        "of device events and shell scripts of xdotool commands (.sh: the input\n"
        "commands a macro can hold). The formats follow the file extensions unless\n"
        "--from or --to name them. A script's keys are those of the X display's\n"
        "keyboard layout (the US layout without a display). What the target cannot\n"
        "carry is named in a warning.",
        {{"output", 'o', "OUT", "the file to write ('-': standard output)"},
         {"from", 0, "FORMAT", "the format of IN: mac, text, xns or xdotool"},
         {"to", 0, "FORMAT", "the format of OUT: mac, text, xns or xdotool"}});
    if (const auto status = options.Parse(args)) {
        return *status;
    }
    if (options.Operands().size() != 1) {
        return options.UsageError(options.Operands().empty() ? "no input file given"
                                                             : "one input file at a time");
    }
    const std::optional<std::string> output = options.Value("output");
    if (!output) {
        return options.UsageError("no output file given (-o OUT)");
    }
    const std::string& input = options.Operands()[0];
    const FormatName* from = nullptr;
    const FormatName* to = nullptr;
    if (const auto name = options.Value("from")) {
        if ((from = ByName(*name)) == nullptr) {
            return options.UsageError("--from is mac, text, xns or xdotool, not '" + *name + "'");
        }
    } else if ((from = ByExtension(input)) == nullptr) {
        return options.UsageError("cannot tell the format of '" + input + "': name it with --from");
    }
    if (const auto name = options.Value("to")) {
        if ((to = ByName(*name)) == nullptr) {
            return options.UsageError("--to is mac, text, xns or xdotool, not '" + *name + "'");
        }
    } else if ((to = ByExtension(*output)) == nullptr) {
        return options.UsageError("cannot tell the format of '" + *output + "': name it with --to");
    }
    Macro events;
    ConversionReport report;
    LayoutInUse layout;
    if (!Load(input, from->format, layout, events, report)) {
        return kExitError;
    }
    layout.WarnIfAssumed();
    report.Print(ShownName(input, false));
    ConversionReport written;
    if (!Save(*output, to->format, layout, events, written)) {
        return kExitError;
    }
    layout.WarnIfAssumed();
    written.Print(ShownName(*output, true));
    return kExitDone;
}

}  // namespace olvane::cli
