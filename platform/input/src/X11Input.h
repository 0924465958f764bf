#pragma once

#include "input/input.h"

#include <memory>

namespace platform::input {

// XTest on $DISPLAY; every call answers false when no display opens or XTest is missing.
std::unique_ptr<Input> makeX11Input();

} // namespace platform::input
