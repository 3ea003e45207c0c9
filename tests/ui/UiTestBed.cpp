#include "UiTestBed.h"

#include <fstream>

namespace olvane::test {

UiTestBed::~UiTestBed() {
    dialog.reset();
}

OlvaneDialog2& UiTestBed::OpenMainDialog(const std::string& commandLine) {
    dialog = std::make_unique<OlvaneDialog2>(services);
    dialog->commandLineText = commandLine;
    dialog->OnInitDialog();
    log.Clear();
    return *dialog;
}

std::string UiTestBed::MakeFile(const std::string& name) {
    std::ofstream(folder / name) << "SADHU";
    return PathOf(name);
}

}  // namespace olvane::test
