#pragma once

#include <windows.h>

#include <vector>

#include "PointFont.h"
#include "UiContext.h"
#include "platform/StatusView.h"

namespace olvane::win32 {

// The status overlay from template 110: a modeless dialog owned by the main
// window, layered, click-through and top-most. Owns its fonts, which outlive
// the window.
class OverlayWindow final : public StatusView {
public:
    explicit OverlayWindow(const UiContext& shared) : context_(shared) {}
    ~OverlayWindow() override;
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    void Create(StatusWindow& overlay) override;
    void ShowNoActivate() override;
    void SetLabelFont(int id, const FontSpec& font) override;
    void SetOpacity(std::uint8_t alpha) override;
    void MoveToTopRight() override;
    void ShowLabel(int id, bool show) override;
    void StartTimer(int id, std::uint32_t periodMs) override;
    void SetLabelText(int id, const std::string& text) override;

private:
    struct MadeFont {
        FontSpec spec;
        FontHandle font;
    };
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HFONT FontFor(const FontSpec& spec);

    const UiContext& context_;
    // Declared before the window so that they are released after it.
    std::vector<MadeFont> fonts_;
    StatusWindow* overlay_ = nullptr;
    HWND window_ = nullptr;
};

}  // namespace olvane::win32
