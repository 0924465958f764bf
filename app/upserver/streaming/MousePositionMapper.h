#pragma once

#include <QPoint>
#include <QRect>

// Maps a pointer position from screen coordinates onto the streamed picture: clamp into the source
// area, place it into the placement rectangle, then scale from the picture's extent onto the target.
// Rectangles are inclusive and start invalid; an invalid rectangle leaves its step out.
// Single-precision arithmetic, truncated toward zero. Used on the mouse grabber's thread only.
class MousePositionMapper {
public:
    QPoint map(QPoint position) const;

    QRect sourceRect;    // area of the source in screen coordinates
    QRect placementRect; // where that area lands in the picture
    QRect pictureRect;   // the picture's own extent
    QRect targetRect;    // the streamed picture
};
