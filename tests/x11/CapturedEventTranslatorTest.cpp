// Table tests of what a recording makes of captured device events: records,
// the cancel, the Escapes that playback played, Num Lock, the key-state table.

#include "keys/CapturedEventTranslator.h"

#include <gtest/gtest.h>

#include <X11/X.h>

#include <string>
#include <utility>
#include <vector>

#include "keys/KeyPositions.h"

namespace olvane::x11 {
namespace {

using namespace keys;

using Verdict = CapturedEventTranslator::Verdict;

constexpr unsigned kEscape = 9;
constexpr unsigned kControlL = 37;
constexpr unsigned kA = 38;
constexpr unsigned kAltL = 64;
constexpr unsigned kKeypad7 = 79;
constexpr unsigned kPause = 127;
constexpr unsigned kNumLockBit = Mod2Mask;

constexpr std::uint8_t kVkHome = 0x24;
constexpr std::uint8_t kVkNumpad7 = 0x67;

// A few keys of a US keyboard on an evdev server, as KeyboardMap loads them.
KeyTable UsKeys() {
    KeyTable table;
    const auto set = [&table](unsigned keycode, std::uint8_t vk, std::uint8_t vkNumLock,
                              std::uint8_t sidedVk, ScanCode scan) {
        table.keys[keycode] = KeyInfo{vk, vkNumLock, sidedVk, scan};
    };
    set(kEscape, kVkEscape, kVkEscape, 0, {0x01, false});
    set(kControlL, kVkControl, kVkControl, kVkLControl, {0x1D, false});
    set(kA, 'A', 'A', 0, {0x1E, false});
    set(kAltL, kVkMenu, kVkMenu, kVkLMenu, {0x38, false});
    set(kKeypad7, kVkHome, kVkNumpad7, 0, {0x47, false});
    set(kPause, kVkPause, kVkPause, 0, {0x45, false});
    table.escape = kEscape;
    return table;
}

enum class Action { Event, PlayedEscape, Restart };

struct Step {
    Action action = Action::Event;
    CapturedInput input{};
    bool cancel = false;
    Verdict verdict = Verdict::Skip;
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;
};

std::uint32_t KeyParam(std::uint8_t vk, std::uint8_t scan) {
    return vk | (std::uint32_t{scan} << 8);
}

Step Press(unsigned keycode, std::uint32_t message, std::uint8_t vk, std::uint8_t scan,
           unsigned state = 0) {
    return {Action::Event,     {KeyPress, keycode, 5, 0, 0, state}, false, Verdict::Record, message,
            KeyParam(vk, scan)};
}
Step Release(unsigned keycode, std::uint32_t message, std::uint8_t vk, std::uint8_t scan,
             unsigned state = 0) {
    return {Action::Event, {KeyRelease, keycode, 5, 0, 0, state},
            false,         Verdict::Record,
            message,       KeyParam(vk, scan)};
}
Step CancelPress(Verdict verdict, std::uint32_t message = 0, std::uint32_t paramL = 0) {
    return {Action::Event, {KeyPress, kEscape, 5, 0, 0, ControlMask}, true, verdict, message,
            paramL};
}
Step Pointer(int type, unsigned button, Verdict verdict, std::uint32_t message) {
    return {Action::Event, {type, button, 5, 30, 40, 0}, false, verdict, message, 30};
}
Step Noted(Action action) {
    return {action, {}, false, Verdict::Skip, 0, 0};
}

struct Scenario {
    const char* name;
    std::vector<unsigned> downAtStart;
    std::vector<Step> steps;
    std::vector<std::pair<int, std::uint8_t>> stateAfter;  // vk, StateOf
};

void Start(CapturedEventTranslator& translator, const KeyTable& keys,
           const std::vector<unsigned>& down) {
    char keymap[32] = {};
    for (const unsigned keycode : down) {
        keymap[keycode / 8] = static_cast<char>(keymap[keycode / 8] | (1 << (keycode % 8)));
    }
    translator.Start(keymap, keys, kNumLockBit);
}

TEST(CapturedEventTranslator, Scenarios) {
    const KeyTable keys = UsKeys();
    const std::vector<Scenario> scenarios = {
        {"a letter down and up",
         {},
         {Press(kA, kWmKeyDown, 'A', 0x1E), Release(kA, kWmKeyUp, 'A', 0x1E)},
         {{'A', 0x01}}},
        {"auto-repeat presses are recorded, one release lets go",
         {},
         {Press(kA, kWmKeyDown, 'A', 0x1E), Press(kA, kWmKeyDown, 'A', 0x1E),
          Release(kA, kWmKeyUp, 'A', 0x1E)},
         {{'A', 0x01}}},
        {"the Pause press reads as down for its own record",
         {},
         {Press(kPause, kWmKeyDown, kVkPause, 0x45)},
         {{kVkPause, 0x81}}},
        {"Alt makes system keys, Alt with Control does not",
         {},
         {Press(kAltL, kWmSysKeyDown, kVkMenu, 0x38), Press(kA, kWmSysKeyDown, 'A', 0x1E),
          Release(kA, kWmSysKeyUp, 'A', 0x1E), Press(kControlL, kWmKeyDown, kVkControl, 0x1D),
          Release(kControlL, kWmKeyUp, kVkControl, 0x1D),
          Release(kAltL, kWmSysKeyUp, kVkMenu, 0x38)},
         {{kVkMenu, 0x01}, {kVkLMenu, 0x01}, {kVkControl, 0x01}}},
        {"keys down at the start count, without a toggle",
         {kControlL},
         {Press(kAltL, kWmKeyDown, kVkMenu, 0x38), Release(kControlL, kWmKeyUp, kVkControl, 0x1D),
          Release(kAltL, kWmSysKeyUp, kVkMenu, 0x38)},
         {{kVkControl, 0x00}, {kVkLControl, 0x00}, {kVkMenu, 0x01}}},
        {"Num Lock picks the keypad digit; the release follows the press",
         {},
         {Press(kKeypad7, kWmKeyDown, kVkNumpad7, 0x47, kNumLockBit),
          Release(kKeypad7, kWmKeyUp, kVkNumpad7, 0x47), Press(kKeypad7, kWmKeyDown, kVkHome, 0x47),
          Release(kKeypad7, kWmKeyUp, kVkHome, 0x47, kNumLockBit)},
         {{kVkNumpad7, 0x01}, {kVkHome, 0x01}}},
        {"a release without its press records the key's own code",
         {},
         {Release(kA, kWmKeyUp, 'A', 0x1E)},
         {{'A', 0x00}}},
        {"the cancel records nothing", {}, {CancelPress(Verdict::Cancel)}, {{kVkEscape, 0x00}}},
        {"an Escape that playback played is recorded, once",
         {},
         {Noted(Action::PlayedEscape),
          CancelPress(Verdict::Record, kWmKeyDown, KeyParam(kVkEscape, 0x01)),
          Release(kEscape, kWmKeyUp, kVkEscape, 0x01), CancelPress(Verdict::Cancel)},
         {{kVkEscape, 0x01}}},
        {"a played Escape is forgotten when a recording starts",
         {},
         {Noted(Action::PlayedEscape), Noted(Action::Restart), CancelPress(Verdict::Cancel)},
         {}},
        {"a played Escape is not taken by another key",
         {},
         {Noted(Action::PlayedEscape), Press(kA, kWmKeyDown, 'A', 0x1E),
          CancelPress(Verdict::Record, kWmKeyDown, KeyParam(kVkEscape, 0x01))},
         {}},
        {"pointer motion and buttons; nothing for a notch's release or button 10",
         {},
         {Pointer(MotionNotify, 0, Verdict::Record, kWmMouseMove),
          Pointer(ButtonPress, 1, Verdict::Record, kWmLButtonDown),
          Pointer(ButtonRelease, 3, Verdict::Record, kWmRButtonUp),
          Pointer(ButtonPress, 4, Verdict::Record, kWmMouseWheel),
          Pointer(ButtonRelease, 4, Verdict::Skip, 0), Pointer(ButtonPress, 10, Verdict::Skip, 0)},
         {}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        CapturedEventTranslator translator;
        Start(translator, keys, scenario.downAtStart);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = scenario.steps[i];
            if (step.action == Action::PlayedEscape) {
                translator.NotePlayedEscape();
                continue;
            }
            if (step.action == Action::Restart) {
                Start(translator, keys, {});
                continue;
            }
            const auto translation = translator.Translate(step.input, keys, step.cancel);
            ASSERT_EQ(translation.verdict, step.verdict);
            if (step.verdict == Verdict::Record) {
                EXPECT_EQ(translation.record.message, step.message);
                EXPECT_EQ(translation.record.paramL, step.paramL);
                EXPECT_EQ(translation.record.time, step.input.time);
            }
        }
        for (const auto& [vk, state] : scenario.stateAfter) {
            EXPECT_EQ(translator.StateOf(vk), state) << "vk " << vk;
        }
    }
}

// Raw motion is relative motion by its distance, at its time, whatever keys
// and buttons are down.
TEST(CapturedEventTranslator, RawMotionIsRelativeMotion) {
    const KeyTable keys = UsKeys();
    CapturedEventTranslator translator;
    Start(translator, keys, {kControlL});
    const auto translation =
        translator.Translate(CapturedInput{kRawMotion, 0, 77, -4, 9, ControlMask}, keys, false);
    ASSERT_EQ(translation.verdict, Verdict::Record);
    EXPECT_EQ(translation.record.message, kRelativeMotion);
    EXPECT_EQ(MotionOf(translation.record), (Motion{-4, 9}));
    EXPECT_EQ(translation.record.time, 77u);
    EXPECT_EQ(translation.record.hwnd, 0u);
    // Less than a pixel so far is nothing to record.
    EXPECT_EQ(translator.Translate(CapturedInput{kRawMotion, 0, 78, 0, 0, 0}, keys, false).verdict,
              Verdict::Skip);
}

// The capture hands on what the server reports; a type of event that is no key,
// button or motion (or a number no X event has) is no input, not a release.
TEST(CapturedEventTranslator, EventTypesItDoesNotKnowRecordNothing) {
    const KeyTable keys = UsKeys();
    CapturedEventTranslator translator;
    Start(translator, keys, {});
    for (const int type : {0, 1, EnterNotify, LeaveNotify, FocusIn, KeymapNotify, Expose,
                           MappingNotify, GenericEvent, 127, 255, -1}) {
        SCOPED_TRACE("type " + std::to_string(type));
        for (const unsigned detail : {1u, 3u, kA, kEscape}) {
            const CapturedInput input{type, detail, 5, 30, 40, 0};
            EXPECT_EQ(translator.Translate(input, keys, true).verdict, Verdict::Skip);
            EXPECT_EQ(translator.Translate(input, keys, false).verdict, Verdict::Skip);
        }
    }
    EXPECT_EQ(translator.StateOf('A'), 0x00);
    EXPECT_EQ(translator.StateOf(kVkEscape), 0x00);
}

}  // namespace
}  // namespace olvane::x11
