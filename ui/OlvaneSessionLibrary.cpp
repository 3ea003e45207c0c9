#include "OlvaneSessionLibrary.h"

#include <cstddef>
#include <vector>

#include "RegularFile.h"
#include "ResultCodes.h"

namespace olvane {

// PlaybackOptions goes to the library as OlvanePlaybackOptions, field by field
// below; the two must stay alike so the settings and the library agree.
static_assert(sizeof(PlaybackOptions) == sizeof(OlvanePlaybackOptions));
static_assert(offsetof(PlaybackOptions, atRecordedSpeed) ==
              offsetof(OlvanePlaybackOptions, atRecordedSpeed));
static_assert(offsetof(PlaybackOptions, addToRecordedTime) ==
              offsetof(OlvanePlaybackOptions, addToRecordedTime));
static_assert(offsetof(PlaybackOptions, intervalMs) == offsetof(OlvanePlaybackOptions, intervalMs));
static_assert(offsetof(PlaybackOptions, repeatCount) ==
              offsetof(OlvanePlaybackOptions, repeatCount));

std::int32_t OlvaneSessionLibrary::RecordTo(const std::string& fileName, std::int32_t mouse,
                                            OlvaneFinishedCallback onFinished) {
    const OlvaneRecordOptions options{sizeof(OlvaneRecordOptions), mouse, 0};
    return ::RecordToWithOptions(fileName.c_str(), &options, onFinished);
}

std::int32_t OlvaneSessionLibrary::PlaybackFrom(const std::string& fileName,
                                                const PlaybackOptions& options,
                                                OlvaneFinishedCallback onFinished,
                                                OlvaneProgressCallback onProgress) {
    OlvanePlaybackOptions passed{};
    passed.atRecordedSpeed = options.atRecordedSpeed;
    passed.addToRecordedTime = options.addToRecordedTime;
    passed.intervalMs = options.intervalMs;
    passed.repeatCount = options.repeatCount;
    const std::int32_t result = ::PlaybackFrom(fileName.c_str(), passed, onFinished, onProgress);
    // The library finds no macro in a pipe or a device; the user is told what
    // the name stands for instead.
    if (result == OLVANE_NOT_A_MACRO_FILE && KindOf(fileName) == FileKind::Special) {
        return kNotARegularFile;
    }
    return result;
}

std::int32_t OlvaneSessionLibrary::MacroEventCount(const std::string& fileName) {
    OlvaneEventMsg* events = nullptr;
    std::int32_t count = 0;
    if (::ReadMacroFile(fileName.c_str(), &events, &count) != 0) {
        return -1;
    }
    FreeMacroEvents(events);  // the library's array goes back to the library
    return count;
}

std::int32_t OlvaneSessionLibrary::GetLastRecordingOutcome(std::string& recoveryPath) {
    // Asked twice when the first buffer was too small: the path is cut to size.
    std::vector<char> buffer(1024);
    for (;;) {
        buffer.back() = '\0';
        const std::int32_t outcome =
            ::GetLastRecordingOutcome(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
        std::string path(buffer.data());
        if (path.size() + 1 < buffer.size() || buffer.size() >= (1u << 20)) {
            recoveryPath = std::move(path);
            return outcome;
        }
        buffer.assign(buffer.size() * 4, '\0');
    }
}

void OlvaneSessionLibrary::ReleaseLeftovers() {
    // Nothing to tell the user: what could not be released stays for the next start.
    OlvaneReleaseLeftovers(0, nullptr);
}

void OlvaneSessionLibrary::EndSessions(const EndingKeys& keys) {
    ::EndSessionsWithKeys(keys.data(), static_cast<std::int32_t>(keys.size()));
}

}  // namespace olvane
