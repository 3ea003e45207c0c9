#pragma once
// A verb's command line, GNU style: long options as "--name value" or
// "--name=value", where any beginning of a name that no other name shares
// stands for it ("--spe" for "--speed"; a name spelt out whole always wins),
// short ones as "-x value", "-xvalue" or clustered flags
// ("-qv"), options and operands in any order, "--" ending the options, and "-"
// an operand (standard input or output). --help (-h) is every verb's own. An
// option that takes a value takes one: given twice, or given as nothing, it
// is a usage error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvane::cli {

class Options {
public:
    struct Option {
        std::string name;       // the long name, without "--"
        char letter = 0;        // the short name; 0 for none
        std::string valueName;  // what the help calls its value; empty for a flag
        std::string help;       // for --help; "\n" starts another line under it
    };

    // synopsis follows "olvane-cli VERB " in the usage line ("[OPTION]... FILE|-").
    Options(std::string verb, std::string synopsis, std::string summary,
            std::vector<Option> options);

    // Parses args (those after the verb). std::nullopt when the verb is to go
    // on; otherwise the status it returns at once: kExitDone once --help is
    // printed, kExitUsage once a usage error is on stderr.
    std::optional<int> Parse(const std::vector<std::string>& args);

    bool Has(std::string_view name) const;
    // The last value given for the option; none when absent.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value given for the option, in order.
    std::vector<std::string> Values(std::string_view name) const;
    const std::vector<std::string>& Operands() const { return operands_; }
    // The one macro file a verb works on; none once a usage error saying that
    // there is none, or more than one, is printed.
    std::optional<std::string> OneMacroFile() const;

    // The option's value as a decimal number within [min, max] (fallback when
    // absent); none once a usage error naming the option is printed.
    std::optional<double> Decimal(std::string_view name, double min, double max,
                                  double fallback) const;
    // The same for a whole number.
    std::optional<std::int64_t> Integer(std::string_view name, std::int64_t min, std::int64_t max,
                                        std::int64_t fallback) const;

    // Prints "olvane-cli: VERB: message" and the help hint; returns kExitUsage.
    int UsageError(std::string_view message) const;
    std::string HelpText() const;
    const std::string& Verb() const { return verb_; }

private:
    struct Given {
        std::size_t option;
        std::string value;
    };

    // The option "--given" names; none once a usage error saying that it
    // names none, or which ones it might mean, is printed.
    std::optional<std::size_t> FindLong(std::string_view given) const;
    const Option* FindShort(char letter, std::size_t& index) const;

    std::string verb_;
    std::string synopsis_;
    std::string summary_;
    std::vector<Option> options_;
    std::vector<Given> given_;
    std::vector<std::string> operands_;
};

// Which of names "--given" names: the one spelt so, or else the only one it is
// the beginning of. None when it names none or several; error then says so
// ("unknown option '--x'", "option '--s' is ambiguous; possibilities: ...").
std::optional<std::size_t> MatchLongName(std::string_view given,
                                         const std::vector<std::string_view>& names,
                                         std::string& error);

}  // namespace olvane::cli
