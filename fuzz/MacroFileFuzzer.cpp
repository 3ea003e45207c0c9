// Hostile macro files: whatever the bytes, the reader must either refuse them
// untouched or hand back exactly their whole records, and what it hands back
// must survive a write and a second read unchanged.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MacroFile.h"

namespace {

// The input lives in memory, reached by a path, so no disk is worn.
struct MemoryFile {
    MemoryFile() : fd(::memfd_create("olvane-macro", 0)) {
        if (fd < 0) {
            std::abort();
        }
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    int fd;
    std::string path;
};

// $TMPDIR when set (the fuzz stage points it at a folder in memory).
std::string WritePath() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") +
           "/olvane-fuzz-macro-" + std::to_string(::getpid()) + ".mac";
}

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

constexpr olvane::EVENTMSG kSentinel{0xdeadbeef, 1, 2, 3, 4};

bool Same(const olvane::EVENTMSG& a, const olvane::EVENTMSG& b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile input;
    static const std::string output = WritePath();
    Require(::ftruncate(input.fd, 0) == 0);
    Require(::pwrite(input.fd, data, size, 0) == static_cast<ssize_t>(size));

    // Records are appended: what the list held before must stay in front.
    std::vector<olvane::EVENTMSG> events{kSentinel};
    const std::int32_t result = olvane::ReadEventsFromFile(input.path.c_str(), events);
    const bool isMacro =
        size >= olvane::kMacroSignatureSize &&
        std::memcmp(data, olvane::kMacroSignature, olvane::kMacroSignatureSize) == 0;
    Require(!events.empty() && Same(events.front(), kSentinel));
    if (!isMacro) {
        Require(result == olvane::kNoMacroFile && events.size() == 1);
        return 0;
    }
    const std::size_t records = (size - olvane::kMacroSignatureSize) / olvane::kMacroRecordSize;
    Require(result == 0 && events.size() == 1 + records);
    Require(std::memcmp(events.data() + 1, data + olvane::kMacroSignatureSize,
                        records * olvane::kMacroRecordSize) == 0);

    Require(olvane::WriteEventsToFile(output.c_str(), events.data() + 1, records) == 0);
    std::vector<olvane::EVENTMSG> again;
    Require(olvane::ReadEventsFromFile(output.c_str(), again) == 0 && again.size() == records);
    for (std::size_t i = 0; i < records; ++i) {
        Require(Same(again[i], events[i + 1]));
    }
    return 0;
}
