// olvane_evdev_person: a person at a keyboard and a mouse of their own, for
// end-to-end tests on the test desktop (tools/vm-wayland) that must wait on
// the program between steps. Makes the two uinput devices once, then does one
// step for each line of standard input and answers "ok" when it is done, so
// that a script can wait on the desktop and on the program between steps. The
// devices stay plugged in until the input ends (and a moment after, so that
// whoever reads them has read everything).
//
// Steps:
//   wait-for-sway          until sway lists both devices (it takes no event before)
//   nodes                  answers "ok KEYBOARD MOUSE", the devices' event nodes
//   hold KEY[+KEY]... MS   press the keys in turn (KEY_LEFTCTRL+KEY_F4: the
//                          kernel's names), hold them MS ms, release the last first
//   type TEXT              the rest of the line on a US layout; \n and \t for Enter and Tab
//   move DX DY             relative pointer motion, in steps of at most 50
//   click BUTTON           press and release (BTN_LEFT)

#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DeviceCapabilities.h"
#include "PersonDevice.h"

namespace {

using olvane::evdev::test::DeviceCapabilities;
using olvane::evdev::test::PersonDevice;

constexpr std::chrono::milliseconds kPause(10);

std::string Output(const char* command) {
    FILE* pipe = popen(command, "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string output;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    return pclose(pipe) == 0 ? output : std::string();
}

std::uint16_t CodeOf(const std::string& name) {
    const int code = libevdev_event_code_from_name(EV_KEY, name.c_str());
    if (code < 0) {
        throw std::invalid_argument("no key is called " + name);
    }
    return static_cast<std::uint16_t>(code);
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

class Person {
public:
    Person()
        : keyboard_(Named(DeviceCapabilities::Keyboard(), "keyboard")),
          mouse_(Named(DeviceCapabilities::Mouse(), "mouse")) {}

    // What the step has to say after "ok"; empty for most.
    std::string Do(const std::string& line) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "wait-for-sway") {
            WaitForSway();
        } else if (verb == "nodes") {
            return keyboard_.EventNode() + " " + mouse_.EventNode();
        } else if (verb == "hold") {
            std::string chord;
            int ms = 0;
            if (!(words >> chord >> ms)) {
                throw std::invalid_argument("hold wants KEY[+KEY]... MS");
            }
            Hold(chord, ms);
        } else if (verb == "type") {
            std::string text;
            std::getline(words >> std::ws, text);
            keyboard_.Type(Unescaped(text), kPause);
        } else if (verb == "move") {
            int dx = 0;
            int dy = 0;
            if (!(words >> dx >> dy)) {
                throw std::invalid_argument("move wants DX DY");
            }
            Move(dx, dy);
        } else if (verb == "click") {
            std::string button;
            words >> button;
            const std::uint16_t code = CodeOf(button);
            mouse_.Key(code, 1);
            std::this_thread::sleep_for(kPause);
            mouse_.Key(code, 0);
        } else if (!verb.empty()) {
            throw std::invalid_argument("no step is called " + verb);
        }
        return {};
    }

private:
    static DeviceCapabilities Named(DeviceCapabilities capabilities, const char* what) {
        // Names of their own, so that waiting finds these devices and no earlier ones.
        capabilities.name = "Olvane person " + std::string(what) + " " + std::to_string(getpid());
        return capabilities;
    }

    void WaitForSway() {
        // Events that do nothing, for a compositor that adds a device only at its first.
        keyboard_.Tap(KEY_LEFTSHIFT);
        mouse_.Move(1, 0);
        mouse_.Move(-1, 0);
        for (int i = 0; i < 600; ++i) {
            const std::string inputs = Output("swaymsg -r -t get_inputs");
            if (inputs.find('"' + keyboard_.Name() + '"') != std::string::npos &&
                inputs.find('"' + mouse_.Name() + '"') != std::string::npos) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        throw std::runtime_error("sway never listed the person's devices");
    }

    void Hold(const std::string& chord, int ms) {
        std::vector<std::uint16_t> keys;
        std::istringstream names(chord);
        std::string name;
        while (std::getline(names, name, '+')) {
            keys.push_back(CodeOf(name));
        }
        for (const std::uint16_t key : keys) {
            keyboard_.Key(key, 1);
            std::this_thread::sleep_for(kPause);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            keyboard_.Key(*key, 0);
            std::this_thread::sleep_for(kPause);
        }
    }

    void Move(int dx, int dy) {
        constexpr int kStep = 50;
        while (dx != 0 || dy != 0) {
            const int x = dx > 0 ? std::min(dx, kStep) : std::max(dx, -kStep);
            const int y = dy > 0 ? std::min(dy, kStep) : std::max(dy, -kStep);
            mouse_.Move(x, y);
            dx -= x;
            dy -= y;
            std::this_thread::sleep_for(kPause);
        }
    }

    PersonDevice keyboard_;
    PersonDevice mouse_;
};

}  // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fputs("Usage: olvane_evdev_person < STEPS (see the source's head for the steps)\n",
                   stderr);
        return 2;
    }
    try {
        Person person;
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::string said = person.Do(line);
            std::cout << "ok" << (said.empty() ? "" : " " + said) << std::endl;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "olvane_evdev_person: %s\n", error.what());
        return 1;
    }
}
