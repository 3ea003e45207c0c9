#pragma once

#include "platform/SessionLibrary.h"

namespace olvane {

// SessionLibrary over OlvaneLib's exports. Whatever links this links OlvaneLib.
class OlvaneSessionLibrary final : public SessionLibrary {
public:
    std::int32_t RecordTo(const std::string& fileName, std::int32_t mouse,
                          OlvaneFinishedCallback onFinished) override;
    std::int32_t PlaybackFrom(const std::string& fileName, const PlaybackOptions& options,
                              OlvaneFinishedCallback onFinished,
                              OlvaneProgressCallback onProgress) override;
    std::int32_t MacroEventCount(const std::string& fileName) override;
    std::int32_t GetLastRecordingOutcome(std::string& recoveryPath) override;
    void ReleaseLeftovers() override;
    void EndSessions(const EndingKeys& keys) override;
};

}  // namespace olvane
