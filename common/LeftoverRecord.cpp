#include "LeftoverRecord.h"

namespace olvane {

LeftoverRecord::LeftoverRecord(std::unique_ptr<StateFolder> folder,
                               std::unique_ptr<StateFolder::Mapping> mapping, std::string name)
    : folder_(std::move(folder)), mapping_(std::move(mapping)), name_(std::move(name)) {}

std::unique_ptr<LeftoverRecord> LeftoverRecord::Open(std::string_view place) {
    std::string problem;
    std::unique_ptr<StateFolder> folder = StateFolder::Open(true, problem);
    if (folder == nullptr) {
        return nullptr;
    }
    const leftovers::ProcessIdentity self = ThisProcess();
    unsigned char bytes[leftovers::kRecordSize];
    leftovers::Begin(bytes, self, place);
    const std::string name = leftovers::RecordName(self);
    std::unique_ptr<StateFolder::Mapping> mapping =
        folder->Create(leftovers::PendingName(self), name, bytes, sizeof bytes);
    if (mapping == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<LeftoverRecord>(
        new LeftoverRecord(std::move(folder), std::move(mapping), name));
}

LeftoverRecord::~LeftoverRecord() {
    // Unmapped first: some systems keep a mapped file from being removed.
    mapping_.reset();
    if (!kept_) {
        folder_->Remove(name_);
    }
}

void LeftoverRecord::Key(leftovers::HeldKey key, bool down) {
    leftovers::NoteKey(mapping_->Bytes(), key, down);
}

void LeftoverRecord::Button(unsigned button, bool down) {
    leftovers::NoteButton(mapping_->Bytes(), button, down);
}

void LeftoverRecord::RepeatOff(unsigned keycode, bool off) {
    leftovers::NoteRepeatOff(mapping_->Bytes(), keycode, off);
}

}  // namespace olvane
