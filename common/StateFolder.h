#pragma once
// The user's folder of Olvane's own for what running sessions keep while they
// run (common/LeftoverLayout.h): on Linux $XDG_RUNTIME_DIR/olvane, which only
// the user can enter and which the system empties when the user's last session
// ends; on Windows %LOCALAPPDATA%\Olvane\sessions. Files in it are made whole
// under a pending name and renamed into place, and then mapped into memory so
// that the process changes them in place; every entry is looked at without
// following a link or waiting on a pipe.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "LeftoverLayout.h"

namespace olvane {

class StateFolder {
public:
    // A file's bytes mapped into memory: what is written there reaches the
    // file, whatever becomes of the process afterwards.
    class Mapping {
    public:
        Mapping(unsigned char* bytes, std::size_t size, void* handle);
        ~Mapping();
        Mapping(const Mapping&) = delete;
        Mapping& operator=(const Mapping&) = delete;
        unsigned char* Bytes() const { return bytes_; }

    private:
        unsigned char* bytes_;
        std::size_t size_;
        void* handle_;  // the system's mapping object where it has one
    };

    enum class EntryKind {
        Regular,     // a regular file, read
        NotAFile,    // a folder, a pipe, a link, a device: never opened
        Unreadable,  // a regular file that could not be opened or read
    };
    struct Entry {
        std::string name;
        EntryKind kind = EntryKind::Regular;
        std::vector<unsigned char> bytes;  // of a regular file, at most the limit + 1
    };

    // The folder; made first when `create` says so. None when there is none:
    // `problem` is then empty when the system has no place for it (no
    // XDG_RUNTIME_DIR, or none made yet) and says why when the place is there
    // but is no private folder of the user's.
    static std::unique_ptr<StateFolder> Open(bool create, std::string& problem);
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Makes `name` with `bytes` (under `pendingName` first) and maps it; none
    // when it cannot be made, and then nothing of it is left behind.
    std::unique_ptr<Mapping> Create(const std::string& pendingName, const std::string& name,
                                    const unsigned char* bytes, std::size_t size);
    // Every entry but "." and "..", regular files read (at most limit + 1 bytes).
    std::vector<Entry> Entries(std::size_t limit) const;
    // False when it could not be removed.
    bool Remove(const std::string& name);

private:
    StateFolder(std::string path, int descriptor);

    std::string path_;
    int descriptor_;  // the open folder, where the system names files relative to one; else -1
};

// This process as records name it.
leftovers::ProcessIdentity ThisProcess();
// True when the process is known to have ended (or its id now names a process
// started later); false while it runs and whenever that cannot be told.
bool HasEnded(leftovers::ProcessIdentity process);

}  // namespace olvane
