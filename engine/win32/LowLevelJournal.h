#pragma once

#include <windows.h>

#include "JournalInstaller.h"
#include "Player.h"
#include "RecordCapture.h"

namespace olvane::win32 {

// Journal hooks made of what every current Windows offers without elevation or
// UI access: a recording through the low-level keyboard and mouse hooks, a
// playback through SendInput driven by the pull protocol of a playback hook.
// Each session also gets the Ctrl+Esc cancel that the system gives journal hooks.
class LowLevelJournal final : public JournalInstaller {
public:
    HookHandle Install(HookType type, HookProc proc, ModuleHandle module) override;
    bool Remove(HookHandle hook) override;
    bool CallNext(HookHandle hook, int code, std::uintptr_t wParam, std::intptr_t lParam,
                  HookResult& result) override;
    bool Recording() const override { return recordThread_ != 0; }
    void DeliverQueuedInput() override { input_.DeliverQueuedMotion(); }
    // Distances come from the mouse's raw input.
    std::uint32_t RecordMotionAs(PointerMotion motion) override {
        motion_ = motion;
        return 0;
    }

private:
    // The handles stand for these objects; no system hook handle looks like them.
    HookHandle RecordHandle() const { return reinterpret_cast<HookHandle>(&recordThread_); }
    HookHandle PlaybackHandle() const { return reinterpret_cast<HookHandle>(&playbackThread_); }

    RecordCapture& input_ = TheLowLevelInput();
    Player playback_;
    DWORD recordThread_ = 0;
    DWORD playbackThread_ = 0;
    PointerMotion motion_ = PointerMotion::Positions;
};

}  // namespace olvane::win32
