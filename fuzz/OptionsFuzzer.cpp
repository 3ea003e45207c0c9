// Hostile Options files: a load never fails, it reads what the standard
// streams read from the same bytes in the classic locale, and whatever it
// yields is saved and loaded back unchanged.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <locale>
#include <sstream>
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

// Each value only when the stream reads it, as the loader promises.
template <typename T>
bool Take(std::istream& in, T& field) {
    T value{};
    if (!(in >> value)) {
        return false;
    }
    field = value;
    return true;
}

// The same reading done with the standard streams, as a second opinion.
Settings StreamReading(const std::string& bytes) {
    Settings s;
    std::istringstream in(bytes);
    in.imbue(std::locale::classic());
    if (!(Take(in, s.ignoreMouse) && Take(in, s.playback.addToRecordedTime) &&
          Take(in, s.playback.atRecordedSpeed) && Take(in, s.playback.repeatCount) &&
          Take(in, s.playback.intervalMs) && Take(in, s.ui.recordHotkey.virtualKey) &&
          Take(in, s.ui.recordHotkey.modifiers) && Take(in, s.ui.playbackHotkey.virtualKey) &&
          Take(in, s.ui.playbackHotkey.modifiers))) {
        return s;
    }
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    std::string line;
    if (!std::getline(in, line)) {
        return s;
    }
    // The line end was there unless the line ran into the end of the bytes.
    if (!in.eof() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    s.ui.lastFile = line;
    if (in.peek() != std::char_traits<char>::eof()) {
        Take(in, s.ui.closeAfterPlayback);
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = SetUpFolder();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr);
    Require(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    const Settings loaded = Load();
    Require(Same(loaded, StreamReading(std::string(reinterpret_cast<const char*>(data), size))));
    Require(loaded.ui.lastFile.find('\n') == std::string::npos);
    olvane::SaveOptions(loaded.ignoreMouse, loaded.playback, loaded.ui);
    Require(Same(Load(), loaded));
    return 0;
}
