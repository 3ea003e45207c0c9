#pragma once

#include <memory>
#include <string>

#include "platform/AboutView.h"

namespace olvane {

// The About box: fills its link box when it opens.
class AboutDialog {
public:
    explicit AboutDialog(std::unique_ptr<AboutView> view);
    AboutDialog(const AboutDialog&) = delete;
    AboutDialog& operator=(const AboutDialog&) = delete;

    int DoModal();
    bool OnInitDialog();  // called by the view

    AboutView& View() { return *view_; }

    std::string linkText;  // the link box's text, set by OnInitDialog

    static constexpr const char* kCaption = "About Olvane";
    static constexpr const char* kTitleText = "Olvane 2.0 Beta 2";
    static constexpr const char* kSubtitleText = "Macro Recorder/Player for Windows";
    static constexpr const char* kLinkText =
        "Olvane home page:\r\nhttps://olvane.example.org/\r\n\r\n"
        "User guide and macro format:\r\nhttps://olvane.example.org/docs/";

private:
    std::unique_ptr<AboutView> view_;
};

}  // namespace olvane
