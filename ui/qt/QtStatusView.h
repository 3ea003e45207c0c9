#pragma once

#include <memory>

#include "OverlayWindow.h"
#include "platform/StatusView.h"

namespace olvane {

// StatusView over an OverlayWindow.
class QtStatusView final : public StatusView {
public:
    QtStatusView() = default;
    ~QtStatusView() override;

    void Create(StatusWindow& overlay) override;
    void ShowNoActivate() override;
    void SetLabelFont(int id, const FontSpec& font) override;
    void SetOpacity(std::uint8_t alpha) override;
    void MoveToTopRight() override;
    void ShowLabel(int id, bool show) override;
    void StartTimer(int id, std::uint32_t periodMs) override;
    void SetLabelText(int id, const std::string& text) override;

    // The window, for tests and screenshots; null before Create.
    OverlayWindow* Window() { return window_.get(); }

private:
    StatusWindow* overlay_ = nullptr;
    std::unique_ptr<OverlayWindow> window_;
};

}  // namespace olvane
