#pragma once

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>

#include <cstdint>

// Compares two frames of equal size and layout in 32 x 32 blocks and returns the changed area.
// Each iteration samples one row of every 32-row band (a process-wide phase walks the rows, so 32
// iterations compare every row once); changed blocks are merged into 5 x 5-block cells, the cells
// covered by disjoint rectangles and those trimmed to the changed blocks.
QRegion findChangedBlocks(int iterations, const uint8_t* previous, const uint8_t* current, int width, int height,
                          int bytesPerPixel);

// Covers the marked cells of a rows x columns grid (1 = marked, row-major) with disjoint rectangles in
// cell units; every marked cell ends in exactly one rectangle. The grid is cleared on return.
void coverMarkedCells(uint8_t* grid, int rows, int columns, QVector<QRect>& result);

QRectF fitRectKeepingAspectRatio(double sourceWidth, double sourceHeight, double targetX, double targetY,
                                 double targetWidth, double targetHeight);
bool hasAlphaContent(const QImage& image);
void setAlphaChannel(QImage& image, uint8_t alpha);
// White mask pixels make the image transparent, every other mask pixel opaque.
void applyMaskToAlpha(QImage& image, const QImage& mask);
// Copies the first three bytes of every pixel of the rectangle; nothing when it leaves either image.
void copyImagePixels(const QImage& source, QImage& target, const QPoint& sourcePos, const QPoint& targetPos,
                     const QSize& size);
// Copies the source, placed at `position` in the target, inside `region` only (all of it when empty).
void copyImageRegion(const QImage& source, QImage& target, const QPoint& position, QRegion region);
uint32_t roundUpToMultiple(uint32_t value, uint32_t multiple);
bool removeDirectoryRecursively(const QString& path, bool removeItself);

namespace edscommon {
// "a.b.c" against "x.y.z": true when a > x, or a == x and b >= y; false unless both have three parts.
bool isVersionAtLeast(const QString& version, const QString& minimum);
} // namespace edscommon
