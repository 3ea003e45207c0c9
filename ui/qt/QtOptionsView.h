#pragma once

#include <QPointer>
#include <QWidget>

#include "OptionsWindow.h"
#include "platform/OptionsView.h"

namespace olvane {

// OptionsView over an OptionsWindow owned by the main window.
class QtOptionsView final : public OptionsView {
public:
    explicit QtOptionsView(QWidget* owner) : owner_(owner) {}

    int RunModal(OptionsDialog& dialog) override;
    bool IsChecked(int id) override;
    void SetChecked(int id, bool checked) override;
    void EnableControl(int id, bool enable) override;
    std::string GetText(int id) override;
    void SetText(int id, const std::string& text) override;
    std::uint16_t GetHotkeyValue(int id) override;
    void SetHotkeyValue(int id, std::uint16_t value) override;
    void ShowErrorMessage(const std::string& text, const std::string& caption) override;
    void EndDialog(int result) override;

    // The open window, for tests; null outside RunModal.
    OptionsWindow* Window() { return window_; }

private:
    QPointer<QWidget> owner_;
    OptionsWindow* window_ = nullptr;
};

}  // namespace olvane
