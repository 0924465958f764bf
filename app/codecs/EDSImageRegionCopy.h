#pragma once

#include <QPoint>
#include <QRegion>

class QImage;

// Paints `image` onto `target` with its top-left pixel at `position`, leaving the pixels inside
// `protectedRegion` untouched (the whole image when the region is empty). Only blue, green and red
// are written (the target's fourth byte stays); parts outside either image are never touched.
// The opposite of copyImageRegion of app/eds, which copies inside a region.
void copyImageOutsideRegion(const QImage& image, QImage& target, const QPoint& position,
                            const QRegion& protectedRegion);
