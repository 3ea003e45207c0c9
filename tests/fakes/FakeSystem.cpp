#include "FakeSystem.h"

#include "FakeEventLoop.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace olvane::fake {

FakeSystem::FakeSystem() {
    // Dispatches nest only a few deep; with room reserved, a dispatch allocates nothing.
    frames_.reserve(8);
}

void FakeSystem::Reset() {
    firstHandle_ += hooks_.size();
    hooks_.clear();
    frames_.clear();
    failing_ = {};
    throwing_ = {};
    failError_ = {};
    procCalls_ = {};
    threadId_ = 1;
    lastError_ = 0;
    nextHookResult_ = 0;
    staleRemovals_ = 0;
    installs_.clear();
    removals_.clear();
    keepLogs_ = true;
    now_ = 0;
    tickStep_ = 1;
    keys_ = {};
    keyboardStateWrites_ = 0;
    failKeyboardState_ = false;
    motion_ = PointerMotion::Positions;
    relativeRefusal_ = 0;
    ClearLogs();
    EventLoop().Clear();
    pendingInput_.clear();
    deliveringPending_ = false;
}

void FakeSystem::ClearLogs() {
    nextHookCalls_.clear();
    played_.clear();
}

std::size_t FakeSystem::Slot(HookType type) {
    return static_cast<std::size_t>(type) & 3;
}

FakeSystem::Hook* FakeSystem::Find(HookHandle handle) {
    if (handle < firstHandle_ || handle - firstHandle_ >= hooks_.size()) {
        return nullptr;
    }
    return &hooks_[handle - firstHandle_];
}

const FakeSystem::Hook* FakeSystem::Find(HookHandle handle) const {
    return const_cast<FakeSystem*>(this)->Find(handle);
}

HookHandle FakeSystem::InstallHook(HookType type, HookProc proc, ModuleHandle module,
                                   std::uint32_t threadId) {
    if (throwing_[Slot(type)]) {
        throw std::bad_alloc();
    }
    HookHandle handle = 0;
    if (failing_[Slot(type)]) {
        lastError_ = failError_[Slot(type)];
    } else if (InstalledCount(type) >= kMaxChain) {
        lastError_ = kErrorTooManyHooks;
    } else {
        handle = firstHandle_ + hooks_.size();
        hooks_.push_back(Hook{handle, type, proc, true});
    }
    installs_.push_back(InstallCall{type, proc, module, threadId, handle});
    return handle;
}

void FakeSystem::RemoveHook(HookHandle hook) {
    removals_.push_back(hook);
    Hook* entry = Find(hook);
    if (entry == nullptr || !entry->installed) {
        ++staleRemovals_;
        return;
    }
    entry->installed = false;
}

void FakeSystem::FailInstalls(HookType type, std::uint32_t error) {
    failing_[Slot(type)] = true;
    failError_[Slot(type)] = error;
}

void FakeSystem::AllowInstalls(HookType type) {
    failing_[Slot(type)] = false;
    throwing_[Slot(type)] = false;
}

void FakeSystem::ThrowOnInstalls(HookType type) {
    throwing_[Slot(type)] = true;
}

std::size_t FakeSystem::InstalledCount(HookType type) const {
    return static_cast<std::size_t>(
        std::count_if(hooks_.begin(), hooks_.end(),
                      [type](const Hook& hook) { return hook.installed && hook.type == type; }));
}

std::size_t FakeSystem::InstalledCount() const {
    return static_cast<std::size_t>(std::count_if(hooks_.begin(), hooks_.end(),
                                                  [](const Hook& hook) { return hook.installed; }));
}

bool FakeSystem::IsInstalled(HookHandle hook) const {
    const Hook* entry = Find(hook);
    return entry != nullptr && entry->installed;
}

HookResult FakeSystem::Dispatch(HookType type, int code, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    Frame frame{type, {}, 0, 0};
    // Latest installed first, as the system calls a chain.
    for (auto hook = hooks_.rbegin(); hook != hooks_.rend(); ++hook) {
        if (hook->installed && hook->type == type) {
            frame.chain[frame.length++] = hook->handle;
        }
    }
    frames_.push_back(frame);
    const HookResult result = CallNextInFrame(frames_.size() - 1, code, wParam, lParam);
    frames_.pop_back();
    return result;
}

HookResult FakeSystem::CallNextInFrame(std::size_t frameIndex, int code, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
    // A hook removed while the chain runs is not called any more.
    for (;;) {
        Frame& frame = frames_[frameIndex];
        if (frame.next >= frame.length) {
            return nextHookResult_;
        }
        const Hook* hook = Find(frame.chain[frame.next++]);
        if (hook != nullptr && hook->installed) {
            ++procCalls_[Slot(hook->type)];
            // The reference into frames_ may not outlive this call: the hook can
            // dispatch again and grow the stack.
            return hook->proc(code, wParam, lParam);
        }
    }
}

