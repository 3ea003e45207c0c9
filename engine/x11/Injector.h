#pragma once
// Plays journal records into the X server with XTEST: keys by scan code, the
// pointer by absolute moves and relative motion, buttons, and the wheel as
// buttons 4 to 7. It keeps
// account of the keys and buttons it holds down, because on X11 nothing
// releases them when a playback ends: ReleaseAll does, at every end. A key-down
// of a key it holds is a recorded repeat and is played as X delivers one, a
// release and a press, while the server repeats none of the keys it holds.
// While a playback runs, what it holds is also noted in a record of the
// process's own (LeftoverRecord): a killed process leaves it for the next start.

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "CancelWatch.h"
#include "LeftoverRecord.h"
#include "OlvaneLib.h"
#include "RepeatGuard.h"
#include "ServerLink.h"
#include "keys/EventTranslation.h"

namespace olvane::x11 {

class Injector {
public:
    // onEscapePress: told of every Escape press played, before it reaches the
    // server, so that a recording can tell it from the user's cancel.
    Injector(ServerLink& link, CancelWatch& cancel, std::function<void()> onEscapePress);

    // Forgets what an earlier playback held, learns where the pointer is and
    // opens the playback's record.
    void Begin();
    // Plays one record and flushes it to the server.
    void Play(const EVENTMSG& event);
    // Releases a key on the server (held by us or not), without flushing.
    void ReleaseKey(unsigned keycode);
    // Releases every key and button that playback pressed and still holds,
    // gives the keys their auto-repeat back, and removes the record.
    void ReleaseAll();

private:
    void Key(unsigned keycode, bool press);
    void Send(unsigned keycode, bool press);
    void Button(unsigned button, bool press);
    void ReleaseAllOn(Display* display);

    ServerLink& link_;
    CancelWatch& cancel_;
    std::function<void()> onEscapePress_;
    std::vector<InjectionStep> steps_;
    std::optional<Point> pointer_;
    std::bitset<256> keysDown_;
    std::bitset<32> buttonsDown_;
    RepeatGuard repeats_;
    std::unique_ptr<LeftoverRecord> record_;
};

}  // namespace olvane::x11
