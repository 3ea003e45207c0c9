#include "AboutDialog.h"

#include "Resources.h"

namespace olvane {

AboutDialog::AboutDialog(std::unique_ptr<AboutView> view) : view_(std::move(view)) {}

int AboutDialog::DoModal() {
    return view_->RunModal(*this);
}

bool AboutDialog::OnInitDialog() {
    linkText = kLinkText;
    view_->SetText(kIdAboutLinks, linkText);
    return true;
}

}  // namespace olvane
