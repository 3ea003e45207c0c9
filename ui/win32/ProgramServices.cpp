#include "ProgramServices.h"

#include <commctrl.h>

namespace olvane::win32 {

ProgramServices::ProgramServices(HINSTANCE instance, SessionLibrary& library,
                                 OptionsStorage& options)
    : context_{instance, nullptr},
      heldInput_(HeldInput::Open()),
      services_{views_,      library,    options,     hotkeys_,        ticks_,
                foreground_, errorText_, fileDialog_, heldInput_.get()} {}

void InitCommonControlClasses() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_BAR_CLASSES | ICC_HOTKEY_CLASS | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&classes);
}

}  // namespace olvane::win32
