#pragma once

#include <windows.h>

#include "Hooks.h"
#include "JournalInstaller.h"

namespace olvane::win32 {

// The hooks of the Windows layer: journal hooks through the installer chosen
// at build time, and the real WH_GETMESSAGE hook for the cancel watch, whose
// MSG record the procedure reads as a MessageRecord.
class WindowsHooks final : public Hooks {
public:
    explicit WindowsHooks(JournalInstaller& journal) : journal_(journal) {}

    HookHandle InstallHook(HookType type, HookProc proc, ModuleHandle module,
                           std::uint32_t threadId) override;
    void RemoveHook(HookHandle hook) override;
    HookResult CallNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                            std::intptr_t lParam) override;
    std::uint32_t CurrentThreadId() override { return GetCurrentThreadId(); }
    std::uint32_t LastError() override { return GetLastError(); }
    void DeliverPendingInput() override;
    std::uint32_t RecordMotionAs(PointerMotion motion) override {
        return journal_.RecordMotionAs(motion);
    }

private:
    JournalInstaller& journal_;
    bool delivering_ = false;
};

}  // namespace olvane::win32
