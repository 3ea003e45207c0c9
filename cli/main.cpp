// olvane-cli: macros from a shell. Routes the verb to its function; each verb
// parses the rest of the command line itself.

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
#endif

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "Options.h"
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
    {"info", RunInfo, "summarise a macro: events, duration, pointer area"},
    {"dump", RunDump, "write a macro as editable text"},
    {"build", RunBuild, "turn the text form back into a macro"},
    {"transform", RunTransform, "change speed, offset, trim or thin out a macro"},
    {"cat", RunCat, "join macros one after the other"},
    {"convert", RunConvert, "convert to and from other recorders' text formats"},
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
    text +=
        "\nOptions:\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n'olvane-cli VERB --help' describes a verb. A FILE of '-' is standard input\n"
        "or output. Exit status: 0 done, 1 failed, 2 bad usage, 130 cancelled.\n";
    return text;
}

int Route(const std::vector<std::string>& args) {
    if (args.empty()) {
        return UsageError("", "no verb given");
    }
    const std::string& first = args.front();
    // Its own options, and any beginning of them, as a verb's.
    std::optional<std::size_t> option;
    std::string error;
    if (first.size() > 2 && first.compare(0, 2, "--") == 0) {
        option = MatchLongName(std::string_view(first).substr(2), {"help", "version"}, error);
    }
    if (option == 0u || first == "-h") {
        Print(ProgramHelp());
        return kExitDone;
    }
    if (option == 1u) {
        Print("olvane-cli " OLVANE_VERSION "\n");
        return kExitDone;
    }
    for (const Verb& verb : kVerbs) {
        if (verb.name == first) {
            return verb.run(std::vector<std::string>(args.begin() + 1, args.end()));
        }
    }
    if (!first.empty() && first[0] == '-') {
        return UsageError("", "unknown option '" + first + "' (options follow the verb)");
    }
    return UsageError("", "unknown verb '" + first + "'");
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // Macros go through standard input and output byte for byte, and text in
    // the same line endings on both platforms.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    try {
        return Route(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
