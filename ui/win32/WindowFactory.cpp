#include "WindowFactory.h"

#include "AboutWindow.h"
#include "MainWindow.h"
#include "OptionsWindow.h"
#include "OverlayWindow.h"

namespace olvane::win32 {

std::unique_ptr<MainView> WindowFactory::CreateMainView() {
    return std::make_unique<MainWindow>(context_);
}

std::unique_ptr<StatusView> WindowFactory::CreateStatusView() {
    return std::make_unique<OverlayWindow>(context_);
}

std::unique_ptr<OptionsView> WindowFactory::CreateOptionsView() {
    return std::make_unique<OptionsWindow>(context_);
}

std::unique_ptr<AboutView> WindowFactory::CreateAboutView() {
    return std::make_unique<AboutWindow>(context_);
}

}  // namespace olvane::win32
