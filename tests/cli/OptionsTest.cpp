#include <gtest/gtest.h>

#include "ExitStatus.h"
#include "Options.h"

namespace olvane::cli {
namespace {

Options MakeOptions() {
    return Options("try", "[OPTION]... FILE", "A verb for the tests.",
                   {{"output", 'o', "FILE", "where"},
                    {"quiet", 'q', "", "say less"},
                    {"loop", 'l', "", "again"},
                    {"speed", 0, "F", "how fast\nin times"}});
}

TEST(Options, GnuSpellingsGiveTheSameResult) {
    const struct {
        std::vector<std::string> args;
        std::string output;
        std::vector<std::string> operands;
        bool quiet;
        bool loop;
    } cases[] = {
        {{"--output", "x.mac", "in.mac"}, "x.mac", {"in.mac"}, false, false},
        {{"--output=x.mac", "in.mac"}, "x.mac", {"in.mac"}, false, false},
        {{"in.mac", "-o", "x.mac"}, "x.mac", {"in.mac"}, false, false},
        {{"-ox.mac", "in.mac"}, "x.mac", {"in.mac"}, false, false},
        {{"-qlo", "x.mac", "in.mac"}, "x.mac", {"in.mac"}, true, true},
        {{"-o", "-", "-"}, "-", {"-"}, false, false},
        {{"-o", "--quiet", "a"}, "--quiet", {"a"}, false, false},  // a value is a value
        {{"-o", "x", "--", "-q", "--loop"}, "x", {"-q", "--loop"}, false, false},
        {{"-q", "--quiet", "-o", "x", "a"}, "x", {"a"}, true, false},  // a flag twice is the flag
    };
    for (const auto& c : cases) {
        Options options = MakeOptions();
        EXPECT_EQ(options.Parse(c.args), std::nullopt) << c.args[0];
        EXPECT_EQ(options.Value("output").value_or("(none)"), c.output) << c.args[0];
        EXPECT_EQ(options.Operands(), c.operands) << c.args[0];
        EXPECT_EQ(options.Has("quiet"), c.quiet) << c.args[0];
        EXPECT_EQ(options.Has("loop"), c.loop) << c.args[0];
    }
}

TEST(Options, MistakesAreUsageErrorsAndHelpIsDone) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says = "";
    } cases[] = {
        // A value given twice, or empty, is a slip: neither is taken.
        {{"-o", "a", "in", "-o", "b"}, kExitUsage, "option '--output' given twice ('a', 'b')"},
        {{"--output=", "in"}, kExitUsage, "option '--output' needs a value (FILE), not nothing"},
        {{"-o", "", "in"}, kExitUsage, "option '--output' needs a value (FILE), not nothing"},
        {{"--frob"}, kExitUsage},
        {{"-x"}, kExitUsage},
        {{"--output"}, kExitUsage},
        {{"-o"}, kExitUsage},
        {{"--quiet=yes"}, kExitUsage},
        {{"--help"}, kExitDone},
        {{"a", "-h", "--frob"}, kExitUsage},  // the mistake is reported, not hidden by help
        {{"a", "-qh"}, kExitDone},
    };
    for (const auto& c : cases) {
        Options options = MakeOptions();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> status = options.Parse(c.args);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.args[0];
        if (c.status == kExitUsage) {
            EXPECT_EQ(err.rfind("olvane-cli: try: ", 0), 0u) << err;
            EXPECT_NE(err.find(c.says), std::string::npos) << err;
            EXPECT_TRUE(out.empty());
        } else {
            EXPECT_NE(out.find("Usage: olvane-cli try [OPTION]... FILE"), std::string::npos);
            EXPECT_NE(out.find("  -o, --output FILE  where\n"), std::string::npos) << out;
            EXPECT_NE(out.find("      --speed F      how fast\n                     in times\n"),
                      std::string::npos)
                << out;
        }
    }
}

// Names that share beginnings, and one that begins another.
Options MakeCrowdedOptions() {
    return Options("try", "[OPTION]... FILE", "A verb for the tests.",
                   {{"speed", 's', "F", "how fast"},
                    {"start-delay", 'd', "SECONDS", "when"},
                    {"stop-key", 'k', "KEY", "which"},
                    {"loop", 'l', "", "again"},
                    {"output", 'o', "FILE", "where"},
                    {"output-format", 0, "FORMAT", "how"}});
}

