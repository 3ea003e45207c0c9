#include "MacroFile.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "AtomicFile.h"
#include "RegularFile.h"
#include "Utf8Path.h"

namespace olvane {
namespace {

// Records are the in-memory EVENTMSG bytes on the little-endian machines this
// builds for, so files are read into and written from the event list directly.
static_assert(std::endian::native == std::endian::little, "records are little-endian");
static_assert(sizeof(EVENTMSG) == kMacroRecordSize);

using File = FilePtr;

constexpr std::size_t kRecordsPerRead = 4096;

// Opens a macro file and reads past its signature; null with kNoMacroFile when
// it is none. A pipe or a device is never waited on, and holds no macro file:
// callers know no other result for it.
File OpenMacro(const char* fileName, std::int32_t& error) {
    error = kNoMacroFile;
    if (fileName == nullptr) {
        return nullptr;
    }
    FileKind kind = FileKind::Missing;
    File file = OpenRegularFileForReading(fileName, kind);
    unsigned char signature[kMacroSignatureSize];
    if (!file || std::fread(signature, 1, sizeof(signature), file.get()) != sizeof(signature) ||
        std::memcmp(signature, kMacroSignature, sizeof(signature)) != 0) {
        return nullptr;
    }
    return file;
}

// The records that the file's size promises: a hint for how much room to make,
// since the file may change while it is read (0 when its size is unknown).
std::uintmax_t RecordsBySize(const char* fileName) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(Utf8Path(fileName), error);
    return !error && size > kMacroSignatureSize ? (size - kMacroSignatureSize) / kMacroRecordSize
                                                : 0;
}

}  // namespace

std::int32_t ReadEventsFromFile(const char* fileName, std::vector<EVENTMSG>& events) {
    std::int32_t error = 0;
    File file = OpenMacro(fileName, error);
    if (!file) {
        return error;
    }

    const std::size_t originalSize = events.size();
    try {
        const std::uintmax_t promised = RecordsBySize(fileName);
        if (promised > events.max_size() - originalSize) {
            return kErrorNotEnoughMemory;
        }
        events.reserve(originalSize + static_cast<std::size_t>(promised));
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
        return kWriteInvalidArgument;
    }
    // Runs inside a hook procedure when a recording finishes: no exception may
    // leave it; memory that cannot be had, or anything else that throws on the
    // way, is one more reason to fail.
    try {
        return ReplaceFileAtomically(fileName, kMacroSignature, kMacroSignatureSize, events,
                                     count * kMacroRecordSize);
    } catch (const std::bad_alloc&) {
        return kWriteOutOfMemory;
    } catch (...) {
        return kWriteFailed;
    }
}

}  // namespace olvane
