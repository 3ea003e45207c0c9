#pragma once

#include <memory>
#include <string_view>

#include "HeldInput.h"

namespace olvane {

// What is held, asked where the sessions of `backend` read the input: the
// devices for "evdev", the X server for any other. HeldInput::Open asks the
// library for the name; a caller that knows it already saves it the question.
std::unique_ptr<HeldInput> OpenHeldInputFor(std::string_view backend);

}  // namespace olvane
