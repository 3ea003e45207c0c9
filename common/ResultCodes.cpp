#include "ResultCodes.h"

namespace olvane {

const ResultCode* FindResultCode(std::int32_t code) {
    for (const ResultCode& row : kResultCodes) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

std::string ResultText(std::int32_t code, const std::string& fileName) {
    const ResultCode* row = FindResultCode(code);
    if (row == nullptr) {
        return {};
    }
    std::string text = row->text;
    const std::string subject = fileName.empty() ? "The file" : "\"" + fileName + "\"";
    for (auto at = text.find("%1"); at != std::string::npos;
         at = text.find("%1", at + subject.size())) {
        text.replace(at, 2, subject);
    }
    return text;
}

std::string StartFailureText(std::int32_t code, std::string_view backend, StartingSession session,
                             std::string_view display) {
    const StartFact fact = display.empty() ? StartFact::DisplayUnset : StartFact::DisplaySet;
    for (const StartFailure& row : kStartFailures) {
        if (row.code != code || (row.backend != nullptr && backend != row.backend) ||
            (row.session != StartingSession::Either && row.session != session) ||
            (row.fact != StartFact::Any && row.fact != fact)) {
            continue;
        }
        std::string text = row.text;
        if (const auto at = text.find("%D"); at != std::string::npos) {
            text.replace(at, 2, display);
        }
        return text;
    }
    const std::string number = "system error " + std::to_string(code);
    const std::string text = ResultText(code, {});
    if (text.empty()) {
        return number;
    }
    return code < 0 ? text : text + " (" + number + ")";
}

}  // namespace olvane
