#pragma once

namespace olvane::win32 {

// Where the state of the recording's stop key (Pause unless the caller chose
// another) comes from while a recording runs: the recorded input itself. The thread's own key state
// changes only with the messages that the thread retrieves, while the user's keys go to other
// programs' queues, and even for its own it changes after the hook has seen
// the key: the press that ends a recording would be recorded.
class PauseKeySource {
public:
    virtual ~PauseKeySource() = default;
    virtual bool Recording() const = 0;
    // Whether the last event of that key (a virtual-key code) in the recorded
    // input pressed it, the event being handed to the recording included.
    virtual bool KeyDown(int virtualKey) const = 0;
};

}  // namespace olvane::win32
