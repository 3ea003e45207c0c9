// The program Olvane on Windows: the Win32 views over the portable dialog logic.
#include <windows.h>

#include "CommandLineText.h"
#include "FileOptionsStorage.h"
#include "OlvaneSessionLibrary.h"
#include "ProgramServices.h"
#include "myapp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
    olvane::win32::InitCommonControlClasses();
    olvane::OlvaneSessionLibrary library;
    olvane::FileOptionsStorage options;
    olvane::win32::ProgramServices program(instance, library, options);
    olvane::myapp app(program.Services());
    // GetCommandLineA rather than WinMain's argument: the same text, but taken
    // by the program's own rule for skipping its name, which the tests check.
    app.InitInstance(olvane::win32::TextAfterProgramName(GetCommandLineA()));
    // The main window has gone; the program ends as a dialog program does.
    return 0;
}
