#include "UiTestBed.h"

#include <fstream>
#include <random>

namespace olvane::test {

UiTestBed::UiTestBed() {
    folder = std::filesystem::temp_directory_path() /
             ("olvane-ui-test-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
}

UiTestBed::~UiTestBed() {
    dialog.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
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