TEST(Options, AnyUnsharedBeginningOfALongNameStandsForIt) {
    const struct {
        std::vector<std::string> args;
        const char* option;  // the one option given
        const char* value;
        std::vector<std::string> operands;
    } cases[] = {
        {{"--speed", "2"}, "speed", "2", {}},
        {{"--spe", "2", "a"}, "speed", "2", {"a"}},
        {{"--sp=2"}, "speed", "2", {}},
        {{"--sta=1.5"}, "start-delay", "1.5", {}},
        {{"--sto", "F12"}, "stop-key", "F12", {}},
        {{"--l", "a"}, "loop", "", {"a"}},
        {{"--loo"}, "loop", "", {}},
        // Spelt out whole, a name wins over the longer one it begins.
        {{"--output", "x"}, "output", "x", {}},
        {{"--output=x"}, "output", "x", {}},
        {{"--output-", "text"}, "output-format", "text", {}},
        {{"--output-format=text"}, "output-format", "text", {}},
        {{"-s", "--sta"}, "speed", "--sta", {}},  // a value is a value
        {{"--lo", "--", "--lo", "--s"}, "loop", "", {"--lo", "--s"}},
    };
    const char* const names[] = {"speed", "start-delay", "stop-key",
                                 "loop",  "output",      "output-format"};
    for (const auto& c : cases) {
        Options options = MakeCrowdedOptions();
        ASSERT_EQ(options.Parse(c.args), std::nullopt) << c.args[0];
        for (const char* name : names) {
            EXPECT_EQ(options.Has(name), std::string(name) == c.option) << c.args[0] << " " << name;
        }
        EXPECT_EQ(options.Value(c.option), c.value) << c.args[0];
        EXPECT_EQ(options.Operands(), c.operands) << c.args[0];
    }
}

TEST(Options, AnAmbiguousOrUnknownBeginningIsAUsageErrorNamingTheCandidates) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--s", "2"},
         "option '--s' is ambiguous; possibilities: '--speed' '--start-delay' '--stop-key'"},
        {{"a", "--st=1"},
         "option '--st' is ambiguous; possibilities: '--start-delay' '--stop-key'"},
        {{"--out", "x"},
         "option '--out' is ambiguous; possibilities: '--output' '--output-format'"},
        {{"--sx"}, "unknown option '--sx'"},
        {{"--speeds", "2"}, "unknown option '--speeds'"},
        {{"--Speed", "2"}, "unknown option '--Speed'"},
        {{"--=2"}, "unknown option '--'"},
        // Later mistakes name the option in full.
        {{"--lo=yes"}, "option '--loop' takes no value"},
        {{"--spe"}, "option '--speed' needs a value (F)"},
    };
    for (const auto& c : cases) {
        Options options = MakeCrowdedOptions();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> status = options.Parse(c.args);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, kExitUsage) << c.message;
        EXPECT_EQ(err, "olvane-cli: try: " + std::string(c.message) +
                           "\nTry 'olvane-cli try --help' for more information.\n");
        EXPECT_EQ(out, "");
    }
}

TEST(Options, HelpTooMayBeShortened) {
    for (const char* help : {"--help", "--he", "--h"}) {
        Options options = MakeCrowdedOptions();
        testing::internal::CaptureStdout();
        EXPECT_EQ(options.Parse({help}), kExitDone) << help;
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Usage: olvane-cli try ", 0), 0u)
            << help;
    }
}

TEST(Options, NumbersAreCheckedAgainstTheirRange) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"2", 2.0},
        {"0.05", 0.05},
        {"20", 20.0},
        {"0.04", std::nullopt},
        {"20.5", std::nullopt},
        {"1e1", std::nullopt},
        {"fast", std::nullopt},
        {"2x", std::nullopt},
        {".5", 0.5},
    };
    for (const auto& c : cases) {
        Options options = MakeOptions();
        ASSERT_EQ(options.Parse({"--speed", c.text}), std::nullopt);
        testing::internal::CaptureStderr();
        EXPECT_EQ(options.Decimal("speed", 0.05, 20, 1), c.value) << c.text;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.empty(), c.value.has_value()) << err;
    }
    Options absent = MakeOptions();
    ASSERT_EQ(absent.Parse({}), std::nullopt);
    EXPECT_EQ(absent.Decimal("speed", 0.05, 20, 1), 1.0);
}

}  // namespace
}  // namespace olvane::cli
