// olvane-cli play: plays a macro back into whatever window has the focus, at
// its recorded pace, faster or slower, at a fixed interval, repeated or in a
// loop, with a progress line on a terminal.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "ExitStatus.h"
#include "MacroFiles.h"
#include "OlvaneLib.h"
#include "Options.h"
#include "PlaybackPlan.h"
#include "SessionLoop.h"
#include "SessionNotes.h"
#include "StartFailure.h"
#include "StartGate.h"
#include "StatusLine.h"
#include "TempFile.h"
#include "Verbs.h"
#include "WindowTarget.h"

namespace olvane::cli {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int kRefreshMs = 100;

// The library's callbacks carry no context; the one playback of the process
// reports here.
struct Progress {
    bool finished = false;
    std::int32_t iteration = 0;
    std::int32_t messageNumber = 0;
};
Progress progress;

void OnFinished() {
    progress.finished = true;
}

void OLVANE_CALLBACK OnProgress(std::int32_t iteration, std::int32_t, std::int32_t messageNumber,
                                std::int32_t) {
    progress.iteration = iteration;
    progress.messageNumber = messageNumber;
}

// When each event of a pass falls due, from the start of the pass, at the
// chosen timing (the time spent injecting aside).
std::vector<double> DueOffsets(const Macro& macro, const OlvanePlaybackOptions& options,
                               double speed) {
    std::vector<double> offsets;
    offsets.reserve(macro.size());
    double at = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < macro.size(); ++i) {
        const auto gap = static_cast<std::int32_t>(macro[i].time - (i > 0 ? previous : 0));
        const double recorded = gap > 0 ? gap / speed : 0.0;
        if (options.atRecordedSpeed) {
            at += recorded;
        } else {
            at += options.intervalMs + (options.addToRecordedTime ? recorded : 0.0);
        }
        previous = macro[i].time;
        offsets.push_back(at);
    }
    return offsets;
}

std::string ProgressText(const std::vector<double>& offsets, std::uint32_t repeatCount,
                         bool endless, Clock::time_point start) {
    const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    const std::size_t count = offsets.size();
    std::string text = "event " + std::to_string(progress.messageNumber) + " of " +
                       std::to_string(count) + ", pass " +
                       std::to_string(static_cast<long long>(progress.iteration) + 1);
    if (!endless) {
        text += " of " + std::to_string(static_cast<unsigned long long>(repeatCount) + 1);
    }
    text += ", " + StatusLine::Clock(elapsed) + " elapsed";
    if (!endless && count > 0) {
        const double pass = offsets.back();
        const double done = progress.messageNumber > 0 ? offsets[progress.messageNumber - 1] : 0;
        // The rest of this pass, and every pass after it.
        const double passesAfter =
            static_cast<double>(repeatCount) - static_cast<double>(progress.iteration);
        const double left = (passesAfter + 1) * pass - done;
        text += ", " + StatusLine::Clock(milliseconds(static_cast<long long>(left))) + " left";
    }
    return text;
}

// Waits for the window, activates it and waits for it to have the keyboard,
// asking again now and then (a window manager may not heed the first
// request). kExitDone once it has; otherwise what play returns.
int AimAt(const TargetWindow& target, SessionLoop& loop, StatusLine& status) {
    std::string error;
    const std::unique_ptr<WindowTarget> windows = WindowTarget::Open(error);
    if (windows == nullptr) {
        return Fail("--window: " + error);
    }
    constexpr int kPollMs = 20;
    constexpr int kAskAgainMs = 500;
    const Clock::time_point giveUp =
        Clock::now() + milliseconds(static_cast<long long>(target.timeoutSeconds * 1000.0));
    std::optional<std::uint64_t> window;
    std::string name;
    Clock::time_point asked;
    bool said = false;
    for (;;) {
        if (window && windows->Active(*window)) {
            return kExitDone;
        }
        if (!window) {
            window = windows->Find(target.match, name);
        }
        if (window &&
            (asked == Clock::time_point() || Clock::now() - asked >= milliseconds(kAskAgainMs))) {
            windows->Activate(*window);
            asked = Clock::now();
            continue;
        }
        if (Clock::now() >= giveUp) {
            const std::string within =
                " within " + StatusLine::Clock(milliseconds(
                                 static_cast<long long>(target.timeoutSeconds * 1000.0)));
            return Fail(
                window ? "--window: the window '" + name + "' did not take the keyboard" + within
                       : "--window: no window named like '" + target.pattern + "' came" + within);
        }
        if (!window && !said) {
            status.Notice("waiting for a window named like '" + target.pattern + "'");
            said = true;
        }
        if (!loop.Wait(kPollMs)) {
            return kExitCancelled;
        }
    }
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
    Options options = PlayOptions();
    if (const std::optional<int> status = options.Parse(args)) {
        return *status;
    }
    const std::optional<std::string> macroFile = options.OneMacroFile();
    if (!macroFile) {
        return kExitUsage;
    }
    const std::string& path = *macroFile;
    const std::optional<PlaybackPlan> plan = PlanPlayback(options);
    if (!plan) {
        return kExitUsage;
    }
    const OlvanePlaybackOptions& playback = plan->options;
    const bool endless = plan->pace.endless != 0;

    Macro macro;
    if (!LoadMacro(path, macro)) {
        return kExitError;
    }
    // The library plays files: standard input and pipes go through a private copy.
    std::unique_ptr<TempFile> copy;
    std::string playFrom = path;
    if (IsStream(path)) {
        copy = std::make_unique<TempFile>();
        if (!SaveMacro(copy->Path(), macro)) {
            return kExitError;
        }
        playFrom = copy->Path();
    }

    const std::unique_ptr<SessionLoop> loop = SessionLoop::Open();
    if (loop == nullptr) {
        return kExitError;
    }
    StatusLine status("play", options.Has("quiet"));
    ReleaseLeftoversAtStart(status);
    if (!WaitToStart(plan->start, *loop, status)) {
        return kExitCancelled;
    }
    if (plan->window) {
        if (const int aimed = AimAt(*plan->window, *loop, status); aimed != kExitDone) {
            return aimed;
        }
    }

    progress = Progress{};
    const std::int32_t started = PlaybackFromPaced(
        playFrom.c_str(), playback, &plan->pace, OnFinished, status.Shown() ? OnProgress : nullptr);
    if (started == OLVANE_NOT_A_MACRO_FILE) {
        return Fail(ShownName(path, false) + ": " + NoMacroReason(playFrom));
    }
    if (started != 0) {
        return Fail(ShownName(path, false) + ": the playback could not start" +
                    WhyNotStarted(started, StartingSession::Playback));
    }
    const std::vector<double> offsets = DueOffsets(macro, playback, plan->pace.speed);
    const Clock::time_point start = Clock::now();
    loop->RunUntil(
        [] { return progress.finished; }, kRefreshMs,
        [&] { status.Show(ProgressText(offsets, playback.repeatCount, endless, start)); });
    if (status.Shown() && GetLastSessionEnd(OLVANE_SESSION_PLAYBACK) == OLVANE_END_COMPLETED) {
        status.Show(ProgressText(offsets, playback.repeatCount, endless, start));
    }
    WarnOfSessionNotes();
    if (GetLastSessionEnd(OLVANE_SESSION_PLAYBACK) != OLVANE_END_COMPLETED) {
        status.Notice("cancelled");
        return kExitCancelled;
    }
    return kExitDone;
}

}  // namespace olvane::cli
