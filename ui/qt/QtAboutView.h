#pragma once

#include <QPointer>
#include <QWidget>

#include "AboutWindow.h"
#include "platform/AboutView.h"

namespace olvane {

// AboutView over an AboutWindow owned by the main window.
class QtAboutView final : public AboutView {
public:
    explicit QtAboutView(QWidget* owner) : owner_(owner) {}

    int RunModal(AboutDialog& dialog) override;
    void SetText(int id, const std::string& text) override;

private:
    QPointer<QWidget> owner_;
    AboutWindow* window_ = nullptr;
};

}  // namespace olvane
