// The program Olvane on Windows: the Win32 views over the portable dialog logic.
#include <windows.h>

#include <string>

#include "CommandLineText.h"
#include "DialogItems.h"
#include "FileOptionsStorage.h"
#include "InfoRequest.h"
#include "OlvaneDialog2.h"
#include "OlvaneSessionLibrary.h"
#include "ProgramServices.h"
#include "WideText.h"
#include "myapp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    // GetCommandLineW rather than WinMain's argument: every character of the
    // names (the 8-bit text has those of the ANSI code page only), and the
    // program's own rule for skipping its name, which the tests check.
    const std::string commandLineText =
        olvane::win32::TextAfterProgramName(olvane::Utf8FromWide(GetCommandLineW()).c_str());
    // Answered in a box of its own, before any setting is read or written.
    const olvane::InfoRequest info = olvane::InfoRequestOf(commandLineText);
    if (info != olvane::InfoRequest::None) {
        olvane::win32::ShowMessageBoxOf(nullptr, olvane::InfoText(info), "Olvane",
                                        MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const std::string refusal = olvane::CommandLineRefusal(commandLineText);
    if (!refusal.empty()) {
        olvane::win32::ShowMessageBoxOf(nullptr, refusal, olvane::OlvaneDialog2::kErrorCaption,
                                        MB_OK | MB_ICONERROR);
        return 2;
    }
    olvane::win32::InitCommonControlClasses();
    olvane::OlvaneSessionLibrary library;
    olvane::FileOptionsStorage options;
    olvane::win32::ProgramServices program(instance, library, options);
    olvane::myapp app(program.Services());
    app.InitInstance(commandLineText);
    // The main window has gone; the program ends as a dialog program does.
    return 0;
}
