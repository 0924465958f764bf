/*
 * Draws a pointer shape straight onto an I420 picture and can take it off again. One helper clips
 * the placement to the picture, and the blend works inside that clip, first on luma, then on the
 * chroma blocks it touches. pointerRegion widens the same clip to even edges, so that it covers
 * each chroma sample the blend can write. To undo a blend, save that widened region in an
 * I420Patch beforehand and restore it afterwards with the same layout.
 */
#include "pixels/I420Pointer.h"

#include "Bt601.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pixels {
namespace {

using namespace bt601;

uint8_t clampByte(double value)
{
    return static_cast<uint8_t>(std::min(255.0, std::max(0.0, std::floor(value + 0.5))));
}

// The pointer's pixels on the picture, unwidened.
Region onPicture(const I420Layout& layout, const PointerPlacement& p)
{
    Region r;
    if (!layout.valid() || !p.shape || p.shapeWidth < 1 || p.shapeHeight < 1)
        return r;
    // A zero or negative size counts as one pixel; blendPointerI420 has to use the same rule, or
    // its scaling would not match this clip.
    const int width = std::max(1, p.width), height = std::max(1, p.height);
    const int left = std::max(0, p.left), top = std::max(0, p.top);
    const int right = std::min(layout.width, p.left + width), bottom = std::min(layout.height, p.top + height);
    if (right <= left || bottom <= top)
        return r;
    return Region{left, top, right - left, bottom - top};
}

} // namespace

Region pointerRegion(const I420Layout& layout, const PointerPlacement& pointer)
{
    const Region on = onPicture(layout, pointer);
    if (on.empty())
        return on;
    // Clearing the low bit rounds left and top down, and adding 1 first rounds right and bottom
    // up: left 5 and width 3 become columns 4 to 7, so left 4 and width 4.
    const int left = on.left & ~1, top = on.top & ~1;
    const int right = std::min(layout.paddedWidth, (on.left + on.width + 1) & ~1);
    const int bottom = std::min(layout.paddedHeight, (on.top + on.height + 1) & ~1);
    return Region{left, top, right - left, bottom - top};
}

void blendPointerI420(uint8_t* picture, const I420Layout& layout, const PointerPlacement& p)
{
    const Region on = onPicture(layout, p);
    if (on.empty() || !picture)
        return;
    const int width = std::max(1, p.width), height = std::max(1, p.height);
    // The shape's pixel drawn at (x, y) of the picture, or 0 (nothing) off the pointer.
    const auto shapeAt = [&](int x, int y) -> uint32_t {
        if (x < on.left || x >= on.left + on.width || y < on.top || y >= on.top + on.height)
            return 0;
        // Nearest pixel, measured from the pointer's own corner and not from the clipped one, so a
        // pointer partly off the left or top edge is cut and not shifted. A shape 32 wide drawn 64
        // wide takes its column 31 at offset 63.
        const int cy = std::min(p.shapeHeight - 1, (y - p.top) * p.shapeHeight / height);
        const int cx = std::min(p.shapeWidth - 1, (x - p.left) * p.shapeWidth / width);
        return p.shape[size_t(cy) * p.shapeWidth + cx];
    };
    const auto weighted = [](uint32_t c, int32_t wr, int32_t wg, int32_t wb) {
        return double(wr * int32_t((c >> 16) & 0xff) + wg * int32_t((c >> 8) & 0xff) + wb * int32_t(c & 0xff)) / 65536.0;
    };
    uint8_t* yPlane = layout.y(picture);
    for (int y = on.top; y < on.top + on.height; ++y)
        for (int x = on.left; x < on.left + on.width; ++x) {
            const uint32_t c = shapeAt(x, y);
            const int a = int(c >> 24);
            if (a == 0)
                continue;
            uint8_t& sample = yPlane[size_t(y) * layout.yStride + x];
            // The colour is added without being scaled by a, so the shape's colours count as
            // already multiplied by their alpha. Opaque white gives 16 + 219.05, stored as 235.
            sample = clampByte(16 + weighted(c, YR, YG, YB) + (sample - 16) * (255 - a) / 255.0);
        }
    // Each chroma block the pointer touches: its samples are the mean of its pixels', each the
    // shape's share over the block's chroma (the pixels of the block off the picture repeat the
    // picture's last column or row, as the conversion counts them).
    uint8_t* uPlane = layout.u(picture);
    uint8_t* vPlane = layout.v(picture);
    // The loop ends at the block of the last covered pixel: columns 5 to 7 touch blocks 2 and 3.
    for (int by = on.top / 2; by <= (on.top + on.height - 1) / 2; ++by)
        for (int bx = on.left / 2; bx <= (on.left + on.width - 1) / 2; ++bx) {
            double shapeU = 0, shapeV = 0, underneath = 0;
            bool drawn = false;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = std::min(layout.width - 1, 2 * bx + dx), y = std::min(layout.height - 1, 2 * by + dy);
                    const uint32_t c = shapeAt(x, y);
                    const int a = int(c >> 24);
                    drawn = drawn || a > 0;
                    shapeU += a ? weighted(c, UR, UG, UB) : 0;
                    shapeV += a ? weighted(c, VR, VG, VB) : 0;
                    underneath += (255 - a) / 255.0;
                }
            if (!drawn)
                continue;
            uint8_t& u = uPlane[size_t(by) * layout.uvStride + bx];
            uint8_t& v = vPlane[size_t(by) * layout.uvStride + bx];
            // One stored sample serves all four pixels, so its old value is weighted by the sum of
            // their uncovered shares. With one opaque pixel of four, underneath is 3 and the
            // result is 128 + (shapeU + 3 (u - 128)) / 4.
            u = clampByte(128 + (shapeU + (u - 128) * underneath) / 4);
            v = clampByte(128 + (shapeV + (v - 128) * underneath) / 4);
        }
}

