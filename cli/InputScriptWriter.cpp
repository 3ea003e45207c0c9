// The writing half of the shell scripts in ForeignFormats.h: one chained call
// of the input tool (one process, however long the macro), its keys named by
// the keysyms that the layout in use types at their positions.

#include <cstdio>
#include <optional>

#include "ForeignFormats.h"
#include "KeyNames.h"
#include "PlayedInput.h"
#include "TextFormSyntax.h"

namespace olvane::cli {
namespace {

constexpr const char* kTool = "xdotool";
// Arguments of one call of the tool, well within what a system passes to a
// program; a longer macro takes a call more for each as many.
constexpr std::size_t kWordsPerCall = 20000;

class ChainedCall {
public:
    explicit ChainedCall(std::string& out) : out_(out) {}
    void Add(const std::string& command) {
        if (words_ == 0) {
            out_ += kTool;
        }
        out_ += " \\\n    ";
        out_ += command;
        for (const char c : command) {
            words_ += c == ' ' ? 1 : 0;
        }
        if (++words_ >= kWordsPerCall) {
            End();
        }
    }
    void End() {
        if (words_ > 0) {
            out_ += '\n';
        }
        words_ = 0;
    }

private:
    std::string& out_;
    std::size_t words_ = 0;
};

// The key's position: its scan code, else the US position of its code.
keys::ScanCode PositionOf(const OlvaneEventMsg& event) {
    const keys::ScanCode scan{static_cast<std::uint8_t>((event.paramL >> 8) & 0xFF),
                              (event.paramH & text::kExtendedFlag) != 0};
    if (scan.code != 0 && keys::EvdevOfScanCode(scan) != 0) {
        return scan;
    }
    return UsualScanCode(static_cast<std::uint8_t>(event.paramL & 0xFF));
}

}  // namespace

std::string WriteInputScript(const Macro& events, const KeyboardLayout& layout,
                             ConversionReport& report) {
    std::string out =
        "#!/bin/sh\n"
        "# Written by olvane-cli convert: plays the macro into the focused window, its\n"
        "# keys named as the keyboard layout it was written on types them.\n"
        "set -e\n";
    ChainedCall call(out);
    // Where the pointer is, when known: not after relative motion.
    std::pair<std::int32_t, std::int32_t> pointer{};
    bool pointerKnown = false;
    std::uint32_t previous = events.empty() ? 0 : events.front().time;
    for (const OlvaneEventMsg& event : events) {
        const auto gap = static_cast<std::int32_t>(event.time - previous);
        previous = event.time;
        if (gap > 0) {
            char sleep[40];
            std::snprintf(sleep, sizeof sleep, "sleep %d.%03d", gap / 1000, gap % 1000);
            call.Add(sleep);
        }
        if (event.message == kRelativeMotion) {
            // The tool moves by it as XTEST's relative motion, as playback does.
            const Motion motion = MotionOf(event);
            call.Add(std::string("mousemove_relative ") +
                     (motion.dx < 0 || motion.dy < 0 ? "-- " : "") + std::to_string(motion.dx) +
                     " " + std::to_string(motion.dy));
            pointerKnown = false;
            continue;
        }
        if (const char* leftOut = LeftOutAs(event.message)) {
            report.Note(leftOut);
            continue;
        }
        if (IsKeyMessage(event.message)) {
            const std::string keysym = layout.KeysymAt(PositionOf(event));
            if (keysym.empty()) {
                report.Note("key without an X keysym name (left out)");
                continue;
            }
            // The tool waits 12 ms after each key unless told not to: the gaps
            // are the sleeps'.
            call.Add(std::string(IsKeyDownMessage(event.message) ? "keydown" : "keyup") +
                     " --delay 0 " + keysym);
            continue;
        }
        // A button or wheel where the pointer is happens there; one elsewhere
        // moves the pointer first.
        if (event.message == kWmMouseMove || !IsWherePointerIs(event)) {
            const std::pair<std::int32_t, std::int32_t> at{static_cast<std::int32_t>(event.paramL),
                                                           static_cast<std::int32_t>(event.paramH)};
            if (event.message == kWmMouseMove || !pointerKnown || pointer != at) {
                call.Add("mousemove " + std::to_string(at.first) + " " + std::to_string(at.second));
                pointer = at;
                pointerKnown = true;
            }
            if (event.message == kWmMouseMove) {
                continue;
            }
        }
        if (const std::optional<PlayedWheel> wheel = WheelOf(event)) {
            NoteWheel(*wheel, report);
            call.Add("click " +
                     (wheel->notches > 1 ? "--repeat " + std::to_string(wheel->notches) + " "
                                         : std::string()) +
                     std::to_string(wheel->xButton));
        } else if (const std::optional<PlayedButton> button = ButtonOf(event)) {
            if (button->action == ButtonAction::DoubleClick) {
                report.Note("double-click record (written as a press, as played)");
            }
            call.Add((button->action == ButtonAction::Up ? "mouseup " : "mousedown ") +
                     std::to_string(button->xButton));
        } else {
            report.Note("record of a message that is no input (left out)");
        }
    }
    call.End();
    return out;
}

}  // namespace olvane::cli
