// Hostile Options files: a load never fails, and whatever it yields must be
// saved and loaded back unchanged.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OptionsStore.h"

namespace {

struct Settings {
    bool ignoreMouse = false;
    olvane::PlaybackOptions playback;
    olvane::UiOptions ui;
};

bool Same(const Settings& a, const Settings& b) {
    return a.ignoreMouse == b.ignoreMouse &&
           a.playback.atRecordedSpeed == b.playback.atRecordedSpeed &&
           a.playback.addToRecordedTime == b.playback.addToRecordedTime &&
           a.playback.intervalMs == b.playback.intervalMs &&
           a.playback.repeatCount == b.playback.repeatCount &&
           a.ui.recordHotkey.modifiers == b.ui.recordHotkey.modifiers &&
           a.ui.recordHotkey.virtualKey == b.ui.recordHotkey.virtualKey &&
           a.ui.playbackHotkey.modifiers == b.ui.playbackHotkey.modifiers &&
           a.ui.playbackHotkey.virtualKey == b.ui.playbackHotkey.virtualKey &&
           a.ui.lastFile == b.ui.lastFile && a.ui.closeAfterPlayback == b.ui.closeAfterPlayback;
}

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

Settings Load() {
    Settings s;
    olvane::LoadOptions(s.ignoreMouse, s.playback, s.ui);
    return s;
}

// The settings folder goes to a private folder under $TMPDIR (the fuzz stage
// points it at a folder in memory), so the fuzzer never meets the user's own
// settings and its saves wear no disk.
std::string SetUpFolder() {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") +
                          "/olvane-fuzz-options-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    ::setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    return olvane::GetOptionsFilePath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = SetUpFolder();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr);
    Require(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    const Settings loaded = Load();
    Require(loaded.ui.lastFile.find('\n') == std::string::npos);
    olvane::SaveOptions(loaded.ignoreMouse, loaded.playback, loaded.ui);
    Require(Same(Load(), loaded));
    return 0;
}
