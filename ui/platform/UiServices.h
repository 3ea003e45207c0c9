#pragma once

#include "FileDialog.h"
#include "ForegroundWindow.h"
#include "HeldInput.h"
#include "HotkeyService.h"
#include "OptionsStorage.h"
#include "SessionLibrary.h"
#include "SystemErrorText.h"
#include "TickSource.h"
#include "ViewFactory.h"

namespace olvane {

// What the dialogs need of the platform, gathered by the program's main function.
// Everything referred to outlives myapp::InitInstance.
struct UiServices {
    ViewFactory& views;
    SessionLibrary& library;
    OptionsStorage& options;
    HotkeyService& hotkeys;
    TickSource& ticks;
    ForegroundWindow& foreground;
    SystemErrorText& errorText;
    FileDialog& fileDialog;
    // Which keys and buttons are held; none when the system cannot be asked
    // (the sessions that hot keys start then begin at once).
    HeldInput* heldInput;
};

}  // namespace olvane
