#include <QApplication>

#include "AboutWindow.h"
#include "MainWindow.h"
#include "OptionsWindow.h"
#include "ProgramIcon.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(olvane::ProgramIcon());
    olvane::MainWindow window;
    window.SetStatusText(QStringLiteral("Ready to record"));
    window.onCommand = [&](int id) {
        if (id == olvane::MainWindow::kOptionsButton) {
            olvane::OptionsWindow options(&window);
            options.exec();
        } else if (id == olvane::MainWindow::kAboutButton) {
            olvane::AboutWindow about(&window);
            about.exec();
        }
    };
    return window.exec();
}
