/*
 * Scales an I420 picture by resizing its three planes separately as one-channel images, then
 * paints the destination's padding black. Only the picture itself is scaled, so the source's
 * padding never bleeds into the result.
 */
#include "pixels/I420Scale.h"

#include <cstring>

namespace pixels {

bool scaleI420(const uint8_t* src, const I420Layout& from, uint8_t* dst, const I420Layout& to, ResizeMode mode)
{
    if (!src || !dst || !from.valid() || !to.valid())
        return false;
    // Rounded up, so that an odd last column or row keeps its chroma: 5 pixels have 3 samples.
    const int fromCw = (from.width + 1) / 2, fromCh = (from.height + 1) / 2;
    const int toCw = (to.width + 1) / 2, toCh = (to.height + 1) / 2;
    if (!resize(from.y(src), from.width, from.height, from.yStride, to.y(dst), to.width, to.height, to.yStride, 1, mode) ||
        !resize(from.u(src), fromCw, fromCh, from.uvStride, to.u(dst), toCw, toCh, to.uvStride, 1, mode) ||
        !resize(from.v(src), fromCw, fromCh, from.uvStride, to.v(dst), toCw, toCh, to.uvStride, 1, mode))
        return false;
    // Black right of and below the picture.
    for (int row = 0; row < to.paddedHeight; ++row) {
        // Rows of the picture are filled from its right edge on, rows below it from column 0.
        const int start = row < to.height ? to.width : 0;
        std::memset(to.y(dst) + size_t(row) * to.yStride + start, 16, size_t(to.paddedWidth - start));
    }
    for (uint8_t* plane : {to.u(dst), to.v(dst)})
        for (int row = 0; row < to.paddedHeight / 2; ++row) {
            const int start = row < toCh ? toCw : 0;
            std::memset(plane + size_t(row) * to.uvStride + start, 128, size_t(to.paddedWidth / 2 - start));
        }
    return true;
}

} // namespace pixels
