#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <functional>

#include "ElidingLabel.h"

namespace olvane {

// The main window (template 106): the file-name box, its Browse button, the
// Record, Playback, Options and About buttons and the status bar. It reports
// what the user does and shows what it is told.
class MainWindow : public QDialog {
public:
    // Control ids of the template.
    static constexpr int kFileNameEdit = 1012;
    static constexpr int kBrowseButton = 1013;
    static constexpr int kRecordButton = 1014;
    static constexpr int kPlaybackButton = 1005;
    static constexpr int kOptionsButton = 1017;
    static constexpr int kAboutButton = 1018;
    static constexpr int kStatusBar = 123;

    MainWindow();

    // A button was pressed (its id).
    std::function<void(int)> onCommand;
    // The window's close command (the close box, Alt+F4).
    std::function<void()> onClose;
    // Enter where no button has the focus, and Escape: they end the dialog.
    std::function<void()> onOk;
    std::function<void()> onCancel;

    QString FileName() const;
    void SetFileName(const QString& text);
    // The status bar shows the text whole, or cut with the whole as its tooltip.
    void SetStatusText(const QString& text);
    QString StatusText() const;  // the whole text
    // The control of one of the ids above, or null.
    QWidget* Control(int id);

    // Shows the window and runs its modal loop until EndDialog; its result.
    int Run();
    // Ends the modal loop with result, or makes Run return at once when it has
    // not started yet.
    void EndDialog(int result);
    bool HasEnded() const { return ending_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLineEdit fileName_;
    QPushButton browse_;
    QPushButton record_;
    QPushButton playback_;
    QPushButton options_;
    QLabel selectFile_;
    QPushButton about_;
    QStatusBar statusBar_;
    ElidingLabel statusText_;
    bool ending_ = false;
    bool running_ = false;
    int result_ = 0;
};

}  // namespace olvane
