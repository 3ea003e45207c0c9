#include "X11Platform.h"

#include <unistd.h>

#include <algorithm>

#include "ErrorCodes.h"
#include "ReentryGuard.h"
#include "xlib/ErrorTrap.h"
#include "xlib/LockMasks.h"

namespace olvane::x11 {

X11Platform::Server::Server(std::unique_ptr<ServerLink> serverLink, EventLoop& eventLoop,
                            const TickClock& clock, X11Platform& platform)
    : link(std::move(serverLink)),
      loop(eventLoop),
      cancel(*link),
      lock(*link),
      capture(*link, loop),
      injector(*link, cancel,
               [&platform] {
                   if (platform.server_ != nullptr && platform.server_->capture.Active()) {
                       platform.translator_.NotePlayedEscape();
                   }
               }),
      player(loop, clock, injector, [this] { return link->HasInput(); }),
      keyState(*link, injector),
      watchError(loop.Watch(link->Fd())) {}

std::uint32_t X11Platform::Server::Error() const {
    if (watchError != 0) {
        return watchError;
    }
    if (const std::uint32_t error = capture.Error()) {
        return error;
    }
    return player.Error();
}

X11Platform::Server::~Server() {
    ErrorTrap trap;  // also at exit, on a connection that may have gone
    player.Stop();
    capture.Stop();
    lock.Disarm();
    cancel.Disarm();
    loop.Unwatch(link->Fd());
}

X11Platform& X11Platform::Instance() {
    static X11Platform platform;
    return platform;
}

HookHandle X11Platform::Fail(std::uint32_t error) {
    lastError_ = error;
    return 0;
}

HookHandle X11Platform::InstallHook(HookType type, HookProc proc, ModuleHandle module,
                                    std::uint32_t threadId) {
    ErrorTrap trap;
    if (const std::uint32_t error =
            hooks_.CheckInstall(type, proc, module, threadId, CurrentThreadId())) {
        return Fail(error);
    }
    if (const std::uint32_t error = Connect()) {
        return Fail(error);
    }
    if (type == HookType::GetMsg) {
        if (hooks_.Find(HookType::GetMsg) == nullptr) {
            server_->cancel.Arm();  // without the grab, a lost connection still cancels
            server_->lock.Arm();
            if (server_->lock.LockPending()) {
                loop_.Wake();  // the session ends from the dispatch, not inside its start
            }
        }
    } else if (const std::uint32_t error = StartJournal(type, proc)) {
        return Fail(error);
    }
    if (ServerLost()) {
        HandleLostServer();
        return Fail(kErrorDeviceNotConnected);
    }
    const HookHandle handle = hooks_.Add(type, proc);
    WakeForQueuedEvents();
    return handle;
}

std::uint32_t X11Platform::Connect() {
    if (server_ != nullptr && ServerLost()) {
        HandleLostServer();
    }
    if (server_ != nullptr) {
        return 0;
    }
    // Without its loop nothing of a session would ever run.
    if (const std::uint32_t error = loop_.Error()) {
        return error;
    }
    std::unique_ptr<ServerLink> link = ServerLink::Connect(clock_);
    if (link == nullptr) {
        return kErrorDeviceNotConnected;
    }
    server_ = std::make_unique<Server>(std::move(link), loop_, clock_, *this);
    if (const std::uint32_t error = server_->Error()) {
        server_.reset();  // made afresh by the next installation
        return error;
    }
    server_->player.SetObserver(observer_);
    return 0;
}

std::uint32_t X11Platform::StartJournal(HookType type, HookProc proc) {
    ServerLink& link = *server_->link;
    if (type == HookType::JournalPlayback) {
        if (!link.HasXTest()) {
            return kErrorNotSupported;
        }
        return server_->player.Start(proc);
    }
    char keymap[32] = {};
    XQueryKeymap(link.Get(), keymap);
    translator_.Start(keymap, link.Keys().Table(), NumLockMask(link.Get()));
    return server_->capture.Start([this](const CapturedInput& input) { OnCaptured(input); },
                                  motion_);
}

std::uint32_t X11Platform::RecordMotionAs(PointerMotion motion) {
    motion_ = motion;
    return 0;
}

void X11Platform::RemoveHook(HookHandle hook) {
    const std::optional<HookType> removed = hooks_.Remove(hook);
    if (!removed) {
        return;
    }
    const HookType type = *removed;
    if (server_ == nullptr) {
        return;
    }
    ErrorTrap trap;
    switch (type) {
        case HookType::JournalRecord:
            server_->capture.Stop();
            break;
        case HookType::JournalPlayback:
            server_->player.Stop();
            break;
        case HookType::GetMsg:
            if (hooks_.Find(HookType::GetMsg) == nullptr) {
                server_->lock.Disarm();
                server_->cancel.Disarm();
            }
            break;
    }
    WakeForQueuedEvents();
}

void X11Platform::DeliverPendingInput() {
    if (server_ == nullptr || ServerLost() || hooks_.Find(HookType::JournalRecord) == nullptr) {
        return;
    }
    ErrorTrap trap;
    server_->capture.CatchUpAndEnd();
    WakeForQueuedEvents();
}

HookResult X11Platform::CallNextHook(HookHandle, int, std::uintptr_t, std::intptr_t) {
    return 0;  // nothing else is chained on X11
}

std::uint32_t X11Platform::CurrentThreadId() {
    return static_cast<std::uint32_t>(gettid());
}

bool X11Platform::ServerLost() const {
    return server_ != nullptr && (server_->link->Lost() || server_->capture.Lost());
}

std::int16_t X11Platform::KeyStateOf(int virtualKey) {
    if (server_ != nullptr && server_->capture.Active()) {
        return AsKeyState(translator_.StateOf(virtualKey));
    }
    if (server_ == nullptr || ServerLost()) {
        return 0;
    }
    ErrorTrap trap;
    const std::int16_t state = server_->keyState.Of(virtualKey);
    WakeForQueuedEvents();
    return state;
}

bool X11Platform::ReadKeyboardState(std::uint8_t (&table)[256]) {
    ErrorTrap trap;
    if (Connect() != 0) {
        return false;
    }
    server_->keyState.Read(table);
    WakeForQueuedEvents();
    return !ServerLost();
}

bool X11Platform::WriteKeyboardState(const std::uint8_t (&table)[256]) {
    ErrorTrap trap;
    if (Connect() != 0) {
        return false;
    }
    server_->keyState.Replace(table);
    WakeForQueuedEvents();
    return !ServerLost();
}

void X11Platform::SetPlaybackObserver(PlaybackTimingObserver* observer) {
    observer_ = observer;
    if (server_ != nullptr) {
        server_->player.SetObserver(observer_);
    }
}

void X11Platform::Dispatch() {
    // A nested dispatch (from a callback that runs an event loop of its own)
    // returns at once instead of re-entering a hook that is still running.
    ReentryGuard guard(dispatching_);
    if (!guard.Entered()) {
        return;
    }
    ErrorTrap trap;
    loop_.Collect();
    if (server_ == nullptr) {
        return;
    }
    // The cancel first, so that nothing is played or recorded after it.
    if (!ServerLost()) {
        PumpServerEvents();
    }
    if (server_ != nullptr && !ServerLost() && server_->lock.LockFound()) {
        EndForLock();
    }
    if (server_ != nullptr && !ServerLost()) {
        server_->capture.Dispatch(loop_);
    }
    if (server_ != nullptr && !ServerLost()) {
        server_->player.Dispatch(loop_);
    }
    if (ServerLost()) {
        HandleLostServer();
    }
    WakeForQueuedEvents();
}

void X11Platform::PumpServerEvents() {
    Display* display = server_->link->Get();
    while (server_ != nullptr && !ServerLost() && XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == KeyPress &&
            server_->cancel.IsCancel(event.xkey.keycode, event.xkey.state)) {
            // The press made the keyboard ours until Escape comes up again: the
            // releases of what the playback held would come to us instead of
            // the window that saw them pressed, which would keep them down.
            XUngrabKeyboard(display, event.xkey.time);
            // The grab's copy may come before the recording's: what went before
            // it is recorded first (and the recording's copy cancels in order).
            const auto time = static_cast<std::uint32_t>(event.xkey.time);
            server_->capture.CatchUp(time);
            DeliverCancel(time);
        } else if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            server_->link->ReloadKeys();
        } else {
            server_->lock.Take(event);
        }
    }
}

