#pragma once

#include <QWidget>

#include "platform/ViewFactory.h"

namespace olvane {

class QtMainView;

// Makes the Qt views; the others are owned by the main view's window.
class QtViewFactory final : public ViewFactory {
public:
    std::unique_ptr<MainView> CreateMainView() override;
    std::unique_ptr<StatusView> CreateStatusView() override;
    std::unique_ptr<OptionsView> CreateOptionsView() override;
    std::unique_ptr<AboutView> CreateAboutView() override;

    // The main view made last; null before. It lives as long as the main dialog.
    QtMainView* MainViewMade() { return mainView_; }
    QWidget* MainWindowWidget();

private:
    QtMainView* mainView_ = nullptr;
};

}  // namespace olvane
