#include "RecoveryFile.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "MacroFile.h"

namespace olvane {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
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
bool MakePrivateFolder(const std::string& folder) {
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
    for (const char c : name) {
        stem += TakenByEveryFileSystem(c) ? c : '_';
    }
    // No leading dot (hidden, or "." and ".."), and room left in the name for
    // the time and a number whatever the target's length.
    stem.erase(0, stem.find_first_not_of('.'));
    if (stem.size() > kMaxRecoveryStem) {
        stem.resize(kMaxRecoveryStem);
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
        folders.push_back((temp / "Olvane-recovered").string());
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
            const std::string path = (fs::path(folder) / (name + suffix + ".mac")).string();
            if (fs::exists(path, error)) {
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
