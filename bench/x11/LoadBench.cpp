// Playback timing with and without a load on the machine, side by side, as
// figures (not a test):
//   tools/with-display build/bench/x11/olvane_x11_load_bench
//       [--load N[,N...]] [--events N] [--runs N] [--program PATH]... [--cli PATH]...
// Each player plays the same macro at recorded speed (gaps 0-50 ms, pointer
// moves with a Shift press or release every tenth event) while N processes
// spin on the processors (by default none, then 15). An independent RECORD
// client takes the server's timestamps; the figure is the share of gaps within
// 1 ms of the recorded ones, the median of the runs (the lowest and highest
// after it). The players:
//   reference    a loop in this process: sleep until due, inject, flush
//   program      Olvane FILE /playback (settings of its own, closing after it),
//                by PlaybackFrom's timing: the rule (earlier builds caught up
//                on a lateness of up to 10 ms there)
//   olvane-cli   olvane-cli play, catching up by default, and --no-catch-up
// each by the rule that the row names. --program and --cli may each
// be given more than once (other builds, say before and after a change): their
// rows then name the path, and every run plays each of them in turn.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchMacro.h"
#include "BusyLoops.h"
#include "ChildProcess.h"
#include "RecordProbe.h"
#include "ReferencePlayer.h"
#include "TimingFigures.h"

namespace {

using olvane::bench::TimingRule;

struct Settings {
    std::vector<int> loads = {0, 15};
    int events = 1000;
    int runs = 3;
    std::vector<std::string> programs;
    std::vector<std::string> clis;
};

struct Player {
    std::string name;
    // Plays the macro file `path` (whose events are `macro`); false when it
    // could not.
    std::function<bool(const std::vector<OlvaneEventMsg>& macro, const std::string& path)> play;
};

std::vector<int> ParseLoads(const std::string& text) {
    std::vector<int> loads;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        loads.push_back(std::max(0, std::atoi(item.c_str())));
    }
    return loads;
}

bool Parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--load") {
            settings.loads = ParseLoads(value);
        } else if (option == "--events") {
            settings.events = std::max(2, std::atoi(value.c_str()));
        } else if (option == "--runs") {
            settings.runs = std::max(1, std::atoi(value.c_str()));
        } else if (option == "--program") {
            settings.programs.push_back(value);
        } else if (option == "--cli") {
            settings.clis.push_back(value);
        } else {
            return false;
        }
    }
#ifdef OLVANE_PROGRAM
    if (settings.programs.empty()) {
        settings.programs.push_back(OLVANE_PROGRAM);
    }
#endif
    if (settings.clis.empty()) {
        settings.clis.push_back(OLVANE_CLI_PATH);
    }
    return argc % 2 == 1;
}

// The row's name, with the build's path when there are several to tell apart.
std::string Named(const std::string& name, const std::string& path, std::size_t builds) {
    return builds > 1 ? name + " [" + path + "]" : name;
}

std::vector<Player> Players(const Settings& settings) {
    std::vector<Player> players = {
        {"reference, by the rule",
         [](const auto& macro, const auto&) {
             return olvane::bench::PlayAsReference(macro, TimingRule::FromTaken);
         }},
        {"reference, catching up",
         [](const auto& macro, const auto&) {
             return olvane::bench::PlayAsReference(macro, TimingRule::CatchUp);
         }},
    };
    for (const std::string& program : settings.programs) {
        players.push_back(
            {Named("program (Olvane FILE /playback)", program, settings.programs.size()),
             [program](const auto&, const auto& path) {
                 const olvane::bench::ProgramSettings options(true);
                 return options.Ready() && olvane::bench::RunToEnd({program, path, "/playback"},
                                                                   {options.Environment()})
                                                   .exitStatus == 0;
             }});
    }
    for (const std::string& cli : settings.clis) {
        players.push_back(
            {Named("olvane-cli play, catching up (its default)", cli, settings.clis.size()),
             [cli](const auto&, const auto& path) {
                 return olvane::bench::RunToEnd({cli, "play", "-q", "--no-wait", path})
                            .exitStatus == 0;
             }});
        players.push_back(
            {Named("olvane-cli play --no-catch-up, by the rule", cli, settings.clis.size()),
             [cli](const auto&, const auto& path) {
                 return olvane::bench::RunToEnd(
                            {cli, "play", "-q", "--no-wait", "--no-catch-up", path})
                            .exitStatus == 0;
             }});
    }
    return players;
}

// The share of gaps within 1 ms in one run; -1 when the run failed or lost events.
double OneRun(const Player& player, const std::vector<OlvaneEventMsg>& macro,
              const std::string& path) {
    olvane::bench::RecordProbe probe;
    const bool played = player.play(macro, path);
    usleep(100'000);
    const std::vector<olvane::bench::ProbedEvent> seen = probe.Stop();
    if (!played) {
        return -1;
    }
    std::vector<double> seenMs;
    for (const olvane::bench::ProbedEvent& event : seen) {
        seenMs.push_back(event.time);
    }
    return olvane::bench::GapsWithinOneMs(macro, seenMs);
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!Parse(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: %s [--load N[,N...]] [--events N] [--runs N] [--program PATH]..."
                     " [--cli PATH]...\n",
                     argv[0]);
        return 2;
    }
    const std::vector<OlvaneEventMsg> macro = olvane::bench::MakeMacro(settings.events, 50, 7);
    char pattern[] = "/tmp/olvane-load-bench-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) {
        std::perror("mkstemp");
        return 1;
    }
    close(fd);
    const std::string path = pattern;
    if (WriteMacroFile(path.c_str(), macro.data(), static_cast<std::uint32_t>(macro.size())) != 0) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    const std::vector<Player> players = Players(settings);
    std::printf(
        "Gaps within 1 ms of recorded, %d events at recorded speed, median of %d runs"
        " (lowest-highest)\n",
        settings.events, settings.runs);
    for (const int load : settings.loads) {
        std::printf("   with %d busy loops on %ld processors:\n", load,
                    sysconf(_SC_NPROCESSORS_ONLN));
        std::fflush(stdout);
        std::vector<std::vector<double>> figures(players.size());
        {
            const olvane::bench::BusyLoops busy(load);
            usleep(300'000);
            // Run by run, each player in turn, so that a change in the machine's
            // other work falls on all of them alike.
            for (int run = 0; run < settings.runs; ++run) {
                for (std::size_t p = 0; p < players.size(); ++p) {
                    figures[p].push_back(OneRun(players[p], macro, path));
                }
            }
        }
        for (std::size_t p = 0; p < players.size(); ++p) {
            std::vector<double> runs = figures[p];
            std::sort(runs.begin(), runs.end());
            if (runs.front() < 0) {
                std::printf("     %-48s a run failed or lost events\n", players[p].name.c_str());
                continue;
            }
            std::printf("     %-48s %6.1f %%  (%.1f-%.1f)\n", players[p].name.c_str(),
                        olvane::bench::Percentile(runs, 0.5), runs.front(), runs.back());
        }
        std::fflush(stdout);
    }
    std::remove(path.c_str());
    return 0;
}