HookResult FakeSystem::CallNextHook(HookHandle hook, int code, std::uintptr_t wParam,
                                    std::intptr_t lParam) {
    const bool duringDispatch = !frames_.empty();
    if (keepLogs_) {
        NextHookCall call{};
        call.duringDispatch = duringDispatch;
        call.handle = hook;
        call.code = code;
        call.wParam = wParam;
        call.lParam = lParam;
        if (duringDispatch) {
            call.chain = frames_.back().type;
            if (lParam != 0 && call.chain != HookType::GetMsg) {
                call.hasEvent = true;
                std::memcpy(&call.event, reinterpret_cast<const void*>(lParam), sizeof(EVENTMSG));
            } else if (lParam != 0 && call.chain == HookType::GetMsg) {
                call.hasMessage = true;
                call.message = reinterpret_cast<const MessageRecord*>(lParam)->message;
            }
        }
        nextHookCalls_.push_back(call);
    }
    // The handle is not looked at: the chain being dispatched goes on, as it does
    // on current Windows, whatever handle the caller passes.
    if (!duringDispatch) {
        return nextHookResult_;
    }
    return CallNextInFrame(frames_.size() - 1, code, wParam, lParam);
}

void FakeSystem::DeliverPendingInput() {
    if (deliveringPending_) {
        return;
    }
    deliveringPending_ = true;
    // Moved out first: a delivery may queue more, which waits for the next call.
    std::vector<std::function<void()>> pending;
    pending.swap(pendingInput_);
    for (const std::function<void()>& delivery : pending) {
        delivery();
    }
    deliveringPending_ = false;
}

std::uint32_t FakeSystem::RecordMotionAs(PointerMotion motion) {
    if (motion == PointerMotion::Distances && relativeRefusal_ != 0) {
        return relativeRefusal_;
    }
    motion_ = motion;
    return 0;
}

std::int16_t FakeSystem::KeyStateOf(int virtualKey) {
    const std::uint8_t state = keys_[Index(virtualKey)];
    const int down = (state & 0x80) != 0 ? -32768 : 0;
    return static_cast<std::int16_t>(down | (state & 0x01));
}

bool FakeSystem::ReadKeyboardState(std::uint8_t (&table)[256]) {
    if (failKeyboardState_) {
        return false;
    }
    std::copy(keys_.begin(), keys_.end(), table);
    return true;
}

bool FakeSystem::WriteKeyboardState(const std::uint8_t (&table)[256]) {
    if (failKeyboardState_) {
        return false;
    }
    ++keyboardStateWrites_;
    std::copy(std::begin(table), std::end(table), keys_.begin());
    return true;
}

void FakeSystem::SetKeyDown(int virtualKey, bool down) {
    std::uint8_t& state = keys_[Index(virtualKey)];
    state = static_cast<std::uint8_t>(down ? (state | 0x80) : (state & 0x7F));
}

RecordCall FakeSystem::Record(EVENTMSG event) {
    event.time = TickCount();
    return RecordRaw(event);
}

RecordCall FakeSystem::RecordRaw(EVENTMSG event) {
    const HookResult result =
        Dispatch(HookType::JournalRecord, kHcAction, 0, reinterpret_cast<std::intptr_t>(&event));
    return RecordCall{result, event};
}

bool FakeSystem::PlayOne() {
    if (InstalledCount(HookType::JournalPlayback) == 0) {
        return false;
    }
    PlayedEvent played{};
    for (int ask = 0;; ++ask) {
        if (ask == kMaxAsksPerEvent || InstalledCount(HookType::JournalPlayback) == 0) {
            return false;
        }
        EVENTMSG event{};
        const HookResult delay = Dispatch(HookType::JournalPlayback, kHcGetNext, 0,
                                          reinterpret_cast<std::intptr_t>(&event));
        if (keepLogs_) {
            played.delays.push_back(static_cast<std::int32_t>(delay));
        }
        if (delay <= 0) {
            played.event = event;
            break;
        }
        Advance(static_cast<std::uint32_t>(delay));
    }
    played.tick = FineTickCount();
    if (keepLogs_) {
        played_.push_back(std::move(played));
    }
    Dispatch(HookType::JournalPlayback, kHcSkip, 0, 0);
    return true;
}

std::size_t FakeSystem::PlayAll(std::size_t limit) {
    std::size_t count = 0;
    while (count < limit && PlayOne()) {
        ++count;
    }
    return count;
}

HookResult FakeSystem::RetrieveMessage(std::uint32_t message, Retrieval retrieval,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
    MessageRecord record{};
    record.message = message;
    record.wParam = wParam;
    record.lParam = lParam;
    record.time = TickCount();
    const std::uintptr_t removal = retrieval == Retrieval::Remove ? kPmRemove : kPmNoRemove;
    return Dispatch(HookType::GetMsg, kHcAction, removal, reinterpret_cast<std::intptr_t>(&record));
}

HookResult FakeSystem::CancelJournal(Retrieval retrieval) {
    for (Hook& hook : hooks_) {
        if (hook.type == HookType::JournalRecord || hook.type == HookType::JournalPlayback) {
            hook.installed = false;
        }
    }
    return RetrieveMessage(kWmCancelJournal, retrieval);
}

FakeSystem& System() {
    static FakeSystem system;
    return system;
}

}  // namespace olvane::fake
