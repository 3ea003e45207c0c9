#pragma once
// A running playback's record of what it holds (common/LeftoverLayout.h), kept
// in the state folder (common/StateFolder.h) under this process's name. Each
// change is a few bytes written into the mapped file: no system call per
// played event. Removed when it goes, which a playback lets happen only once
// it has undone everything.

#include <memory>
#include <string>
#include <string_view>

#include "LeftoverLayout.h"
#include "StateFolder.h"

namespace olvane {

class LeftoverRecord {
public:
    // A record of this process holding nothing yet, for the playback on
    // `place` (the X display; empty on Windows). None when the state folder
    // cannot be had or the file made: the playback then goes on without one.
    static std::unique_ptr<LeftoverRecord> Open(std::string_view place);
    ~LeftoverRecord();
    LeftoverRecord(const LeftoverRecord&) = delete;
    LeftoverRecord& operator=(const LeftoverRecord&) = delete;

    // Note a press before it is played and a release after it was, so that
    // the record never holds less than the system does.
    void Key(leftovers::HeldKey key, bool down);
    void Button(unsigned button, bool down);
    // Likewise: off before the repeat is turned off, on after it was turned on.
    void RepeatOff(unsigned keycode, bool off);
    // What it holds could not be undone: the record stays when it goes, and
    // the first start after this process has ended undoes it.
    void KeepForLaterStart() { kept_ = true; }

private:
    LeftoverRecord(std::unique_ptr<StateFolder> folder,
                   std::unique_ptr<StateFolder::Mapping> mapping, std::string name);

    std::unique_ptr<StateFolder> folder_;
    std::unique_ptr<StateFolder::Mapping> mapping_;
    std::string name_;
    bool kept_ = false;
};

}  // namespace olvane
