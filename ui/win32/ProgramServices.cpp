#include "ProgramServices.h"

#include <commctrl.h>

namespace olvane::win32 {

ProgramServices::ProgramServices(HINSTANCE instance, SessionLibrary& library,
                                 OptionsStorage& options)
    : context{instance, nullptr}, heldInput(HeldInput::Open()), services{views,          library,
                                                                         options,        hotkeys,
                                                                         ticks,          foreground,
                                                                         errorText,      fileDialog,
                                                                         heldInput.get()} {}

void InitCommonControlClasses() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_BAR_CLASSES | ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&classes);
}

}  // namespace olvane::win32
