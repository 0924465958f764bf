#pragma once

#include <cstddef>
#include <cstdint>

namespace pixels {

// Where the planes of a picture in the encoder's own layout lie in one buffer: planar YCbCr 4:2:0
// (BT.601 studio range, as bgraToI420 makes it), `width` x `height` pixels of picture inside planes
// of paddedWidth x paddedHeight whose area right of and below the picture is black (Y 16, Cb and Cr
// 128). The Y plane comes first (yStride bytes a row, paddedHeight rows), then Cb, then Cr
// (uvStride bytes a row, paddedHeight / 2 rows each); rows are packed.
struct I420Layout {
    int width = 0, height = 0;
    int paddedWidth = 0, paddedHeight = 0; // even
    int yStride = 0, uvStride = 0;
    size_t uOffset = 0, vOffset = 0, bytes = 0;

    // Invalid (no bytes) for sizes below 1, a padded size below the picture's, or an odd padded size.
    static I420Layout of(int width, int height, int paddedWidth, int paddedHeight);
    // Padded to multiples of 16 on both axes, as the encoder's streams are.
    static I420Layout padded16(int width, int height);
    bool valid() const { return bytes > 0; }
    bool operator==(const I420Layout& other) const
    {
        return width == other.width && height == other.height && paddedWidth == other.paddedWidth &&
               paddedHeight == other.paddedHeight;
    }
    bool operator!=(const I420Layout& other) const { return !(*this == other); }

    uint8_t* y(uint8_t* base) const { return base; }
    uint8_t* u(uint8_t* base) const { return base + uOffset; }
    uint8_t* v(uint8_t* base) const { return base + vOffset; }
    const uint8_t* y(const uint8_t* base) const { return base; }
    const uint8_t* u(const uint8_t* base) const { return base + uOffset; }
    const uint8_t* v(const uint8_t* base) const { return base + vOffset; }
};

} // namespace pixels
