#pragma once

#include "UiContext.h"
#include "platform/ViewFactory.h"

namespace olvane::win32 {

// Makes the Win32 views; they share the program's context.
class WindowFactory final : public ViewFactory {
public:
    explicit WindowFactory(UiContext& shared) : context_(shared) {}

    std::unique_ptr<MainView> CreateMainView() override;
    std::unique_ptr<StatusView> CreateStatusView() override;
    std::unique_ptr<OptionsView> CreateOptionsView() override;
    std::unique_ptr<AboutView> CreateAboutView() override;

private:
    UiContext& context_;
};

}  // namespace olvane::win32
