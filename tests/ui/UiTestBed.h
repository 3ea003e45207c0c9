#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "CallLog.h"
#include "FakeServices.h"
#include "FakeViews.h"
#include "OlvaneDialog2.h"
#include "TempFolder.h"
#include "platform/UiServices.h"

namespace olvane::test {

// Every fake the dialogs need, wired into one UiServices, and a scratch folder.
struct UiTestBed {
    UiTestBed() = default;
    ~UiTestBed();

    // A main dialog over the fakes, initialised as its window would be, its log cleared.
    OlvaneDialog2& OpenMainDialog(const std::string& commandLine = "");
    FakeMainView& MainView() { return *views.mainView; }
    // Writes a small file in the scratch folder; its path.
    std::string MakeFile(const std::string& name);
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    CallLog log;
    FakeViewFactory views{log};
    FakeSessionLibrary library{log};
    FakeOptionsStorage options{log};
    FakeHotkeys hotkeys{log};
    FakeTicks ticks;
    FakeForeground foreground{log};
    FakeErrorText errorText;
    FakeFileDialog fileDialog;
    FakeHeldInput heldInput;
    UiServices services{views,      library,   options,    hotkeys,   ticks,
                        foreground, errorText, fileDialog, &heldInput};
    std::unique_ptr<OlvaneDialog2> dialog;
    TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
};

}  // namespace olvane::test
