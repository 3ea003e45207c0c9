#pragma once

#include <QWidget>
#include <string>

namespace olvane {

// A modal message box owned by owner with an OK button only: text and caption
// as given (8-bit UTF-8, "\r\n" or "\n" line breaks), with the error icon or none.
void ShowMessage(QWidget* owner, const std::string& text, const std::string& caption,
                 bool errorIcon);

}  // namespace olvane
