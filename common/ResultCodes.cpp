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

}  // namespace olvane
