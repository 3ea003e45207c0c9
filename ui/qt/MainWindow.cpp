#include "MainWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <utility>

#include "DialogUnits.h"
#include "ProgramIcon.h"

namespace olvane {

MainWindow::MainWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      fileName_(this),
      browse_(QStringLiteral("Browse"), this),
      record_(QStringLiteral("&Record"), this),
      playback_(QStringLiteral("&Playback"), this),
      options_(QStringLiteral("&Options"), this),
      selectFile_(QStringLiteral("Select File"), this),
      about_(QStringLiteral("About"), this),
      statusBar_(this),
      statusText_(&statusBar_) {
    setObjectName(QStringLiteral("OlvaneDialog2"));
    setWindowTitle(QStringLiteral("Olvane v2.0"));
    setWindowIcon(ProgramIcon());
    const QFont font = DialogFont();
    setFont(font);
    const DialogUnits units(font);
    setFixedSize(units.Size(250, 52));

    fileName_.setObjectName(QString::number(kFileNameEdit));
    fileName_.setGeometry(units.Rect(51, 6, 151, 12));
    browse_.setObjectName(QString::number(kBrowseButton));
    browse_.setGeometry(units.Rect(204, 4, 42, 14));
    record_.setObjectName(QString::number(kRecordButton));
    record_.setGeometry(units.Rect(29, 23, 50, 14));
    playback_.setObjectName(QString::number(kPlaybackButton));
    playback_.setGeometry(units.Rect(87, 22, 50, 14));
    options_.setObjectName(QString::number(kOptionsButton));
    options_.setGeometry(units.Rect(149, 22, 50, 14));
    selectFile_.setGeometry(units.Rect(7, 8, 42, 8));
    selectFile_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    about_.setObjectName(QString::number(kAboutButton));
    about_.setGeometry(units.Rect(215, 22, 30, 14));

    // No button is the default: Enter in the name box ends the dialog instead.
    for (QPushButton* button : {&browse_, &record_, &playback_, &options_, &about_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(&fileName_, &browse_);
    setTabOrder(&browse_, &record_);
    setTabOrder(&record_, &playback_);
    setTabOrder(&playback_, &options_);
    setTabOrder(&options_, &about_);

    const std::pair<QPushButton*, int> commands[] = {{&browse_, kBrowseButton},
                                                     {&record_, kRecordButton},
                                                     {&playback_, kPlaybackButton},
                                                     {&options_, kOptionsButton},
                                                     {&about_, kAboutButton}};
    for (const auto& [button, id] : commands) {
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            if (onCommand) {
                onCommand(id);
            }
        });
    }

    // Docked along the bottom edge over the client area, one part across it.
    statusBar_.setObjectName(QString::number(kStatusBar));
    statusBar_.setSizeGripEnabled(false);
    statusBar_.addWidget(&statusText_, 1);
    const int barHeight = statusBar_.sizeHint().height();
    statusBar_.setGeometry(0, height() - barHeight, width(), barHeight);
}

QString MainWindow::FileName() const {
    return fileName_.text();
}

void MainWindow::SetFileName(const QString& text) {
    fileName_.setText(text);
}

void MainWindow::SetStatusText(const QString& text) {
    statusText_.SetWholeText(text);
}

QString MainWindow::StatusText() const {
    return statusText_.WholeText();
}

QWidget* MainWindow::Control(int id) {
    switch (id) {
        case kFileNameEdit:
            return &fileName_;
        case kBrowseButton:
            return &browse_;
        case kRecordButton:
            return &record_;
        case kPlaybackButton:
            return &playback_;
        case kOptionsButton:
            return &options_;
        case kAboutButton:
            return &about_;
        case kStatusBar:
            return &statusBar_;
        default:
            return nullptr;
    }
}

int MainWindow::Run() {
    if (ending_) {
        return result_;
    }
    running_ = true;
    exec();
    running_ = false;
    return result_;
}

void MainWindow::EndDialog(int result) {
    if (ending_) {
        return;
    }
    ending_ = true;
    result_ = result;
    if (running_) {
        done(result);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // The handler decides; it ends the dialog itself when it is done.
    event->ignore();
    if (onClose) {
        onClose();
    } else {
        EndDialog(QDialog::Rejected);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A focused button takes Enter as a click; anywhere else it is OK.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else if (onOk) {
            onOk();
        } else {
            EndDialog(QDialog::Accepted);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::reject() {
    // Escape, as the Cancel command of the dialog.
    if (onCancel) {
        onCancel();
    } else {
        EndDialog(QDialog::Rejected);
    }
}

}  // namespace olvane
