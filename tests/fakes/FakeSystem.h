#pragma once
// A system in a box for the tests: hooks, clock and key state that the sessions
// reach through SystemPlatform(), plus drivers that call the hooks the way a
// real platform does. Nothing runs on its own: time passes and input arrives
// only when a test says so. Single-threaded, like the sessions themselves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform.h"

namespace olvane::fake {

// One InstallHook call and what it returned.
struct InstallCall {
    HookType type;
    HookProc proc;
    ModuleHandle module;
    std::uint32_t threadId;
    HookHandle result;  // 0 when it was made to fail
};

// One CallNextHook call. For a call made while a journal chain was being
// dispatched, `event` is the record as it was handed on; for a GetMsg chain,
// `message` is the number of the message.
struct NextHookCall {
    bool duringDispatch;
    HookType chain;  // meaningful only during a dispatch
    HookHandle handle;
    int code;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool hasEvent;
    EVENTMSG event;
    bool hasMessage;
    std::uint32_t message;
};

// An event that the player took: the record filled in by HC_GETNEXT, the fine
// tick at which it was played, and every delay that was asked of it (the last 0).
struct PlayedEvent {
    EVENTMSG event;
    std::uint32_t tick;
    std::vector<std::int32_t> delays;
};

// The result of one recorded event: the hook's result and the record as the
// hooks left it (a recording hook rebases its time in place).
struct RecordCall {
    HookResult result;
    EVENTMSG handedOn;
};

enum class Retrieval { Peek, Remove };

class FakeSystem final : public Hooks, public Clock, public KeyState {
public:
    // Deepest chain of one hook type; installing more fails with kErrorTooManyHooks.
    static constexpr std::size_t kMaxChain = 16;
    static constexpr std::uint32_t kErrorTooManyHooks = 1428;
    // A player that is asked for the same event this often gives up on it.
    static constexpr int kMaxAsksPerEvent = 10000;

    FakeSystem();

    // Back to a fresh system: no hooks, tick 0 in steps of 1 ms, all keys up,
    // no failures, empty logs, nothing waiting in the event loop.
    void Reset();

    // --- Hooks ---
    HookHandle InstallHook(HookType type, HookProc proc, ModuleHandle module,
                           std::uint32_t threadId) override;
    void RemoveHook(HookHandle hook) override;
    HookResult CallNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                            std::intptr_t lParam) override;
    std::uint32_t CurrentThreadId() override { return threadId_; }
    std::uint32_t LastError() override { return lastError_; }
    // Runs what TakeIn queued, in order; nothing when called from inside that.
    void DeliverPendingInput() override;
    // Takes either way, unless told to refuse relative motion.
    std::uint32_t RecordMotionAs(PointerMotion motion) override;
    // The way the last RecordMotionAs that was taken asked for; Positions after Reset.
    PointerMotion Motion() const { return motion_; }
    // Every later RecordMotionAs(Relative) returns `error` and changes nothing
    // (0: takes it again).
    void RefuseRelativeMotion(std::uint32_t error) { relativeRefusal_ = error; }

    // Every later install of `type` fails and leaves `error` as the last error
    // (0 gives a failure that does not say why), until AllowInstalls.
    void FailInstalls(HookType type, std::uint32_t error);
    void AllowInstalls(HookType type);
    // Every later install of `type` throws std::bad_alloc, as a platform that runs
    // out of memory while installing would, until AllowInstalls.
    void ThrowOnInstalls(HookType type);
    void SetThreadId(std::uint32_t id) { threadId_ = id; }
    void SetLastError(std::uint32_t error) { lastError_ = error; }
    // What CallNextHook returns when no hook is left in the chain.
    void SetNextHookResult(HookResult result) { nextHookResult_ = result; }

    std::size_t InstalledCount(HookType type) const;
    std::size_t InstalledCount() const;
    bool IsInstalled(HookHandle hook) const;
    // RemoveHook calls for a handle that was not installed (any more).
    std::size_t StaleRemovals() const { return staleRemovals_; }
    // How often hook procedures of this type were entered.
    std::size_t ProcCalls(HookType type) const { return procCalls_[Slot(type)]; }
    const std::vector<InstallCall>& Installs() const { return installs_; }
    const std::vector<HookHandle>& Removals() const { return removals_; }
    const std::vector<NextHookCall>& NextHookCalls() const { return nextHookCalls_; }
    // Off: no NextHookCall and no PlayedEvent is kept (for long runs).
    void KeepLogs(bool keep) { keepLogs_ = keep; }
    void ClearLogs();

    // --- Clock ---
    // One clock behind both readings: the fine tick count is the clock's time,
    // the tick count that time taken down to a whole step (1 ms unless set).
    std::uint32_t TickCount() override { return now_ - now_ % tickStep_; }
    std::uint32_t FineTickCount() override { return now_; }
    void SetTick(std::uint32_t tick) { now_ = tick; }
    void Advance(std::uint32_t ms) { now_ += ms; }  // wraps like the real tick
    // Steps of the tick count, as coarse as the system's; a power of two, so
    // that the steps stay whole across the wrap.
    void SetTickStep(std::uint32_t ms) { tickStep_ = ms; }

