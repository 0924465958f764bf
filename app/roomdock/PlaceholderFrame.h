#pragma once

#include <cstddef>
#include <cstdint>

namespace lpconference {

// A 1280 × 720 baseline JPEG (a light drawing of the room set-up) shown while the camera does not
// stream; generated into the build from resources/placeholderFrame.jpg.
extern const uint8_t placeholderFrame[];
extern const size_t placeholderFrameSize; // 33 265
} // namespace lpconference