void X11Platform::OnCaptured(const CapturedInput& input) {
    const HookList::Hook* hook = hooks_.Find(HookType::JournalRecord);
    if (hook == nullptr || server_ == nullptr) {
        return;
    }
    const HookProc proc = hook->proc;
    const bool cancel =
        input.type == KeyPress && server_->cancel.IsCancel(input.detail, input.state);
    CapturedEventTranslator::Translation translation =
        translator_.Translate(input, server_->link->Keys().Table(), cancel);
    switch (translation.verdict) {
        case CapturedEventTranslator::Verdict::Record:
            proc(kHcAction, 0, reinterpret_cast<std::intptr_t>(&translation.record));
            break;
        case CapturedEventTranslator::Verdict::Cancel:
            // Nothing of it is recorded; the grab's copy of the same press is
            // then passed over.
            DeliverCancel(input.time);
            break;
        case CapturedEventTranslator::Verdict::Skip:
            break;
    }
}

void X11Platform::DeliverCancel(std::uint32_t time) {
    if (time != 0 && cancelDelivered_ && time == lastCancelTime_) {
        return;
    }
    lastCancelTime_ = time;
    cancelDelivered_ = true;
    hooks_.DeliverCancel(clock_.Now());
}

void X11Platform::EndForLock() {
    if (server_->capture.Active()) {
        server_->capture.CatchUpAndEnd();
    }
    DeliverCancel(0);
}

void X11Platform::HandleLostServer() {
    // The sessions learn of it as of the system's cancel; the connection goes after.
    DeliverCancel(0);
    server_.reset();
}

void X11Platform::WakeForQueuedEvents() {
    if (server_ != nullptr && !ServerLost() && XQLength(server_->link->Get()) > 0) {
        loop_.Wake();
    }
}

}  // namespace olvane::x11
