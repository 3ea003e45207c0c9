#pragma once

#include <cstdint>
#include <memory>

#include "PlaybackOptions.h"
#include "RecordingSettings.h"
#include "UiOptions.h"
#include "platform/OptionsStorage.h"
#include "platform/OptionsView.h"

namespace olvane {

// The Options dialog's behaviour: loads the settings when it opens, checks and
// saves them on OK (lastFile going back as it was read); Cancel saves nothing.
class OptionsDialog {
public:
    OptionsDialog(std::unique_ptr<OptionsView> view, OptionsStorage& storage);
    OptionsDialog(const OptionsDialog&) = delete;
    OptionsDialog& operator=(const OptionsDialog&) = delete;

    // kIdOk when the settings have been saved, kIdCancel otherwise.
    int DoModal();

    // Called by the view.
    bool OnInitDialog();
    void OnOK();
    void OnRecordedSpeed();
    void OnOwnSpeed();
    void OnRepeatPlayback();

    // RegisterHotKey's modifiers (kMod*) to the hot-key control's (kHotkeyf*) and
    // back; no other bit is carried.
    static std::uint8_t ModifiersToControl(std::uint8_t modifiers);
    static std::uint8_t ModifiersFromControl(std::uint8_t flags);

    OptionsView& View() { return *view_; }

    // The dialog's copies of the settings.
    bool ignoreMouse = false;
    PlaybackOptions playbackOptions;
    UiOptions uiOptions;
    RecordingSettings recording;  // the settings file beside the Options file

    static constexpr const char* kInputErrorCaption = "Olvane Input Error";
    static constexpr const char* kRepeatMessage =
        "Invalid value for No. of Repetitions. Please give a positive integer value greater "
        "than zero.\r\nUncheck Repeat Playback checkbox if you don't want to repeat playback.";
    static constexpr const char* kIntervalMessage =
        "Invalid value for Time Interval. Please specify a numeric value";

private:
    std::unique_ptr<OptionsView> view_;
    OptionsStorage& storage_;
};

}  // namespace olvane
