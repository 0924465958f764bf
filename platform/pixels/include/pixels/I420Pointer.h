#pragma once

#include "pixels/I420Layout.h"

#include <cstdint>
#include <vector>

namespace pixels {

// A rectangle of a picture's pixels (empty: width or height below 1).
struct Region {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width < 1 || height < 1; }
};

// A pointer shape (shapeWidth x shapeHeight pixels, 0xAARRGGBB premultiplied) stretched to
// width x height at left, top of a picture (nearest pixel), as the captures place it.
struct PointerPlacement {
    const uint32_t* shape = nullptr;
    int shapeWidth = 0, shapeHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
};

// The part of the pointer that lies on the layout's picture, widened to whole 2 x 2 chroma blocks:
// what blendPointerI420 writes (empty: nothing).
Region pointerRegion(const I420Layout& layout, const PointerPlacement& pointer);

// Draws the pointer into an I420 picture where it lies on it, as blendPointer draws it into 32-bit
// pixels that are then converted: luma per pixel (the shape over what lies beneath), each chroma
// sample over its 2 x 2 block (the shape's share of each of its pixels over the block's chroma).
// Only pointerRegion's samples are touched.
void blendPointerI420(uint8_t* picture, const I420Layout& layout, const PointerPlacement& pointer);

// The samples of one region of an I420 picture kept aside, to be put back where the pointer that
// was drawn over them has moved away (a picture made anew from the one before, for a pointer that
// alone moved). The region is whole chroma blocks (pointerRegion's).
class I420Patch {
public:
    void save(const uint8_t* picture, const I420Layout& layout, const Region& region);
    // Puts the saved samples back into a picture of the same layout (nothing when none were saved
    // or the layout differs).
    void restore(uint8_t* picture, const I420Layout& layout) const;
    const Region& region() const { return m_region; }

private:
    I420Layout m_layout;
    Region m_region;
    std::vector<uint8_t> m_samples; // Y rows, then Cb rows, then Cr rows of the region
};

} // namespace pixels
