#pragma once
// The layout a verb types and names keys with, asked of the display only when
// first needed (a conversion without keys connects nowhere): the display's,
// or the US layout when there is none, which the verb then warns of.

#include <functional>
#include <memory>

#include "KeyboardLayout.h"

namespace olvane::cli {

class LayoutInUse {
public:
    using Opener = std::function<std::unique_ptr<KeyboardLayout>()>;
    explicit LayoutInUse(Opener open = OpenDisplayLayout) : open_(std::move(open)) {}

    const KeyboardLayout& Get();
    // Whether Get had to take the US layout for want of a display.
    bool AssumedUs() const { return assumed_; }
    // Warns, once, that the US layout was assumed when it was.
    void WarnIfAssumed();

private:
    Opener open_;
    std::unique_ptr<KeyboardLayout> display_;
    bool asked_ = false;
    bool assumed_ = false;
    bool warned_ = false;
};

}  // namespace olvane::cli
