#pragma once

namespace olvane {

// Marks a flag for as long as it lives, so that a call nested inside it (from
// a callback that runs an event loop of its own, say) can tell and return at
// once instead of re-entering work that is still under way.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~ReentryGuard() {
        if (entered_) {
            flag_ = false;
        }
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    // False inside an outer guard of the same flag.
    bool Entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

}  // namespace olvane
