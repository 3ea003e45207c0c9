// What key playback costs the program against the shell tool, as figures (not
// a test): tools/with-display build/bench/ui/olvane_ui_key_playback_bench
//     [RUNS [PROGRAM CLI]]   (other builds of the two to compare with)
// A macro of 2,000 and one of 20,000 key events (A pressed and released in
// turn), played at interval 0 by `Olvane FILE /playback` (settings of its own:
// own speed, interval 0, closing after the playback) and by `olvane-cli play
// --interval 0`. For each, the median over RUNS (3) of the whole run, start-up
// included, and of the playback itself: from the first played key to the last
// as the server stamped them (to the millisecond), seen by an independent
// RECORD client.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "OlvaneLib.h"
#include "RecordProbe.h"

namespace {

struct Figures {
    std::vector<double> wholeSeconds;
    std::vector<double> playbackSeconds;
    bool failed = false;
};

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<OlvaneEventMsg> KeyMacro(int count) {
    std::vector<OlvaneEventMsg> macro;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t message = i % 2 == 0 ? 0x0100 : 0x0101;
        macro.push_back(OlvaneEventMsg{message, 0x1E41, 1, static_cast<std::uint32_t>(100 + i), 0});
    }
    return macro;
}

void Measure(const std::vector<std::string>& args, const std::vector<std::string>& environment,
             std::size_t events, Figures& figures) {
    olvane::bench::RecordProbe probe;
    const olvane::bench::ChildRun run = olvane::bench::RunToEnd(args, environment);
    usleep(100'000);
    const std::vector<olvane::bench::ProbedEvent> seen = probe.Stop();
    if (run.exitStatus != 0 || seen.size() != events) {
        std::printf("   %s: exit status %d, %zu of %zu keys seen\n", args[0].c_str(),
                    run.exitStatus, seen.size(), events);
        figures.failed = true;
        return;
    }
    figures.wholeSeconds.push_back(run.seconds);
    figures.playbackSeconds.push_back((seen.back().time - seen.front().time) / 1000.0);
}

void Print(const char* label, const Figures& figures) {
    if (figures.failed) {
        std::printf("     %-28s failed\n", label);
        return;
    }
    std::printf("     %-28s whole run %7.3f s, playback %7.3f s\n", label,
                Median(figures.wholeSeconds), Median(figures.playbackSeconds));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string programPath = argc > 3 ? argv[2] : OLVANE_PROGRAM;
    const std::string cliPath = argc > 3 ? argv[3] : OLVANE_CLI_PATH;
    const olvane::bench::ProgramSettings settings(false, 0);
    if (!settings.Ready()) {
        return 1;
    }
    std::printf(
        "Key playback at interval 0, median of %d runs (target: the program's playback"
        " at most 1.5x olvane-cli's)\n",
        runs);
    for (const int count : {2000, 20000}) {
        const std::vector<OlvaneEventMsg> macro = KeyMacro(count);
        char pattern[] = "/tmp/olvane-key-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) {
            return 1;
        }
        close(fd);
        const std::string path = pattern;
        WriteMacroFile(path.c_str(), macro.data(), static_cast<std::uint32_t>(macro.size()));
        Figures program;
        Figures cli;
        for (int run = 0; run < runs; ++run) {
            Measure({programPath, path, "/playback"}, {settings.Environment()}, macro.size(),
                    program);
            Measure({cliPath, "play", "--interval", "0", "-q", "--no-wait", path}, {}, macro.size(),
                    cli);
        }
        std::printf("   %d key events:\n", count);
        Print("Olvane FILE /playback", program);
        Print("olvane-cli play --interval 0", cli);
        if (!program.failed && !cli.failed && Median(cli.playbackSeconds) > 0) {
            std::printf("     the program's playback: %.2fx olvane-cli's\n",
                        Median(program.playbackSeconds) / Median(cli.playbackSeconds));
        }
        std::remove(path.c_str());
    }
    return 0;
}
