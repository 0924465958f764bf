/*
 * Draws a pointer shape, scaled to its shown size, into a 32-bit picture; blendPointer() must get
 * the clipped rectangle from pointerOnImage(), as it checks no picture bounds itself.
 */
#include "screen/PointerBlend.h"

#include <algorithm>

namespace platform::screen {

// At left -4 and 16 wide, columns 0 to 11 remain; wholly outside, the result is empty.
QRect pointerOnImage(int imageWidth, int imageHeight, int left, int top, int width, int height)
{
    return QRect(left, top, std::max(1, width), std::max(1, height)).intersected(QRect(0, 0, imageWidth, imageHeight));
}

void blendPointer(uint32_t* pixels, int strideWords, const QRect& on, const uint32_t* shape, int shapeWidth,
                  int shapeHeight, int left, int top, int width, int height)
{
    if (on.isEmpty() || !shape || shapeWidth < 1 || shapeHeight < 1)
        return;
    width = std::max(1, width);
    height = std::max(1, height);
    for (int yy = on.top(); yy <= on.bottom(); ++yy) {
        // Nearest row: a shape 32 high drawn 64 high gives row 10 for offsets 20 and 21.
        const int cy = std::min(shapeHeight - 1, (yy - top) * shapeHeight / height);
        for (int xx = on.left(); xx <= on.right(); ++xx) {
            const int cx = std::min(shapeWidth - 1, (xx - left) * shapeWidth / width);
            const uint32_t c = shape[static_cast<size_t>(cy) * shapeWidth + cx];
            const uint32_t a = c >> 24;
            if (a == 0)
                continue;
            uint32_t& d = pixels[static_cast<size_t>(yy) * strideWords + xx];
            uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t s = (c >> shift) & 0xFF, t = (d >> shift) & 0xFF;
                // The shape's colours are premultiplied, so only the picture's are scaled: 128 at
                // alpha 128 over 200 gives 128 + 99 = 227.
                out |= std::min<uint32_t>(255, s + t * (255 - a) / 255) << shift;
            }
            d = out | (d & 0xFF000000u);
        }
    }
}

} // namespace platform::screen
