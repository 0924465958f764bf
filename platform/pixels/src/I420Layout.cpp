/*
 * Works out where the Y, U and V planes of an I420 picture lie in one buffer, with both padded
 * sizes even so that they halve exactly for chroma.
 */
#include "pixels/I420Layout.h"

namespace pixels {

I420Layout I420Layout::of(int width, int height, int paddedWidth, int paddedHeight)
{
    // Goes back with its defaults when the sizes are rejected.
    I420Layout layout;
    if (width < 1 || height < 1 || paddedWidth < width || paddedHeight < height || paddedWidth % 2 != 0 ||
        paddedHeight % 2 != 0 || paddedWidth > 32768 || paddedHeight > 32768)
        return layout;
    layout.width = width;
    layout.height = height;
    layout.paddedWidth = paddedWidth;
    layout.paddedHeight = paddedHeight;
    layout.yStride = paddedWidth;
    layout.uvStride = paddedWidth / 2;
    // 1920 x 1080 padded to 1920 x 1088 gives uOffset 2088960, vOffset 2611200 and bytes 3133440.
    layout.uOffset = size_t(paddedWidth) * paddedHeight;
    layout.vOffset = layout.uOffset + size_t(layout.uvStride) * (paddedHeight / 2);
    layout.bytes = layout.vOffset + size_t(layout.uvStride) * (paddedHeight / 2);
    return layout;
}

I420Layout I420Layout::padded16(int width, int height)
{
    return of(width, height, (width + 15) / 16 * 16, (height + 15) / 16 * 16);
}

} // namespace pixels