    // --- Key state ---
    std::int16_t KeyStateOf(int virtualKey) override;
    bool ReadKeyboardState(std::uint8_t (&table)[256]) override;
    bool WriteKeyboardState(const std::uint8_t (&table)[256]) override;
    void SetKey(int virtualKey, std::uint8_t state) { keys_[Index(virtualKey)] = state; }
    void SetKeyDown(int virtualKey, bool down);
    std::uint8_t Key(int virtualKey) const { return keys_[Index(virtualKey)]; }
    const std::array<std::uint8_t, 256>& Keys() const { return keys_; }
    std::size_t KeyboardStateWrites() const { return keyboardStateWrites_; }
    void FailKeyboardState(bool fail) { failKeyboardState_ = fail; }

    // --- Drivers: the platform's side of the hooks ---
    // Calls the chain of `type` (latest installed first) with these arguments.
    HookResult Dispatch(HookType type, int code, std::uintptr_t wParam, std::intptr_t lParam);
    // An input event taken from the queue: HC_ACTION through the JournalRecord
    // chain, its time set to the current tick count.
    RecordCall Record(EVENTMSG event);
    // The same with the event's time left as given.
    RecordCall RecordRaw(EVENTMSG event);
    // A bare code (HC_SYSMODALON, ...) through a chain, lParam 0.
    HookResult SendCode(HookType type, int code) { return Dispatch(type, code, 0, 0); }
    // Asks HC_GETNEXT until the delay is 0, letting the clock run by each delay,
    // plays the record, then HC_SKIP. False when no playback hook is installed
    // (or it vanished while being asked).
    bool PlayOne();
    // PlayOne until it returns false or `limit` events were played; their number.
    std::size_t PlayAll(std::size_t limit = 1000000);
    const std::vector<PlayedEvent>& Played() const { return played_; }
    // Input that the system has taken in but not yet handed to the hooks: the
    // delivery (a Record, say) runs at the next DeliverPendingInput.
    void TakeIn(std::function<void()> delivery) { pendingInput_.push_back(std::move(delivery)); }
    std::size_t PendingInput() const { return pendingInput_.size(); }
    // A message being retrieved on the thread: HC_ACTION through the GetMsg chain.
    HookResult RetrieveMessage(std::uint32_t message, Retrieval retrieval,
                               std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // The system cancels journaling: it removes every journal hook itself, then
    // the thread retrieves WM_CANCELJOURNAL (peeked or removed).
    HookResult CancelJournal(Retrieval retrieval);

private:
    struct Hook {
        HookHandle handle;
        HookType type;
        HookProc proc;
        bool installed;
    };
    // One dispatch in progress: the chain as it stood when it began, and how far
    // it has got. CallNextHook continues the innermost one.
    struct Frame {
        HookType type;
        std::array<HookHandle, kMaxChain> chain;
        std::size_t length;
        std::size_t next;
    };

    static std::size_t Slot(HookType type);
    static std::size_t Index(int virtualKey) { return static_cast<std::size_t>(virtualKey) & 0xFF; }
    Hook* Find(HookHandle handle);
    const Hook* Find(HookHandle handle) const;
    HookResult CallNextInFrame(std::size_t frame, int code, std::uintptr_t wParam,
                               std::intptr_t lParam);

    std::vector<Hook> hooks_;
    HookHandle firstHandle_ = 1;  // handles are never reused, not even across Reset
    std::vector<Frame> frames_;
    std::array<bool, 4> failing_{};
    std::array<bool, 4> throwing_{};
    std::array<std::uint32_t, 4> failError_{};
    std::array<std::size_t, 4> procCalls_{};
    std::uint32_t threadId_ = 1;
    std::uint32_t lastError_ = 0;
    HookResult nextHookResult_ = 0;
    std::size_t staleRemovals_ = 0;
    std::vector<InstallCall> installs_;
    std::vector<HookHandle> removals_;
    std::vector<NextHookCall> nextHookCalls_;
    bool keepLogs_ = true;

    std::uint32_t now_ = 0;
    std::uint32_t tickStep_ = 1;

    std::array<std::uint8_t, 256> keys_{};
    std::size_t keyboardStateWrites_ = 0;
    bool failKeyboardState_ = false;
    PointerMotion motion_ = PointerMotion::Positions;
    std::uint32_t relativeRefusal_ = 0;

    std::vector<PlayedEvent> played_;

    std::vector<std::function<void()>> pendingInput_;
    bool deliveringPending_ = false;
};

// The one fake behind SystemPlatform() in a build that links the fake.
FakeSystem& System();

}  // namespace olvane::fake
