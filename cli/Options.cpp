#include "Options.h"

#include <algorithm>
#include <cstdio>

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "NumberText.h"

namespace olvane::cli {
namespace {

const Options::Option kHelp{"help", 'h', "", "show this help and exit"};

std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += text;
    quoted += "'";
    return quoted;
}

}  // namespace

Options::Options(std::string verb, std::string synopsis, std::string summary,
                 std::vector<Option> options)
    : verb_(std::move(verb)),
      synopsis_(std::move(synopsis)),
      summary_(std::move(summary)),
      options_(std::move(options)) {
    options_.push_back(kHelp);
}

std::optional<std::size_t> MatchLongName(std::string_view given,
                                         const std::vector<std::string_view>& names,
                                         std::string& error) {
    std::vector<std::size_t> beginnings;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == given) {
            return i;
        }
        if (!given.empty() && names[i].substr(0, given.size()) == given) {
            beginnings.push_back(i);
        }
    }
    if (beginnings.size() == 1) {
        return beginnings.front();
    }
    const std::string shown = "--" + std::string(given);
    if (beginnings.empty()) {
        error = "unknown option " + Quoted(shown);
    } else {
        error = "option " + Quoted(shown) + " is ambiguous; possibilities:";
        for (const std::size_t i : beginnings) {
            error += " " + Quoted("--" + std::string(names[i]));
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Options::FindLong(std::string_view given) const {
    std::vector<std::string_view> names;
    names.reserve(options_.size());
    for (const Option& option : options_) {
        names.emplace_back(option.name);
    }
    std::string error;
    const std::optional<std::size_t> index = MatchLongName(given, names, error);
    if (!index) {
        UsageError(error);
    }
    return index;
}

const Options::Option* Options::FindShort(char letter, std::size_t& index) const {
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (letter != 0 && options_[i].letter == letter) {
            index = i;
            return &options_[i];
        }
    }
    return nullptr;
}

std::optional<int> Options::Parse(const std::vector<std::string>& args) {
    given_.clear();
    operands_.clear();
    bool optionsEnded = false;
    for (std::size_t a = 0; a < args.size(); ++a) {
        const std::string& arg = args[a];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            operands_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg.compare(0, 2, "--") == 0) {
            const std::size_t equals = arg.find('=');
            const std::optional<std::size_t> index = FindLong(
                std::string_view(arg).substr(2, equals == std::string::npos ? equals : equals - 2));
            if (!index) {
                return kExitUsage;
            }
            const Option& option = options_[*index];
            const std::string name = Quoted("--" + option.name);
            if (option.valueName.empty()) {
                if (equals != std::string::npos) {
                    return UsageError("option " + name + " takes no value");
                }
                given_.push_back({*index, ""});
            } else if (equals != std::string::npos) {
                given_.push_back({*index, arg.substr(equals + 1)});
            } else if (a + 1 < args.size()) {
                given_.push_back({*index, args[++a]});
            } else {
                return UsageError("option " + name + " needs a value (" + option.valueName + ")");
            }
            continue;
        }
        // One or more short options; the first that takes a value takes the rest.
        for (std::size_t c = 1; c < arg.size(); ++c) {
            std::size_t index = 0;
            const Option* option = FindShort(arg[c], index);
            if (option == nullptr) {
                return UsageError("unknown option " + Quoted(std::string("-") + arg[c]));
            }
            if (option->valueName.empty()) {
                given_.push_back({index, ""});
                continue;
            }
            if (c + 1 < arg.size()) {
                given_.push_back({index, arg.substr(c + 1)});
            } else if (a + 1 < args.size()) {
                given_.push_back({index, args[++a]});
            } else {
                return UsageError("option " + Quoted(std::string("-") + arg[c]) +
                                  " needs a value (" + option->valueName + ")");
            }
            break;
        }
    }
    // A value given twice, or given as nothing, is a slip to point out rather
    // than to settle by taking one.
    for (std::size_t i = 0; i < given_.size(); ++i) {
        const Option& option = options_[given_[i].option];
        if (option.valueName.empty()) {
            continue;
        }
        const std::string name = Quoted("--" + option.name);
        if (given_[i].value.empty()) {
            return UsageError("option " + name + " needs a value (" + option.valueName +
                              "), not nothing");
        }
        for (std::size_t j = i + 1; j < given_.size(); ++j) {
            if (given_[j].option == given_[i].option) {
                return UsageError("option " + name + " given twice (" + Quoted(given_[i].value) +
                                  ", " + Quoted(given_[j].value) + ")");
            }
        }
    }
    if (Has(kHelp.name)) {
        const std::string help = HelpText();
        std::fwrite(help.data(), 1, help.size(), stdout);
        std::fflush(stdout);
        return kExitDone;
    }
    return std::nullopt;
}

bool Options::Has(std::string_view name) const {
    for (const Given& given : given_) {
        if (options_[given.option].name == name) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> Options::Value(std::string_view name) const {
    std::optional<std::string> last;
    for (const Given& given : given_) {
        if (options_[given.option].name == name) {
            last = given.value;
        }
    }
    return last;
}

std::vector<std::string> Options::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const Given& given : given_) {
        if (options_[given.option].name == name) {
            values.push_back(given.value);
        }
    }
    return values;
}

std::optional<double> Options::Decimal(std::string_view name, double min, double max,
                                       double fallback) const {
    const std::optional<std::string> text = Value(name);
    if (!text) {
        return fallback;
    }
    const std::optional<double> value = ParseDecimal(*text);
    if (!value || *value < min || *value > max) {
        char range[96];
        std::snprintf(range, sizeof range, "a number from %g to %g", min, max);
        UsageError("--" + std::string(name) + " wants " + range + ", not " + Quoted(*text));
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> Options::Integer(std::string_view name, std::int64_t min,
                                             std::int64_t max, std::int64_t fallback) const {
    const std::optional<std::string> text = Value(name);
    if (!text) {
        return fallback;
    }
    const std::optional<std::int64_t> value = ParseInteger(*text);
    if (!value || *value < min || *value > max) {
        UsageError("--" + std::string(name) + " wants a whole number from " + std::to_string(min) +
                   " to " + std::to_string(max) + ", not " + Quoted(*text));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> Options::OneMacroFile() const {
    if (operands_.size() != 1) {
        UsageError(operands_.empty() ? "no macro file given" : "one macro file at a time");
        return std::nullopt;
    }
    return operands_.front();
}

int Options::UsageError(std::string_view message) const {
    return cli::UsageError(verb_, verb_ + ": " + std::string(message));
}

std::string Options::HelpText() const {
    std::string text = "Usage: olvane-cli " + verb_ + " " + synopsis_ + "\n" + summary_ + "\n";
    text += "\nOptions:\n";
    std::vector<std::string> heads;
    std::size_t width = 0;
    for (const Option& option : options_) {
        std::string head =
            option.letter != 0 ? std::string("  -") + option.letter + ", " : "      ";
        head += "--" + option.name;
        if (!option.valueName.empty()) {
            head += " " + option.valueName;
        }
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    // A help of several lines goes on under its first line.
    const std::string indent(width + 2, ' ');
    for (std::size_t i = 0; i < options_.size(); ++i) {
        text += heads[i] + std::string(width - heads[i].size() + 2, ' ');
        for (const char c : options_[i].help) {
            text += c;
            if (c == '\n') {
                text += indent;
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace olvane::cli
