#include "QtViewFactory.h"

#include "QtAboutView.h"
#include "QtMainView.h"
#include "QtOptionsView.h"
#include "QtStatusView.h"

namespace olvane {

std::unique_ptr<MainView> QtViewFactory::CreateMainView() {
    auto view = std::make_unique<QtMainView>();
    mainView_ = view.get();
    return view;
}

std::unique_ptr<StatusView> QtViewFactory::CreateStatusView() {
    return std::make_unique<QtStatusView>();
}

std::unique_ptr<OptionsView> QtViewFactory::CreateOptionsView() {
    return std::make_unique<QtOptionsView>(MainWindowWidget());
}

std::unique_ptr<AboutView> QtViewFactory::CreateAboutView() {
    return std::make_unique<QtAboutView>(MainWindowWidget());
}

QWidget* QtViewFactory::MainWindowWidget() {
    return mainView_ != nullptr ? mainView_->Window() : nullptr;
}

}  // namespace olvane
