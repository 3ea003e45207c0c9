#include "LayoutInUse.h"

#include "Diagnostics.h"

namespace olvane::cli {

const KeyboardLayout& LayoutInUse::Get() {
    if (!asked_) {
        asked_ = true;
        display_ = open_ ? open_() : nullptr;
        assumed_ = display_ == nullptr;
    }
    return display_ != nullptr ? *display_ : UsLayout();
}

void LayoutInUse::WarnIfAssumed() {
    if (assumed_ && !warned_) {
        warned_ = true;
        Warn("no X display to ask for its keyboard layout: keys taken as on the US layout");
    }
}

}  // namespace olvane::cli
