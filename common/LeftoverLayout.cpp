#include "LeftoverLayout.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace olvane::leftovers {
namespace {

// Where each field sits. Native byte order: a record is read only on the
// machine that wrote it.
constexpr char kSignature[8] = {'O', 'L', 'V', 'L', 'E', 'F', 'T', '\0'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kSignatureAt = 0;
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kPidAt = 12;
constexpr std::size_t kStartedAt = 16;
constexpr std::size_t kPlaceAt = 24;  // kMaxPlace + 1 bytes, zero-terminated
constexpr std::size_t kButtonsAt = 88;
constexpr std::size_t kRepeatOffAt = 92;  // 32 bytes, a bit per X keycode
constexpr std::size_t kKeysAt = 128;      // kMaxHeldKeys slots of kSlotSize
constexpr std::size_t kSlotSize = 4;      // code (2 bytes), scan, flags
static_assert(kKeysAt + kMaxHeldKeys * kSlotSize <= kRecordSize);
static_assert(kPlaceAt + kMaxPlace + 1 <= kButtonsAt);

// A slot's flags. kUsed is written last when a key is listed and cleared first
// when it is taken off, so a slot is never read half written.
constexpr std::uint8_t kUsed = 1;
constexpr std::uint8_t kExtended = 2;

constexpr std::string_view kRecordSuffix = ".held";
constexpr std::string_view kPendingPrefix = ".";
constexpr std::string_view kPendingSuffix = ".new";

template <typename T>
T Read(const unsigned char* bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

template <typename T>
void Write(unsigned char* bytes, std::size_t at, T value) {
    std::memcpy(bytes + at, &value, sizeof value);
}

HeldKey SlotKey(const unsigned char* slot) {
    return HeldKey{Read<std::uint16_t>(slot, 0), slot[2], (slot[3] & kExtended) != 0};
}

std::string Identity(ProcessIdentity process) {
    return std::to_string(process.pid) + "-" + std::to_string(process.started);
}

std::optional<ProcessIdentity> ParseIdentity(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) {
        return std::nullopt;
    }
    ProcessIdentity process;
    const char* end = text.data() + text.size();
    const auto pid = std::from_chars(text.data(), text.data() + dash, process.pid);
    const auto started = std::from_chars(text.data() + dash + 1, end, process.started);
    if (pid.ec != std::errc{} || pid.ptr != text.data() + dash || started.ec != std::errc{} ||
        started.ptr != end) {
        return std::nullopt;
    }
    return process;
}

std::optional<ProcessIdentity> Between(std::string_view name, std::string_view prefix,
                                       std::string_view suffix) {
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    return ParseIdentity(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

}  // namespace

void Begin(unsigned char* block, ProcessIdentity process, std::string_view place) {
    std::memset(block, 0, kRecordSize);
    std::memcpy(block + kSignatureAt, kSignature, sizeof kSignature);
    Write(block, kVersionAt, kVersion);
    Write(block, kPidAt, process.pid);
    Write(block, kStartedAt, process.started);
    const std::size_t length = std::min(place.size(), kMaxPlace);
    std::memcpy(block + kPlaceAt, place.data(), length);
}

void NoteKey(unsigned char* block, HeldKey key, bool down) {
    unsigned char* free = nullptr;
    for (std::size_t i = 0; i < kMaxHeldKeys; ++i) {
        unsigned char* slot = block + kKeysAt + i * kSlotSize;
        if ((slot[3] & kUsed) == 0) {
            free = free == nullptr ? slot : free;
            continue;
        }
        if (SlotKey(slot).SameKeyAs(key)) {
            if (!down) {
                slot[3] = 0;
            }
            return;  // listed once, however often it goes down
        }
    }
    if (down && free != nullptr) {
        Write(free, 0, key.code);
        free[2] = key.scan;
        free[3] = static_cast<std::uint8_t>(kUsed | (key.extended ? kExtended : 0));
    }
}

void NoteButton(unsigned char* block, unsigned button, bool down) {
    if (button == 0 || button > 32) {
        return;
    }
    // One byte at a time: the byte that changes is written whole.
    unsigned char& byte = block[kButtonsAt + (button - 1) / 8];
    const auto bit = static_cast<unsigned char>(1u << ((button - 1) % 8));
    byte = static_cast<unsigned char>(down ? byte | bit : byte & ~bit);
}

void NoteRepeatOff(unsigned char* block, unsigned keycode, bool off) {
    if (keycode > 255) {
        return;
    }
    unsigned char& byte = block[kRepeatOffAt + keycode / 8];
    const auto bit = static_cast<unsigned char>(1u << (keycode % 8));
    byte = static_cast<unsigned char>(off ? byte | bit : byte & ~bit);
}

std::optional<Leftovers> Parse(const unsigned char* bytes, std::size_t size) {
    if (size != kRecordSize ||
        std::memcmp(bytes + kSignatureAt, kSignature, sizeof kSignature) != 0 ||
        Read<std::uint32_t>(bytes, kVersionAt) != kVersion) {
        return std::nullopt;
    }
    Leftovers found;
    found.process = {Read<std::uint32_t>(bytes, kPidAt), Read<std::uint64_t>(bytes, kStartedAt)};
    const auto* place = reinterpret_cast<const char*>(bytes + kPlaceAt);
    found.place.assign(place, std::find(place, place + kMaxPlace, '\0'));
    for (std::size_t i = 0; i < 4; ++i) {
        found.buttons |= std::uint32_t{bytes[kButtonsAt + i]} << (8 * i);
    }
    for (unsigned keycode = 0; keycode < 256; ++keycode) {
        found.repeatOff[keycode] = ((bytes[kRepeatOffAt + keycode / 8] >> (keycode % 8)) & 1u) != 0;
    }
    for (std::size_t i = 0; i < kMaxHeldKeys; ++i) {
        const unsigned char* slot = bytes + kKeysAt + i * kSlotSize;
        if ((slot[3] & kUsed) != 0) {
            found.keys.push_back(SlotKey(slot));
        }
    }
    return found;
}

std::string RecordName(ProcessIdentity process) {
    return Identity(process) + std::string(kRecordSuffix);
}

std::optional<ProcessIdentity> ParseRecordName(std::string_view name) {
    return Between(name, "", kRecordSuffix);
}

std::string PendingName(ProcessIdentity process) {
    return std::string(kPendingPrefix) + Identity(process) + std::string(kPendingSuffix);
}

std::optional<ProcessIdentity> ParsePendingName(std::string_view name) {
    return Between(name, kPendingPrefix, kPendingSuffix);
}

}  // namespace olvane::leftovers
