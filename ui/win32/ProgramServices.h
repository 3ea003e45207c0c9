#pragma once

#include <memory>

#include "FileOptionsStorage.h"
#include "HeldInput.h"
#include "OlvaneSessionLibrary.h"
#include "UiContext.h"
#include "Win32FileDialog.h"
#include "Win32ForegroundWindow.h"
#include "Win32HotkeyService.h"
#include "Win32SystemErrorText.h"
#include "Win32TickSource.h"
#include "WindowFactory.h"
#include "platform/UiServices.h"

namespace olvane::win32 {

// Everything the dialogs need of Windows, gathered once for the program (and
// for the tests, which swap the library and the settings for their own).
class ProgramServices {
public:
    ProgramServices(HINSTANCE instance, SessionLibrary& library, OptionsStorage& options);
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    UiServices& Services() { return services_; }
    UiContext& Context() { return context_; }

private:
    UiContext context_;
    WindowFactory views_{context_};
    Win32HotkeyService hotkeys_{context_};
    Win32TickSource ticks_;
    Win32ForegroundWindow foreground_{context_};
    Win32SystemErrorText errorText_;
    Win32FileDialog fileDialog_{context_};
    std::unique_ptr<HeldInput> heldInput_;
    UiServices services_;
};

// Registers the common-control classes the templates use: the status bar and
// the hot-key control. Once per process, before the first dialog.
void InitCommonControlClasses();

}  // namespace olvane::win32
