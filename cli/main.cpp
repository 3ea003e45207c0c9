// olvane-cli: macros from a shell. Routes the verb to its function; each verb
// parses the rest of the command line itself.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include "Utf8Console.h"
#include "WideText.h"
#endif

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "OlvaneLib.h"
#include "Options.h"
#include "ResultCodes.h"
#include "Verbs.h"

namespace {

using namespace olvane::cli;

struct Verb {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args);
    std::string_view summary;
};

constexpr Verb kVerbs[] = {
    {"play", RunPlay, "play a macro back into the focused window"},
    {"record", RunRecord, "record the keyboard and the mouse into a macro"},
    {"release", RunRelease, "let go of keys and buttons a killed playback left down"},
    {"info", RunInfo, "summarise a macro: events, duration, pointer area"},
    {"dump", RunDump, "write a macro as editable text"},
    {"build", RunBuild, "turn the text form back into a macro"},
    {"transform", RunTransform, "change speed, offset, trim or thin out a macro"},
    {"cat", RunCat, "join macros one after the other"},
    {"convert", RunConvert, "convert to and from other recorders' text formats"},
    {"doctor", RunDoctor, "say which input backend sessions use here, and what it can do"},
};

// The program's own options, before the verb; the help lists them from here.
struct GlobalOption {
    std::string_view name;
    char letter;
    std::string_view value;  // empty for a flag
    std::string_view help;
};

constexpr GlobalOption kGlobalOptions[] = {
    {"help", 'h', "", "show this help and exit"},
    {"version", 0, "", "show the version and exit"},
    {"backend", 0, "NAME",
     "record and play through the input backend NAME (x11, evdev\n"
     "or win32), not the one chosen for this desktop (see 'doctor')"},
};

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::string ProgramHelp() {
    std::string text =
        "Usage: olvane-cli VERB [OPTION]... [ARGUMENT]...\n"
        "Records, plays, inspects and edits keyboard and mouse macros.\n\nVerbs:\n";
    for (const Verb& verb : kVerbs) {
        text += "  ";
        text += verb.name;
        text += std::string(12 - verb.name.size(), ' ');
        text += verb.summary;
        text += '\n';
    }
    text += "\nOptions (before the verb):\n";
    std::vector<std::string> spelt;
    std::size_t width = 0;
    for (const GlobalOption& option : kGlobalOptions) {
        std::string words = option.letter != 0 ? std::string("-") + option.letter + ", " : "    ";
        words += "--";
        words += option.name;
        if (!option.value.empty()) {
            words += ' ';
            words += option.value;
        }
        width = std::max(width, words.size());
        spelt.push_back(std::move(words));
    }
    for (std::size_t i = 0; i < spelt.size(); ++i) {
        text += "  " + spelt[i] + std::string(width + 2 - spelt[i].size(), ' ');
        for (const char c : kGlobalOptions[i].help) {
            text += c;
            if (c == '\n') {
                text += std::string(width + 4, ' ');
            }
        }
        text += '\n';
    }
    text +=
        "\n'olvane-cli VERB --help' describes a verb. A FILE of '-' is standard input\n"
        "or output. Exit status: 0 done, 1 failed, 2 bad usage, 130 cancelled.\n";
    return text;
}

// --backend NAME: the library's backend for this run.
std::optional<int> SelectBackend(const std::string& name) {
    const std::int32_t result = OlvaneSelectBackend(name.c_str());
    if (result == OLVANE_UNKNOWN_BACKEND) {
        return UsageError(
            "", "--backend: no input backend is called '" + name + "' (x11, evdev, win32)");
    }
    if (result != 0) {
        return Fail("--backend " + name + ": " + olvane::ResultText(result, {}));
    }
    return std::nullopt;
}

int Route(const std::vector<std::string>& args) {
    std::vector<std::string_view> names;
    for (const GlobalOption& option : kGlobalOptions) {
        names.push_back(option.name);
    }
    std::size_t next = 0;
    // Its own options, and any beginning of them, as a verb's, up to the verb.
    while (next < args.size() && args[next].size() > 1 && args[next][0] == '-') {
        const std::string& given = args[next++];
        if (given == "-h") {
            Print(ProgramHelp());
            return kExitDone;
        }
        std::optional<std::size_t> option;
        std::string error;
        const std::size_t equals = given.find('=');
        if (given.size() > 2 && given.compare(0, 2, "--") == 0) {
            option = MatchLongName(std::string_view(given).substr(2, equals - 2), names, error);
        }
        if (!option) {
            return UsageError("", error.empty() || error.rfind("unknown", 0) == 0
                                      ? "unknown option '" + given + "' (options follow the verb)"
                                      : error);
        }
        const GlobalOption& global = kGlobalOptions[*option];
        if (global.value.empty() && equals != std::string::npos) {
            return UsageError("", "option '--" + std::string(global.name) + "' takes no value");
        }
        if (global.name == "help") {
            Print(ProgramHelp());
            return kExitDone;
        }
        if (global.name == "version") {
            Print("olvane-cli " OLVANE_VERSION "\n");
            return kExitDone;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = given.substr(equals + 1);
        } else if (next < args.size()) {
            value = args[next++];
        } else {
            return UsageError("", "option '--" + std::string(global.name) + "' needs a value");
        }
        if (const std::optional<int> status = SelectBackend(value)) {
            return *status;
        }
    }
    if (next == args.size()) {
        return UsageError("", "no verb given");
    }
    const std::string& first = args[next];
    for (const Verb& verb : kVerbs) {
        if (verb.name == first) {
            return verb.run(std::vector<std::string>(
                args.begin() + static_cast<std::ptrdiff_t>(next) + 1, args.end()));
        }
    }
    return UsageError("", "unknown verb '" + first + "'");
}

#if defined(_WIN32)
std::string Argument(const wchar_t* given) {
    return olvane::Utf8FromWide(given);
}
#else
std::string Argument(const char* given) {
    return given;
}
#endif

// The verbs take their arguments in UTF-8, whatever the system gives.
template <typename Char>
int Run(int argc, Char** argv) {
    try {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) {
            args.push_back(Argument(argv[i]));
        }
        return Route(args);
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

}  // namespace

#if defined(_WIN32)
// The command line is taken wide, as the system keeps it: the narrow one holds
// it in the ANSI code page, which has no letter for most names.
int wmain(int argc, wchar_t** argv) {
    // Macros go through standard input and output byte for byte, and text in
    // the same line endings on both platforms. Messages too: they reach a
    // console as the UTF-8 it is set to read, where a run-time library's text
    // mode would first translate them through its own locale.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const Utf8Console console;
    return Run(argc, argv);
}
#else
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
