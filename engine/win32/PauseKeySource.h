#pragma once

namespace olvane::win32 {

// Where the state of the Pause key comes from while a recording runs: the
// recorded input itself. The thread's own key state changes only with the
// messages that the thread retrieves, while the user's keys go to other
// programs' queues, and even for its own it changes after the hook has seen
// the key: the press that ends a recording would be recorded.
class PauseKeySource {
public:
    virtual ~PauseKeySource() = default;
    virtual bool Recording() const = 0;
    // Whether the last Pause event of the recorded input pressed it, the
    // event being handed to the recording included.
    virtual bool PauseDown() const = 0;
};

}  // namespace olvane::win32
