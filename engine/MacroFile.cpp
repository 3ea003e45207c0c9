#include "MacroFile.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "AtomicFile.h"

namespace olvane {
namespace {

// Records are the in-memory EVENTMSG bytes on the little-endian machines this
// builds for, so files are read into and written from the event list directly.
static_assert(std::endian::native == std::endian::little, "records are little-endian");
static_assert(sizeof(EVENTMSG) == kMacroRecordSize);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t kRecordsPerRead = 4096;

}  // namespace

std::int32_t ReadEventsFromFile(const char* fileName, std::vector<EVENTMSG>& events) {
    if (fileName == nullptr) {
        return kNoMacroFile;
    }
    File file(std::fopen(fileName, "rb"));
    if (!file) {
        return kNoMacroFile;
    }
    unsigned char signature[kMacroSignatureSize];
    if (std::fread(signature, 1, sizeof(signature), file.get()) != sizeof(signature) ||
        std::memcmp(signature, kMacroSignature, sizeof(signature)) != 0) {
        return kNoMacroFile;
    }

    const std::size_t originalSize = events.size();
    try {
        std::error_code error;
        const auto fileSize = std::filesystem::file_size(fileName, error);
        if (!error && fileSize > kMacroSignatureSize) {
            const auto records = (fileSize - kMacroSignatureSize) / kMacroRecordSize;
            if (records > events.max_size() - originalSize) {
                return kErrorNotEnoughMemory;
            }
            events.reserve(originalSize + static_cast<std::size_t>(records));
        }
        // Reads whole blocks; a short read ends the file, and a partial record in
        // it is dropped, just as record-by-record reading would drop it.
        std::vector<EVENTMSG> block(kRecordsPerRead);
        for (;;) {
            const std::size_t bytes =
                std::fread(block.data(), 1, block.size() * kMacroRecordSize, file.get());
            const auto records = static_cast<std::ptrdiff_t>(bytes / kMacroRecordSize);
            events.insert(events.end(), block.begin(), block.begin() + records);
            if (bytes < block.size() * kMacroRecordSize) {
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        events.resize(originalSize);
        events.shrink_to_fit();
        return kErrorNotEnoughMemory;
    } catch (const std::length_error&) {
        events.resize(originalSize);
        return kErrorNotEnoughMemory;
    }
    return 0;
}

std::uint32_t WriteEventsToFile(const char* fileName, const EVENTMSG* events, std::size_t count) {
    if (fileName == nullptr || *fileName == '\0' || (events == nullptr && count > 0) ||
        count > (SIZE_MAX - kMacroSignatureSize) / kMacroRecordSize) {
        return static_cast<std::uint32_t>(std::errc::invalid_argument);
    }
    // Runs inside a hook procedure when a recording finishes: no exception may
    // leave it, and memory that cannot be had is one more reason to fail.
    try {
        return ReplaceFileAtomically(fileName, kMacroSignature, kMacroSignatureSize, events,
                                     count * kMacroRecordSize);
    } catch (const std::bad_alloc&) {
        return static_cast<std::uint32_t>(kErrorNotEnoughMemory);
    }
}

}  // namespace olvane
