#include "StatusWindow.h"

#include <cstdio>

#include "AppState.h"
#include "OlvaneDialog2.h"
#include "Resources.h"

namespace olvane {

namespace {

// What the overlay shows of the main dialog; a quiet overlay when there is none.
struct SessionView {
    std::int32_t state = Idle;
    std::uint32_t sessionStartTick = 0;
    PlaybackProgress progress;
    bool waitingForKeys = false;
};

SessionView ReadMainDialog() {
    SessionView seen;
    if (mainDialog != nullptr) {
        seen.state = mainDialog->state;
        seen.sessionStartTick = mainDialog->sessionStartTick;
        seen.progress = mainDialog->progress;
        seen.waitingForKeys = mainDialog->waitingForKeys;
    }
    return seen;
}

}  // namespace

StatusWindow::StatusWindow(std::unique_ptr<StatusView> view, TickSource& ticks)
    : titleFont{"Tahoma", 150},
      textFont{"Tahoma", 100},
      timeFont{"Tahoma", ReadMainDialog().state == Recording ? 160 : 120},
      view_(std::move(view)),
      ticks_(ticks) {}

void StatusWindow::Create() {
    view_->Create(*this);
}

void StatusWindow::ShowNoActivate() {
    view_->ShowNoActivate();
}

bool StatusWindow::OnInitDialog() {
    view_->SetLabelFont(kIdOverlayTitle, titleFont);
    view_->SetLabelFont(kIdOverlayState, textFont);
    view_->SetLabelFont(kIdOverlayTime, timeFont);
    view_->SetLabelFont(kIdOverlayProgress, textFont);
    view_->SetOpacity(kOpacity);
    view_->MoveToTopRight();
    view_->ShowLabel(kIdOverlayProgress, ReadMainDialog().state == PlayingBack);
    view_->StartTimer(kOverlayTimerId, kRefreshPeriodMs);
    Refresh();
    return true;
}

void StatusWindow::OnTimer(int) {
    if (progressWaiting_) {
        progressWaiting_ = false;
        view_->StartTimer(kOverlayTimerId, kRefreshPeriodMs);
        ShowProgress();
        return;
    }
    Refresh();
}

void StatusWindow::OnProgress() {
    if (progressWaiting_) {
        return;  // the timer shows it with the others of its frame
    }
    const std::uint32_t sinceShown = ticks_.Now() - progressShownAt_;
    if (!progressShown_ || sinceShown >= kProgressFrameMs) {
        ShowProgress();
        return;
    }
    progressWaiting_ = true;
    view_->StartTimer(kOverlayTimerId, kProgressFrameMs - sinceShown);
}

void StatusWindow::ShowProgress() {
    progressShown_ = true;
    progressShownAt_ = ticks_.Now();
    Refresh();
}

void StatusWindow::Refresh() {
    const SessionView seen = ReadMainDialog();
    view_->SetLabelText(kIdOverlayState,
                        seen.waitingForKeys ? kWaitingText : GetStateText(seen.state));
    view_->SetLabelText(kIdOverlayTime, GetElapsedText(seen.sessionStartTick, ticks_.Now()));
    if (seen.state == PlayingBack) {
        view_->SetLabelText(kIdOverlayProgress, GetProgressText(seen.progress));
    }
}

std::string StatusWindow::GetStateText(std::int32_t state) {
    switch (state) {
        case Idle:
            return "Idle";
        case Recording:
            return "Recording";
        default:
            return "Playing back";
    }
}

std::string StatusWindow::GetElapsedText(std::uint32_t sessionStartTick, std::uint32_t now) {
    const std::uint32_t elapsedMs = now - sessionStartTick;  // modulo 2^32: wraps do no harm
    const std::uint32_t s = elapsedMs / 1000;
    char text[40];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(s / 3600),
                  static_cast<unsigned>(s / 60 % 60), static_cast<unsigned>(s % 60));
    return text;
}

std::string StatusWindow::GetProgressText(const PlaybackProgress& progress) {
    std::string text = "Message " + std::to_string(progress.messageNumber) + " of " +
                       std::to_string(progress.messageCount) + "\n";
    // Deliberately from two repetitions on: a single repetition shows no pass.
    if (progress.repeatCount > 1) {
        text += "Iteration " + std::to_string(static_cast<std::int64_t>(progress.iteration) + 1) +
                " of " + std::to_string(static_cast<std::int64_t>(progress.repeatCount) + 1);
    }
    return text;
}

}  // namespace olvane
