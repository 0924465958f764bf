#pragma once

#include "screencast/StreamCursor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::screencast {

// What is drawn of the pointer a cast tells beside its pictures, in the picture's own pixels: its
// shape stretched to width x height at left, top, or a plain arrow at the desktop's pointer size
// while the desktop has told where the pointer is but no shape yet (GNOME 43 may tell a window's
// cast the positions alone for a whole share). Empty (not shown) where there is nothing to draw:
// the pointer off the cast, hidden, or nothing told.
struct DrawnPointer {
    std::shared_ptr<const std::vector<uint32_t>> argb; // 0xAARRGGBB premultiplied
    int shapeWidth = 0, shapeHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool shown() const { return argb && shapeWidth > 0 && shapeHeight > 0; }
};

// Logs once per process that the arrow stands in for a shape not told.
DrawnPointer drawnPointer(const StreamCursor& cursor);

} // namespace platform::screencast
