#pragma once

#include "pixels/I420Layout.h"

#include <cstdint>

namespace pixels {

// 32-bit pictures (bytes blue, green, red, unused) to planar YCbCr 4:2:0, ITU-R BT.601 studio range:
//   Y  =  0.257 R + 0.504 G + 0.098 B + 16
//   Cb = -0.148 R - 0.291 G + 0.439 B + 128
//   Cr =  0.439 R - 0.368 G - 0.071 B + 128
// with 16-bit fixed-point coefficients; each chroma sample comes from the sum of its 2 x 2 block
// (an odd last column or row repeats its last pixel). Returns false for sizes below 1.
bool bgraToI420(const uint8_t* src, int srcStep, int width, int height, uint8_t* y, int yStep, uint8_t* u,
                uint8_t* v, int uvStep);

// The same conversion into planes of outWidth x outHeight (at least the picture's size): the area
// right of and below the picture is black (Y 16, Cb and Cr 128), so that padding a picture costs no
// copy of it. False for sizes below 1 or an output smaller than the picture.
bool bgraToI420Padded(const uint8_t* src, int srcStep, int width, int height, int outWidth, int outHeight, uint8_t* y,
                      int yStep, uint8_t* u, uint8_t* v, int uvStep);

// The byte order of a 32-bit source pixel in memory (its fourth byte is never read).
enum class PixelOrder { Bgrx, Rgbx };

// Where a picture of srcWidth x srcHeight lies when fitted into width x height keeping its
// proportions: centred, `scale` times its size (the bands beside it black). All zero for sizes below 1.
struct Fit {
    int left = 0, top = 0, width = 0, height = 0;
    double scale = 0;
};
Fit fitInto(int srcWidth, int srcHeight, int width, int height);

// A 32-bit picture (srcWidth x srcHeight, rows of srcStep bytes, in `order`) into `dst` laid out as
// `layout`, its padding black. A picture of the layout's width x height fills it, each sample as
// bgraToI420 gives it; one of another size is fitted in (fitInto; nearest pixel, as a window is shown
// in a screen's frame), in the same pass. False for sizes below 1 or an invalid layout.
bool toI420(const uint8_t* src, int srcStep, int srcWidth, int srcHeight, PixelOrder order, uint8_t* dst,
            const I420Layout& layout);

// The rectangle x, y, width x height of an I420 picture back as 32-bit B, G, R, x (the studio-range
// matrix inverted, each pixel with its 2 x 2 block's chroma) into rows of dstStride bytes: for readers
// of 32-bit pictures of a stream converted for the encoder. The rectangle lies inside the planes.
void i420ToBgrx(const uint8_t* picture, const I420Layout& layout, int x, int y, int width, int height, uint8_t* dst,
                int dstStride);

// Sets every byte of a 4-channel picture (rows of width x 4 bytes) to 0.
void clearBgra(uint8_t* data, int width, int height, int step);

} // namespace pixels
