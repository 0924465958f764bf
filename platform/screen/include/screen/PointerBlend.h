#pragma once

#include <QRect>

#include <cstdint>

namespace platform::screen {

// The part of a pointer drawn at `left`, `top` in `width` x `height` pixels that lies on an image of
// imageWidth x imageHeight (empty: none of it).
QRect pointerOnImage(int imageWidth, int imageHeight, int left, int top, int width, int height);

// Draws a pointer shape (shapeWidth x shapeHeight pixels, 0xAARRGGBB premultiplied) over 32-bit
// B, G, R, x pixels (rows of strideWords), stretched to width x height at left, top (nearest
// pixel), inside `on` alone (see pointerOnImage); the pixels' fourth byte stays. Every capture that
// draws the pointer itself draws it so: the room sees the same pointer on every desktop.
void blendPointer(uint32_t* pixels, int strideWords, const QRect& on, const uint32_t* shape, int shapeWidth,
                  int shapeHeight, int left, int top, int width, int height);

} // namespace platform::screen
