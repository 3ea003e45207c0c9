#pragma once

#include <memory>

#include "AboutView.h"
#include "MainView.h"
#include "OptionsView.h"
#include "StatusView.h"

namespace olvane {

// Makes the platform's views. Each view is created empty (no window yet) and
// owned by the logic object that drives it; the main view is made first, and the
// others' windows are owned by its window.
class ViewFactory {
public:
    virtual ~ViewFactory() = default;
    virtual std::unique_ptr<MainView> CreateMainView() = 0;
    virtual std::unique_ptr<StatusView> CreateStatusView() = 0;
    virtual std::unique_ptr<OptionsView> CreateOptionsView() = 0;
    virtual std::unique_ptr<AboutView> CreateAboutView() = 0;
};

}  // namespace olvane
