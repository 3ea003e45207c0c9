#include "OptionsDialog.h"

#include <string>

#include "DlgItemInt.h"
#include "HotkeyNames.h"
#include "HotkeySpec.h"
#include "Resources.h"

namespace olvane {

namespace {

// RegisterHotKey's modifier bits and the hot-key control's, which differ.
struct ModifierPair {
    std::uint16_t mod;
    std::uint8_t hotkeyf;
};
constexpr ModifierPair kModifierPairs[] = {
    {kModShift, kHotkeyfShift}, {kModControl, kHotkeyfControl}, {kModAlt, kHotkeyfAlt}};

// The stored unsigned values are shown as the signed numbers of their bit
// patterns: a stored 4294967246 reads "-50".
std::string SignedText(std::uint32_t value) {
    return std::to_string(static_cast<std::int32_t>(value));
}

std::uint16_t ToControlValue(const HotkeySpec& hotkey) {
    const auto flags =
        OptionsDialog::ModifiersToControl(static_cast<std::uint8_t>(hotkey.modifiers));
    return static_cast<std::uint16_t>((flags << 8) | (hotkey.virtualKey & 0xFF));
}

HotkeySpec FromControlValue(std::uint16_t value) {
    HotkeySpec hotkey;
    hotkey.virtualKey = static_cast<std::uint16_t>(value & 0xFF);
    hotkey.modifiers = OptionsDialog::ModifiersFromControl(static_cast<std::uint8_t>(value >> 8));
    return hotkey;
}

// A hot key takes its combination from every program: a key that types, alone
// or with Shift, would vanish from all typing.
bool TakesTyping(const HotkeySpec& hotkey) {
    return IsTypingKey(hotkey.virtualKey) && (hotkey.modifiers & (kModControl | kModAlt)) == 0;
}

// The system gives one combination to one hot key only: the second would never fire.
bool Clash(const HotkeySpec& a, const HotkeySpec& b) {
    return a.virtualKey != 0 && a.virtualKey == b.virtualKey && a.modifiers == b.modifiers;
}

std::string ClashMessage(const HotkeySpec& hotkey) {
    return "The record and playback hot keys are both " + HotkeyName(hotkey) +
           ". Please choose another combination for one of them.";
}

std::string TypingKeyMessage(const char* which, const HotkeySpec& hotkey) {
    return std::string("The ") + which + " hot key " + HotkeyName(hotkey) +
           " would take that key from all typing. Please choose it with Control or Alt, or "
           "choose a key such as F1 to F24 or Pause.";
}

}  // namespace

OptionsDialog::OptionsDialog(std::unique_ptr<OptionsView> view, OptionsStorage& storage)
    : view_(std::move(view)), storage_(storage) {}

int OptionsDialog::DoModal() {
    return view_->RunModal(*this);
}

bool OptionsDialog::OnInitDialog() {
    storage_.Load(ignoreMouse, playbackOptions, uiOptions);
    recording = storage_.LoadRecording();

    const bool repeats = playbackOptions.repeatCount != 0;
    view_->SetChecked(kIdRepeatPlayback, repeats);
    view_->EnableControl(kIdRepeatCount, repeats);
    view_->SetText(kIdRepeatCount, SignedText(playbackOptions.repeatCount));

    if (playbackOptions.atRecordedSpeed) {
        view_->SetChecked(kIdRecordedSpeed, true);
        view_->EnableControl(kIdInterval, false);
        view_->EnableControl(kIdAddToRecordedTime, false);
    } else {
        view_->SetChecked(kIdOwnSpeed, true);
    }
    view_->SetText(kIdInterval, SignedText(playbackOptions.intervalMs));
    if (playbackOptions.addToRecordedTime) {
        view_->SetChecked(kIdAddToRecordedTime, true);
    }
    view_->SetChecked(kIdIgnoreMouse, ignoreMouse);
    view_->SetChecked(kIdRelativeMouse, recording.relativeMouse);
    view_->SetHotkeyValue(kIdRecordHotkey, ToControlValue(uiOptions.recordHotkey));
    view_->SetHotkeyValue(kIdPlaybackHotkey, ToControlValue(uiOptions.playbackHotkey));
    view_->SetChecked(kIdCloseAfterPlayback, uiOptions.closeAfterPlayback);
    return true;
}

void OptionsDialog::OnOK() {
    if (view_->IsChecked(kIdRepeatPlayback)) {
        const auto repeats = ParseSignedDlgItemInt(view_->GetText(kIdRepeatCount));
        if (!repeats || *repeats <= 0) {
            view_->ShowErrorMessage(kRepeatMessage, kInputErrorCaption);
            return;
        }
        playbackOptions.repeatCount = static_cast<std::uint32_t>(*repeats);
    } else {
        playbackOptions.repeatCount = 0;
    }

    if (view_->IsChecked(kIdRecordedSpeed)) {
        // addToRecordedTime keeps what was loaded: its box may have been changed
        // while own speed was selected, and that change is not wanted now.
        playbackOptions.atRecordedSpeed = true;
        playbackOptions.intervalMs = 0;
    } else {
        const auto interval = ParseSignedDlgItemInt(view_->GetText(kIdInterval));
        if (!interval) {
            view_->ShowErrorMessage(kIntervalMessage, kInputErrorCaption);
            return;
        }
        playbackOptions.intervalMs = static_cast<std::uint32_t>(*interval);
        playbackOptions.atRecordedSpeed = false;
        playbackOptions.addToRecordedTime = view_->IsChecked(kIdAddToRecordedTime);
    }

    const HotkeySpec recordHotkey = FromControlValue(view_->GetHotkeyValue(kIdRecordHotkey));
    const HotkeySpec playbackHotkey = FromControlValue(view_->GetHotkeyValue(kIdPlaybackHotkey));
    for (const auto& [hotkey, which] :
         {std::pair{&recordHotkey, "record"}, std::pair{&playbackHotkey, "playback"}}) {
        if (TakesTyping(*hotkey)) {
            view_->ShowErrorMessage(TypingKeyMessage(which, *hotkey), kInputErrorCaption);
            return;
        }
    }
    if (Clash(recordHotkey, playbackHotkey)) {
        view_->ShowErrorMessage(ClashMessage(recordHotkey), kInputErrorCaption);
        return;
    }

    ignoreMouse = view_->IsChecked(kIdIgnoreMouse);
    uiOptions.recordHotkey = recordHotkey;
    uiOptions.playbackHotkey = playbackHotkey;
    uiOptions.closeAfterPlayback = view_->IsChecked(kIdCloseAfterPlayback);
    storage_.Save(ignoreMouse, playbackOptions, uiOptions);
    // A file of its own, so that the Options file keeps its eleven lines.
    recording.relativeMouse = view_->IsChecked(kIdRelativeMouse);
    storage_.SaveRecording(recording);
    view_->EndDialog(kIdOk);
}

void OptionsDialog::OnRecordedSpeed() {
    view_->EnableControl(kIdInterval, false);
    view_->EnableControl(kIdAddToRecordedTime, false);
}

void OptionsDialog::OnOwnSpeed() {
    view_->EnableControl(kIdInterval, true);
    view_->EnableControl(kIdAddToRecordedTime, true);
}

void OptionsDialog::OnRepeatPlayback() {
    view_->EnableControl(kIdRepeatCount, view_->IsChecked(kIdRepeatPlayback));
}

std::uint8_t OptionsDialog::ModifiersToControl(std::uint8_t modifiers) {
    std::uint8_t flags = 0;
    for (const ModifierPair& pair : kModifierPairs) {
        if (modifiers & pair.mod) {
            flags = static_cast<std::uint8_t>(flags | pair.hotkeyf);
        }
    }
    return flags;
}

std::uint8_t OptionsDialog::ModifiersFromControl(std::uint8_t flags) {
    std::uint8_t modifiers = 0;
    for (const ModifierPair& pair : kModifierPairs) {
        if (flags & pair.hotkeyf) {
            modifiers = static_cast<std::uint8_t>(modifiers | pair.mod);
        }
    }
    return modifiers;
}

}  // namespace olvane
