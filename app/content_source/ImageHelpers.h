#pragma once

#include "content_source/ContentSourceTypes.h"

#include <cstdint>
#include <vector>

// Small picture helpers shared by the capture engines.
namespace content_source {

struct ImageView {
    ImageView(uint8_t* data, int32_t width, int32_t height, int32_t colorFormat);
    int32_t width;
    int32_t height;
    int32_t colorFormat;
    int64_t byteSize; // width x (bits per pixel / 8) x height
    uint8_t* data;
};

// Where an input of `input` lands in `output` under `mode`; false when a dimension is below 1.
bool computeAspectRect(Size input, Size output, AspectRatioMode mode, Rect& result);
// 32-bit (formats 2..4) to 8-bit gray; true for an accepted source even when the target is not gray.
bool convertToGray(const ImageView& source, const ImageView& target);
// Shares (adding up to 1) of each byte value of a one-byte-per-pixel image; empty otherwise.
std::vector<float> computeLuminanceHistogram(const ImageView& image);
bool isRectInside(const Rect& inner, const Rect& outer);
bool doRectsIntersect(const Rect& a, const Rect& b);

} // namespace content_source
