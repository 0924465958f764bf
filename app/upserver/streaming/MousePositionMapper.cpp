#include "upserver/streaming/MousePositionMapper.h"

#include <algorithm>

namespace {
int scaleInto(int value, int origin, float extent, int offset, float targetExtent)
{
    return offset + int(targetExtent * (float(value - origin) / extent));
}
} // namespace

QPoint MousePositionMapper::map(QPoint p) const
{
    int x = p.x();
    int y = p.y();
    if (sourceRect.isValid()) {
        // One past the last pixel is allowed.
        x = std::clamp(x, sourceRect.left(), sourceRect.right() + 1) - sourceRect.left();
        y = std::clamp(y, sourceRect.top(), sourceRect.bottom() + 1) - sourceRect.top();
        if (placementRect.isValid()) {
            x = scaleInto(x, 0, float(sourceRect.width()), placementRect.left(), float(placementRect.width()));
            y = scaleInto(y, 0, float(sourceRect.height()), placementRect.top(), float(placementRect.height()));
        }
    }
    if (pictureRect.isValid() && targetRect.isValid()) {
        // Positions relative to the picture: its left and top come off before scaling.
        x = scaleInto(x, pictureRect.left(), float(pictureRect.width()), targetRect.left(), float(targetRect.width()));
        y = scaleInto(y, pictureRect.top(), float(pictureRect.height()), targetRect.top(), float(targetRect.height()));
    }
    return QPoint(x, y);
}
