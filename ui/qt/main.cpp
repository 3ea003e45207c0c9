// The program Olvane on a Linux desktop: Qt views over the dialog logic, the
// library's events and the hot keys fed from the Qt event loop. Its windows
// are X clients, under XWayland in a Wayland session that has it.
#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ArgumentList.h"
#include "DescriptorWatch.h"
#include "EndingKeys.h"
#include "ErrorTextTable.h"
#include "EvdevHotkeys.h"
#include "FileOptionsStorage.h"
#include "HeldInputFor.h"
#include "Hotkeys.h"
#include "InfoRequest.h"
#include "LibraryBackend.h"
#include "MessageBox.h"
#include "OlvaneDialog2.h"
#include "OlvaneLib.h"
#include "OlvaneSessionLibrary.h"
#include "ProgramIcon.h"
#include "QtFileDialog.h"
#include "QtMainView.h"
#include "QtPlatformChoice.h"
#include "QtViewFactory.h"
#include "SteadyTickSource.h"
#include "TerminationSignals.h"
#include "X11ForegroundWindow.h"
#include "myapp.h"

namespace {

// The hot keys are watched where the library's sessions read the input: X key
// grabs see nothing of a Wayland session's own windows, and watching both
// would fire a hot key twice in an X window under XWayland.
std::unique_ptr<olvane::DescriptorHotkeys> OpenHotkeys(const std::string& backend,
                                                       const std::function<void(int)>& onHotkey) {
    if (backend == "evdev") {
        return std::make_unique<olvane::EvdevHotkeys>(onHotkey);
    }
    return std::make_unique<olvane::X11Hotkeys>(onHotkey);
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before the window system is asked for anything: no display is needed.
    const olvane::InfoRequest info = olvane::InfoRequestOf(olvane::JoinArguments(argc, argv));
    if (info != olvane::InfoRequest::None) {
        std::fputs(olvane::InfoText(info).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A write to a server that has gone away reports an error instead of ending
    // the process before a running recording has been written.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string platform = olvane::QtPlatformToAskFor(
        std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    if (!platform.empty()) {
        qputenv("QT_QPA_PLATFORM", platform.c_str());
    }
    QApplication application(argc, argv);
    // The dialogs run their own modal loops; closing one must not end the others.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(olvane::ProgramIcon());
    QApplication::setApplicationName(QStringLiteral("Olvane"));
    QApplication::setDesktopFileName(QStringLiteral("olvane"));

    // Qt has taken its own options (-display, ...) out of argv by now.
    const std::string commandLineText = olvane::JoinArguments(argc, argv);
    const std::string refusal = olvane::CommandLineRefusal(commandLineText);
    if (!refusal.empty()) {
        std::fprintf(stderr, "Olvane: %s\n", refusal.c_str());
        olvane::ShowMessage(nullptr, refusal, olvane::OlvaneDialog2::kErrorCaption, true);
        return 2;
    }

    // Sessions make progress only while their events are dispatched, from any
    // loop: the main window's, a dialog's or a message box's.
    olvane::DescriptorWatch sessionEvents(OlvaneEventFd(), [] {
        OlvaneDispatchEvents();
        return true;
    });

    olvane::QtViewFactory views;
    olvane::OlvaneSessionLibrary library;
    olvane::FileOptionsStorage options;
    // A fired hot key goes to the main window while its modal loop runs.
    // Asked once: the library opens the X display to answer.
    const std::string backend = olvane::LibraryBackend();
    const std::unique_ptr<olvane::DescriptorHotkeys> hotkeys =
        OpenHotkeys(backend, [&views](int id) {
            if (olvane::QtMainView* mainView = views.MainViewMade()) {
                mainView->DeliverHotKey(id);
            }
        });
    olvane::DescriptorWatch hotkeyEvents(hotkeys->EventFd(), [&hotkeys]() -> bool {
        hotkeys->Dispatch();
        return hotkeys->EventFd() >= 0;  // a lost connection is watched no more
    });
    olvane::SteadyTickSource ticks;
    olvane::X11ForegroundWindow foreground;
    olvane::ErrorTextTable errorText;
    olvane::QtFileDialog fileDialog([&views] { return views.MainWindowWidget(); });
    const std::unique_ptr<olvane::HeldInput> heldInput = olvane::OpenHeldInputFor(backend);
    olvane::UiServices services{views,      library,   options,    *hotkeys,       ticks,
                                foreground, errorText, fileDialog, heldInput.get()};

    // Ended by the system or the user's terminal, the program ends its session
    // as a cancel does (a playback lets go of every key and button it holds, a
    // recording is written), then leaves every event loop and exits with
    // 128 + the signal's number.
    int exitStatus = 0;
    olvane::TerminationSignals terminationSignals([&exitStatus](int signal) {
        if (exitStatus != 0) {
            return;
        }
        // Control+C on the terminal is still held as the recording ends.
        const olvane::EndingKeys none;
        const olvane::EndingKeys& keys = signal == SIGINT ? olvane::kInterruptKeys : none;
        EndSessionsWithKeys(keys.data(), static_cast<std::int32_t>(keys.size()));
        exitStatus = 128 + signal;
        QCoreApplication::exit(exitStatus);
    });

    olvane::myapp app(services);
    app.InitInstance(commandLineText);
    return exitStatus;
}