void I420Patch::save(const uint8_t* picture, const I420Layout& layout, const Region& region)
{
    m_layout = layout;
    m_region = region;
    m_samples.clear();
    if (region.empty() || !picture || region.left % 2 || region.top % 2 || region.width % 2 || region.height % 2 ||
        region.left + region.width > layout.paddedWidth || region.top + region.height > layout.paddedHeight) {
        // An empty region makes a later restore do nothing, so a refused save cannot write back
        // samples of an earlier one.
        m_region = Region{};
        return;
    }
    const int cw = region.width / 2, ch = region.height / 2;
    // Y takes one byte a pixel and each chroma plane a quarter of that: 4 x 2 pixels need 8 + 2 +
    // 2 = 12 bytes.
    m_samples.resize(size_t(region.width) * region.height + 2 * size_t(cw) * ch);
    uint8_t* out = m_samples.data();
    for (int y = 0; y < region.height; ++y, out += region.width)
        std::memcpy(out, layout.y(picture) + size_t(region.top + y) * layout.yStride + region.left, size_t(region.width));
    for (const uint8_t* plane : {layout.u(picture), layout.v(picture)})
        for (int y = 0; y < ch; ++y, out += cw)
            std::memcpy(out, plane + size_t(region.top / 2 + y) * layout.uvStride + region.left / 2, size_t(cw));
}

void I420Patch::restore(uint8_t* picture, const I420Layout& layout) const
{
    // The offsets are computed from the layout, so samples saved under another one would land in
    // the wrong places.
    if (m_region.empty() || !picture || layout != m_layout)
        return;
    const Region& region = m_region;
    const int cw = region.width / 2, ch = region.height / 2;
    const uint8_t* in = m_samples.data();
    for (int y = 0; y < region.height; ++y, in += region.width)
        std::memcpy(layout.y(picture) + size_t(region.top + y) * layout.yStride + region.left, in, size_t(region.width));
    // Reads U, then V, in the order save appended them.
    for (uint8_t* plane : {layout.u(picture), layout.v(picture)})
        for (int y = 0; y < ch; ++y, in += cw)
            std::memcpy(plane + size_t(region.top / 2 + y) * layout.uvStride + region.left / 2, in, size_t(cw));
}

} // namespace pixels
