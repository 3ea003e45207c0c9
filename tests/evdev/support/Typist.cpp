// olvane_evdev_typist: a person at a keyboard of their own, for the test
// desktop in the VM (tools/vm-wayland). Makes a uinput keyboard, types TEXT on
// a US layout, keeps the keyboard plugged in for a moment so that whoever
// reads it has read everything, and unplugs it.
//   olvane_evdev_typist [--wait-for-sway] [--pause-ms N] [--linger-ms N] [--eof] [--stop] TEXT

#include <getopt.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "DeviceCapabilities.h"
#include "PersonDevice.h"

namespace {

using olvane::evdev::test::DeviceCapabilities;
using olvane::evdev::test::PersonDevice;

const char kUsage[] =
    "Usage: olvane_evdev_typist [OPTION]... TEXT\n"
    "Type TEXT (printable ASCII, newlines, tabs) from a uinput keyboard of its own.\n"
    "\n"
    "      --wait-for-sway  first press and release Shift, and wait (up to 60 s) until\n"
    "                       sway lists the keyboard (swaymsg -t get_inputs): a\n"
    "                       compositor takes no key from a device before it has\n"
    "                       added it, a moment after the device appears\n"
    "      --pause-ms=N     pause after each key event (default 10)\n"
    "      --linger-ms=N    keep the keyboard this long after the last key (default\n"
    "                       1000): events still unread when it goes are lost\n"
    "      --eof            after TEXT, Control+D twice (ends a `cat` in a terminal)\n"
    "      --stop           then hold Pause for half a second (ends an Olvane recording)\n"
    "  -h, --help           show this help and exit\n";

bool SwayListsInput(const std::string& name) {
    FILE* pipe = popen("swaymsg -r -t get_inputs", "r");
    if (pipe == nullptr) {
        return false;
    }
    std::string output;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    return pclose(pipe) == 0 && output.find("\"" + name + "\"") != std::string::npos;
}

int Run(int argc, char** argv) {
    bool waitForSway = false;
    bool endOfInput = false;
    bool stop = false;
    long pauseMs = 10;
    long lingerMs = 1000;
    const option options[] = {{"wait-for-sway", no_argument, nullptr, 'w'},
                              {"pause-ms", required_argument, nullptr, 'p'},
                              {"linger-ms", required_argument, nullptr, 'l'},
                              {"eof", no_argument, nullptr, 'e'},
                              {"stop", no_argument, nullptr, 's'},
                              {"help", no_argument, nullptr, 'h'},
                              {nullptr, 0, nullptr, 0}};
    int option = 0;
    while ((option = getopt_long(argc, argv, "h", options, nullptr)) != -1) {
        switch (option) {
            case 'w':
                waitForSway = true;
                break;
            case 'p':
                pauseMs = std::strtol(optarg, nullptr, 10);
                break;
            case 'l':
                lingerMs = std::strtol(optarg, nullptr, 10);
                break;
            case 'e':
                endOfInput = true;
                break;
            case 's':
                stop = true;
                break;
            case 'h':
                std::fputs(kUsage, stdout);
                return 0;
            default:
                std::fputs(kUsage, stderr);
                return 2;
        }
    }
    if (optind != argc - 1 || pauseMs < 0 || lingerMs < 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    DeviceCapabilities capabilities = DeviceCapabilities::Keyboard();
    // A name of its own, so that waiting finds this keyboard and not an earlier one.
    capabilities.name = "Olvane typist " + std::to_string(getpid());
    PersonDevice keyboard(capabilities);
    if (waitForSway) {
        // A key that types nothing, for a compositor that adds a device only
        // at its first event (sway 1.7 here adds it without one).
        keyboard.Tap(KEY_LEFTSHIFT);
        bool listed = false;
        for (int i = 0; i < 600 && !(listed = SwayListsInput(capabilities.name)); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!listed) {
            std::fprintf(stderr, "olvane_evdev_typist: sway never listed %s\n",
                         capabilities.name.c_str());
            return 1;
        }
    }
    const std::chrono::milliseconds pause(pauseMs);
    keyboard.Type(argv[optind], pause);
    if (endOfInput) {
        for (int i = 0; i < 2; ++i) {
            keyboard.Key(KEY_LEFTCTRL, 1);
            keyboard.Tap(KEY_D);
            keyboard.Key(KEY_LEFTCTRL, 0);
            std::this_thread::sleep_for(pause);
        }
    }
    if (stop) {
        keyboard.Key(KEY_PAUSE, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        keyboard.Key(KEY_PAUSE, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(lingerMs));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "olvane_evdev_typist: %s\n", error.what());
        return 1;
    }
}
