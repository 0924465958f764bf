/*
 * Copies a picture onto a canvas while keeping a protected region as it was. The public function
 * brings the source to four bytes per pixel and splits its target area into unprotected
 * rectangles; the helper clips each rectangle and copies it row by row.
 */
#include "codecs/EDSImageRegionCopy.h"

#include <QImage>

#include <cstring>

namespace {

void copyRect(const QImage& source, QImage& target, const QRect& targetRect, const QPoint& position)
{
    // Clipping to both images keeps the pointers below in range: a 10-pixel-wide source at x = -3
    // leaves target columns 0 to 6, read from source column 3.
    const QRect r = targetRect.intersected(target.rect()).intersected(QRect(position, source.size()));
    if (r.isEmpty())
        return;
    const int sx = r.x() - position.x();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar* s = source.constScanLine(y - position.y()) + static_cast<size_t>(sx) * 4;
        uchar* t = target.scanLine(y) + static_cast<size_t>(r.x()) * 4;
        for (int x = 0; x < r.width(); ++x)
            std::memcpy(t + x * 4, s + x * 4, 3);
    }
}

} // namespace

void copyImageOutsideRegion(const QImage& image, QImage& target, const QPoint& position,
                            const QRegion& protectedRegion)
{
    if (image.isNull() || target.isNull() ||
        (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32))
        return;
    // Memory order blue, green, red, fourth byte on both sides.
    const bool bgra = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // The helper steps four bytes per pixel, so other formats are converted first.
    const QImage source = bgra ? image : image.convertToFormat(QImage::Format_ARGB32);
    const QRect area(position, source.size());
    if (protectedRegion.isEmpty()) {
        copyRect(source, target, area, position);
        return;
    }
    for (const QRect& r : QRegion(area).subtracted(protectedRegion))
        copyRect(source, target, r, position);
}
