#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FontSpec.h"
#include "PlaybackProgress.h"
#include "platform/StatusView.h"
#include "platform/TickSource.h"

namespace olvane {

// The status overlay's behaviour. Holds no session data: each Refresh reads
// state, sessionStartTick and progress of mainDialog (Idle and zeros when there
// is none). Lives exactly as long as one session.
class StatusWindow {
public:
    // The time font is 16 point when mainDialog is recording now, 12 otherwise.
    StatusWindow(std::unique_ptr<StatusView> view, TickSource& ticks);
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    // Creates the window (which calls OnInitDialog), then shows it unactivated.
    void Create();
    void ShowNoActivate();

    // Called by the view.
    bool OnInitDialog();
    void OnTimer(int id);

    // Rewrites the labels from mainDialog; quick, never waits.
    void Refresh();
    // A progress report stored in mainDialog: refreshes at once, unless the
    // last report was shown less than kProgressFrameMs ago; then the overlay's
    // timer refreshes once that frame is over, with the report stored last.
    // A fast playback reports thousands of times a second, and every label
    // written is drawn again.
    void OnProgress();

    static std::string GetStateText(std::int32_t state);
    static std::string GetElapsedText(std::uint32_t sessionStartTick, std::uint32_t now);
    static std::string GetProgressText(const PlaybackProgress& progress);

    StatusView& View() { return *view_; }

    const FontSpec titleFont;
    const FontSpec textFont;
    const FontSpec timeFont;

    // The state text while a hot key's session waits for the keys to be let go.
    static constexpr const char* kWaitingText = "Waiting for keys to be released";

    static constexpr std::uint8_t kOpacity = 178;
    static constexpr std::uint32_t kRefreshPeriodMs = 1000;
    static constexpr std::uint32_t kProgressFrameMs = 20;

private:
    void ShowProgress();

    std::unique_ptr<StatusView> view_;
    TickSource& ticks_;
    bool progressShown_ = false;  // a report has been shown, at progressShownAt_
    std::uint32_t progressShownAt_ = 0;
    // A report waits for the end of the frame; the timer is shortened for it.
    bool progressWaiting_ = false;
};

}  // namespace olvane
