#include "RecoveryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "MacroFile.h"
#include "Utf8Path.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;

// A variable of the environment in UTF-8.
std::string Environment(const char* name) {
#if defined(_WIN32)
    // The narrow copy of the environment is in the ANSI code page.
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
    return value != nullptr ? Utf8Name(fs::path(value)) : std::string();
#else
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
#endif
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// A recovery file holds keystrokes, passwords among them: it is kept only in a
// real folder (no link that someone else may have planted) that its owner alone
// can enter. A folder that cannot be made so, say one that another user owns in
// the shared temporary folder, is not used.
bool MakePrivateFolder(const std::string& folderName) {
    const fs::path folder = Utf8Path(folderName);
    std::error_code error;
    fs::create_directories(folder, error);
    if (fs::symlink_status(folder, error).type() != fs::file_type::directory || error) {
        return false;
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return !error;
}

bool TakenByEveryFileSystem(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// The length of the UTF-8 sequence of a character outside ASCII that starts
// at `at`, or 0 when none does there: every file system takes those
// characters (the letters of other scripts that names are made of).
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // The shortest form only, no surrogates, nothing beyond U+10FFFF.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::string RecoveryFileStem(const std::string& target) {
    // Either separator: a name typed for one system may reach the other.
    const auto separator = target.find_last_of("/\\");
    std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    std::string stem;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t sequence = Utf8SequenceAt(name, at);
        if (sequence > 0) {
            stem.append(name, at, sequence);
            at += sequence;
        } else {
            stem += TakenByEveryFileSystem(name[at]) ? name[at] : '_';
            ++at;
        }
    }
    // No leading dot (hidden, or "." and ".."), and room left in the name for
    // the time and a number whatever the target's length, cut between characters.
    stem.erase(0, stem.find_first_not_of('.'));
    if (stem.size() > kMaxRecoveryStem) {
        std::size_t cut = kMaxRecoveryStem;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        stem.resize(cut);
    }
    return stem.empty() ? std::string("recording") : stem;
}

std::vector<std::string> RecoveryFolders() {
    std::vector<std::string> folders;
#if defined(_WIN32)
    const std::string localAppData = Environment("LOCALAPPDATA");
    if (!localAppData.empty()) {
        folders.push_back(localAppData + "\\Olvane\\Recovered");
    }
#else
    const std::string state = Environment("XDG_STATE_HOME");
    const std::string home = Environment("HOME");
    if (!state.empty() && state.front() == '/') {
        folders.push_back(state + "/Olvane/recovered");
    } else if (!home.empty()) {
        folders.push_back(home + "/.local/state/Olvane/recovered");
    }
#endif
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (!error) {
        folders.push_back(Utf8Name(temp / "Olvane-recovered"));
    }
    return folders;
}

RecordingResult KeepInRecoveryFile(const std::string& target, const EVENTMSG* events,
                                   std::size_t count) {
    const std::string name = RecoveryFileStem(target) + "-" + TimeStamp();
    for (const std::string& folder : RecoveryFolders()) {
        if (!MakePrivateFolder(folder)) {
            continue;
        }
        std::error_code error;
        for (int attempt = 1; attempt <= 100; ++attempt) {
            const std::string suffix = attempt == 1 ? "" : "-" + std::to_string(attempt);
            const std::string path = Utf8Name(Utf8Path(folder) / Utf8Path(name + suffix + ".mac"));
            if (fs::exists(Utf8Path(path), error)) {
                continue;
            }
            if (WriteEventsToFile(path.c_str(), events, count) == 0) {
                return {RecordingOutcome::Recovered, path};
            }
            break;  // this folder does not take files; try the next one
        }
    }
    return {RecordingOutcome::Lost, {}};
}

}  // namespace olvane
