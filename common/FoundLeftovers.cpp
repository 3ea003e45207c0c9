#include "FoundLeftovers.h"

#include <memory>

#include "StateFolder.h"

namespace olvane {

FoundLeftovers FindLeftovers() {
    FoundLeftovers found;
    const std::unique_ptr<StateFolder> folder = StateFolder::Open(false, found.problem);
    if (folder == nullptr) {
        return found;
    }
    found.folder = folder->Path();
    const leftovers::ProcessIdentity self = ThisProcess();
    for (const StateFolder::Entry& entry : folder->Entries(leftovers::kRecordSize)) {
        if (const auto pending = leftovers::ParsePendingName(entry.name)) {
            // One that a killed process was still making: it held nothing yet.
            if (*pending != self && HasEnded(*pending)) {
                folder->Remove(entry.name);
            }
            continue;
        }
        const auto owner = leftovers::ParseRecordName(entry.name);
        if (!owner) {
            continue;  // not ours
        }
        const bool ended = *owner != self && HasEnded(*owner);
        std::optional<leftovers::Leftovers> record;
        if (entry.kind == StateFolder::EntryKind::Regular) {
            record = leftovers::Parse(entry.bytes.data(), entry.bytes.size());
        }
        if (!record || record->process != *owner) {
            found.unreadable += 1;
            if (ended && entry.kind == StateFolder::EntryKind::Regular) {
                folder->Remove(entry.name);  // nobody will ever make sense of it
            }
            continue;
        }
        (ended ? found.ended : found.running).push_back(std::move(*record));
    }
    return found;
}

void ForgetLeftovers(const leftovers::Leftovers& ended) {
    std::string problem;
    if (const std::unique_ptr<StateFolder> folder = StateFolder::Open(false, problem)) {
        folder->Remove(leftovers::RecordName(ended.process));
    }
}

}  // namespace olvane
