#pragma once

#include <QTimer>
#include <map>
#include <memory>

#include "MainWindow.h"
#include "platform/MainView.h"

namespace olvane {

// MainView over a MainWindow. The window exists from construction (hidden), so
// that the other views can be owned by it.
class QtMainView final : public MainView {
public:
    QtMainView();
    ~QtMainView() override;

    int RunModal(OlvaneDialog2& dialog) override;
    std::string GetFileNameText() override;
    void SetFileNameText(const std::string& text) override;
    void EnableControl(int id, bool enable) override;
    void SetStatusText(const std::string& text) override;
    void Minimize() override;
    void Restore() override;
    void FocusDialog() override;
    void PostToSelf(std::uint32_t message) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void EndDialog(int result) override;
    bool StartTimer(int id, std::uint32_t periodMs) override;
    void StopTimer(int id) override;

    // A system-wide hot key fired: OnHotKey(id) while the modal loop runs.
    void DeliverHotKey(int id);

    MainWindow* Window() { return window_.get(); }

private:
    std::unique_ptr<MainWindow> window_;
    OlvaneDialog2* dialog_ = nullptr;  // while RunModal runs
    bool minimizeOnShow_ = false;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace olvane
