#pragma once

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

// Sets every byte of a 4-channel picture (rows of width x 4 bytes) to 0.
void clearBgra(uint8_t* data, int width, int height, int step);

} // namespace pixels
