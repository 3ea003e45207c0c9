#pragma once
// The record that a running playback keeps of what it has changed on the
// system and not yet undone: the keys and buttons it holds down and (on X11)
// the keys whose auto-repeat it has turned off. It is a small file mapped into
// memory and changed in place, byte by byte, as the playback goes, so that a
// process killed at any moment leaves behind what it held; the next start of
// the program or the shell tool reads it and undoes that. Display-free and
// system-free: the bytes, their names and how to read them.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvane::leftovers {

inline constexpr std::size_t kRecordSize = 512;
// At most this many keys held at once are kept; a macro holds a handful.
inline constexpr std::size_t kMaxHeldKeys = 64;
// The longest place (X display name) a record keeps; longer names are cut.
inline constexpr std::size_t kMaxPlace = 63;

// Which process a record belongs to: its id and when it started (on the
// system's own clock), so that a later process given the same id is not
// mistaken for it.
struct ProcessIdentity {
    std::uint32_t pid = 0;
    std::uint64_t started = 0;
    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// A key held down. code: the X keycode, or on Windows the virtual-key code;
// scan: the set-1 scan code a Windows key was played by (0 when by its code).
struct HeldKey {
    std::uint16_t code = 0;
    std::uint8_t scan = 0;
    bool extended = false;
    // A key played by scan code is that key whatever its code says.
    bool SameKeyAs(const HeldKey& other) const {
        return extended == other.extended &&
               (scan != 0 ? scan == other.scan : other.scan == 0 && code == other.code);
    }
    friend bool operator==(const HeldKey&, const HeldKey&) = default;
};

// What a record says.
struct Leftovers {
    ProcessIdentity process;
    std::string place;  // the X display it played on; empty on Windows
    std::vector<HeldKey> keys;
    std::uint32_t buttons = 0;   // bit n-1 for button n (X); Windows: left, right, middle, X1, X2
    std::bitset<256> repeatOff;  // X keycodes whose auto-repeat the playback turned off
};

// A fresh record of a process that holds nothing yet, into `block` (kRecordSize bytes).
void Begin(unsigned char* block, ProcessIdentity process, std::string_view place);
// Each change, as the playback makes it. Every byte written leaves a record
// that reads as what was held before or after the change (or, for a key, with
// the key not yet or no longer listed).
void NoteKey(unsigned char* block, HeldKey key, bool down);
void NoteButton(unsigned char* block, unsigned button, bool down);
void NoteRepeatOff(unsigned char* block, unsigned keycode, bool off);
// None when the bytes are no record (wrong size, signature or version).
std::optional<Leftovers> Parse(const unsigned char* bytes, std::size_t size);

// The file name of a process's record, and back; none for any other name.
std::string RecordName(ProcessIdentity process);
std::optional<ProcessIdentity> ParseRecordName(std::string_view name);
// The name a record is made under before it is renamed into place: a record
// is never seen half made.
std::string PendingName(ProcessIdentity process);
std::optional<ProcessIdentity> ParsePendingName(std::string_view name);

}  // namespace olvane::leftovers
