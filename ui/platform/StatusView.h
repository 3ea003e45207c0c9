#pragma once

#include <cstdint>
#include <string>

#include "FontSpec.h"

namespace olvane {

class StatusWindow;

// The overlay window (template 110) as StatusWindow drives it: frameless,
// top-most, see-through, click-through, never activated. Calls are made on the
// user-interface thread; SetLabelText also from inside the playback hook, so it
// must be quick and must not run a loop.
class StatusView {
public:
    // Destroys the window, its timer with it; no OnTimer arrives afterwards.
    virtual ~StatusView() = default;

    // Creates the window, owned by the main window and not yet shown, with its
    // labels holding their design-time texts, then calls overlay.OnInitDialog().
    // From then on each timer tick is delivered as overlay.OnTimer(id).
    virtual void Create(StatusWindow& overlay) = 0;

    // Shows the window without activating it (SW_SHOWNOACTIVATE).
    virtual void ShowNoActivate() = 0;

    // WM_SETFONT with redraw on one of the labels 1033, 1035, 1036, 1037.
    virtual void SetLabelFont(int id, const FontSpec& font) = 0;
    // Constant opacity of the whole window, alpha out of 255.
    virtual void SetOpacity(std::uint8_t alpha) = 0;
    // Right edge on the primary screen's right edge, top on its top; raises the
    // window into the top-most band; the size stays as it is.
    virtual void MoveToTopRight() = 0;
    // Shows or hides one label (SW_SHOW / SW_HIDE).
    virtual void ShowLabel(int id, bool show) = 0;
    // A repeating timer; ticks arrive as OnTimer(id) from the window's queue.
    // Started again with the same id, the timer counts its new period from
    // then on; this too is called from inside the playback hook.
    virtual void StartTimer(int id, std::uint32_t periodMs) = 0;
    // The label's text; a line feed breaks the line.
    virtual void SetLabelText(int id, const std::string& text) = 0;
};

}  // namespace olvane
