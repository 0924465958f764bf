#pragma once

#include <cstdint>

// Helpers for 32-bit, four-channel pictures over the project's pixel library.
namespace content_source::ipp_helper {

// Sets every pixel (rows of width x 4 bytes, no padding) to (0, 0, 0, 0). False, logged, for a null
// picture or a size below 1.
bool cleanBuffer(uint8_t* data, int32_t width, int32_t height);

// Linear resize with replicated borders of the source into the target rectangle; the target pointer
// is the rectangle's first pixel and targetRowBytes lets it lie inside a larger picture.
// False, logged, for null pictures or sizes below 1.
bool scale(const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight, int32_t sourceRowBytes,
           uint8_t* target, int32_t targetWidth, int32_t targetHeight, int32_t targetRowBytes);

} // namespace content_source::ipp_helper
