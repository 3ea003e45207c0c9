// What playbacks killed with SIGKILL leave on the X server, as figures (not a
// test):
//   tools/with-display build/bench/x11/olvane_x11_kill_bench [KILLS] [OLVANE-CLI]
// Each round plays a macro that holds Shift, Control, Alt, a letter and three
// buttons with `olvane-cli play`, kills it at a random moment of its first
// 300 ms, and then starts `olvane-cli play` of another macro, as a person
// would next. Counted: the rounds whose kill left something down, those with
// something still down after the next start, and those whose letter still does
// not repeat. OLVANE-CLI (another build's, say) is the one to measure.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "HeldInput.h"
#include "OlvaneLib.h"

extern char** environ;

namespace {

constexpr int kDefaultKills = 100;
constexpr int kKillWithinMs = 300;

OlvaneEventMsg Key(std::uint32_t message, std::uint8_t vk, std::uint8_t scan, std::uint32_t time) {
    return OlvaneEventMsg{message, vk | (std::uint32_t{scan} << 8), 1, time, 0};
}

OlvaneEventMsg Mouse(std::uint32_t message, std::uint32_t time) {
    return OlvaneEventMsg{message, 300, 300, time, 0};
}

// Down within 70 ms, up after 5 s: every kill lands before the ups.
std::vector<OlvaneEventMsg> HoldingMacro() {
    return {Key(0x0100, 0x10, 0x2A, 10),
            Key(0x0100, 0x11, 0x1D, 20),
            Key(0x0104, 0x12, 0x38, 30),
            Key(0x0100, 'A', 0x1E, 40),
            Mouse(0x0201, 50),
            Mouse(0x0204, 60),
            Mouse(0x0207, 70),
            Mouse(0x0208, 5000),
            Mouse(0x0205, 5010),
            Mouse(0x0202, 5020),
            Key(0x0101, 'A', 0x1E, 5030),
            Key(0x0105, 0x12, 0x38, 5040),
            Key(0x0101, 0x11, 0x1D, 5050),
            Key(0x0101, 0x10, 0x2A, 5060)};
}

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool Repeats(Display* display, unsigned keycode) {
    XKeyboardState state{};
    XGetKeyboardControl(display, &state);
    return ((static_cast<unsigned char>(state.auto_repeats[keycode / 8]) >> (keycode % 8)) & 1u) !=
           0;
}

// Puts the server back as it was before a round, whatever the build left.
void Reset(Display* display, unsigned letter) {
    for (unsigned keycode = 8; keycode < 256; ++keycode) {
        XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    }
    for (unsigned button = 1; button <= 3; ++button) {
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XKeyboardControl control{};
    control.key = static_cast<int>(letter);
    control.auto_repeat_mode = AutoRepeatModeOn;
    XChangeKeyboardControl(display, KBKey | KBAutoRepeatMode, &control);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : kDefaultKills;
    const std::string cli = argc > 2 ? argv[2] : OLVANE_CLI_PATH;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || kills <= 0) {
        std::fprintf(stderr,
                     "usage: olvane_x11_kill_bench [KILLS] [OLVANE-CLI], on an X display\n");
        return 2;
    }
    // A state folder of the run's own, as the user's session has one.
    char runtime[] = "/tmp/olvane-kill-bench-XXXXXX";
    if (mkdtemp(runtime) == nullptr) {
        return 1;
    }
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    const std::string holdingFile = std::string(runtime) + "/held.mac";
    const std::string idle = std::string(runtime) + "/idle.mac";
    const std::vector<OlvaneEventMsg> holding = HoldingMacro();
    const OlvaneEventMsg move = Mouse(0x0200, 10);
    if (WriteMacroFile(holdingFile.c_str(), holding.data(),
                       static_cast<std::uint32_t>(holding.size())) != 0 ||
        WriteMacroFile(idle.c_str(), &move, 1) != 0) {
        return 1;
    }
    const std::unique_ptr<olvane::HeldInput> held = olvane::HeldInput::Open();
    if (held == nullptr) {
        return 1;
    }
    const unsigned letter = XKeysymToKeycode(display, XK_a);
    Reset(display, letter);

    std::mt19937 random(17);
    std::uniform_int_distribution<int> killAt(0, kKillWithinMs);
    int leftDown = 0;
    int stillDown = 0;
    int repeatOff = 0;
    for (int round = 0; round < kills; ++round) {
        const pid_t player = Spawn({cli, "play", "--no-wait", "--quiet", holdingFile});
        std::this_thread::sleep_for(std::chrono::milliseconds(killAt(random)));
        kill(player, SIGKILL);
        waitpid(player, nullptr, 0);
        leftDown += held->AnyDown() ? 1 : 0;
        const pid_t next = Spawn({cli, "play", "--no-wait", "--quiet", idle});
        waitpid(next, nullptr, 0);
        XSync(display, False);
        stillDown += held->AnyDown() ? 1 : 0;
        repeatOff += Repeats(display, letter) ? 0 : 1;
        Reset(display, letter);
    }
    std::printf(
        "Playbacks killed with SIGKILL while pressing or holding Shift, Control, Alt, a\n"
        "letter and three buttons (%d kills within %d ms of the start; %s):\n",
        kills, kKillWithinMs, cli.c_str());
    std::printf("   something left down after the kill: %d of %d\n", leftDown, kills);
    std::printf(
        "   something still down after the next start (olvane-cli play): %d of %d "
        "(target 0)\n",
        stillDown, kills);
    std::printf("   the letter's auto-repeat still off after the next start: %d of %d (target 0)\n",
                repeatOff, kills);
    std::error_code error;
    std::filesystem::remove_all(runtime, error);
    XCloseDisplay(display);
    return 0;
}
