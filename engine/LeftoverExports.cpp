// The C interface for what killed playbacks left behind. No exception leaves it.

#include <algorithm>
#include <string>

#include "FoundLeftovers.h"
#include "OlvaneLib.h"
#include "platform/Backend.h"
#include "platform/ErrorCodes.h"

using namespace olvane;

namespace {

template <std::size_t N>
void CopyText(char (&out)[N], const std::string& text) {
    const std::size_t length = std::min(text.size(), N - 1);
    text.copy(out, length);
    out[length] = '\0';
}

}  // namespace

extern "C" {

OLVANE_API int32_t OlvaneReleaseLeftovers(int32_t flags, OlvaneLeftovers* report) {
    OlvaneLeftovers local{};
    OlvaneLeftovers& out = report != nullptr ? *report : local;
    out = OlvaneLeftovers{};
    if ((flags & ~OLVANE_RELEASE_ANY_HELD) != 0) {
        return static_cast<int32_t>(kErrorInvalidParameter);
    }
    try {
        const FoundLeftovers found = FindLeftovers();
        out.unreadableEntries = found.unreadable;
        CopyText(out.folder, found.folder);
        CopyText(out.folderProblem, found.problem);
        // Each backend undoes what its own playbacks leave, whichever one this
        // process is to use: asking here chooses none.
        std::int32_t result = 0;
        const BackendFamily& backends = CompiledBackends();
        for (std::size_t i = 0; i < backends.count; ++i) {
            const BackendEntry& backend = backends.entries[i];
            if (backend.undoLeftovers != nullptr) {
                const std::int32_t undone =
                    backend.undoLeftovers(found, (flags & OLVANE_RELEASE_ANY_HELD) != 0, out);
                result = result != 0 ? result : undone;
            }
        }
        return result;
    } catch (...) {
        return static_cast<int32_t>(kErrorNotEnoughMemory);
    }
}

}  // extern "C"
