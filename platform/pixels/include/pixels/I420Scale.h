#pragma once

#include "pixels/I420Layout.h"
#include "pixels/Resizer.h"

#include <cstdint>

namespace pixels {

// The picture of an I420 picture (from.width x from.height) resized to fill the picture of another
// layout (to.width x to.height), each plane on its own (chroma at half the size), the padding black.
// False for invalid layouts.
bool scaleI420(const uint8_t* src, const I420Layout& from, uint8_t* dst, const I420Layout& to,
               ResizeMode mode = ResizeMode::Linear);

} // namespace pixels
