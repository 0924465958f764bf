#pragma once

#include "codecs/RLE_Block.h"

#include <QRect>
#include <QRegion>

class EDSScreenGrabberImage;
class HybridStreamReader;
class QByteArray;
class QImage;

// Codes one tile of the image as a run-length block record appended to `out`. False (nothing
// appended) when the tile is not worth it: a 257th colour, or, for tiles over 50 pixels a side,
// more than 1.5 bytes per pixel once over half of the rows are read. The tile must lie inside the
// image; its width and height at most 255 keep the span count within the record's 16 bits (a tile
// that would pass 65535 spans gives up).
bool encodeRleBlock(const EDSScreenGrabberImage* image, const QRect& tile, QByteArray* out,
                    RleBlockPool& pool = RleBlockPool::shared());

// Appends the block record (type byte 0 first) to `out`.
void writeRleBlock(const RLE_Block& block, QByteArray* out);

enum class RleReadResult {
    Read,   // a complete record was read (painted or not)
    Broken, // the record runs past the end or names a colour outside its table: the frame ends
};

// Reads one block record (after its type byte) and paints it onto `canvas` (32-bit) outside the
// protected region. A block that does not fit the canvas is read but not painted; spans beyond the
// block's last pixel are not painted. Adds the block rectangle to `updatedRegion` when some of it
// lies outside the protected region.
RleReadResult decodeRleBlock(HybridStreamReader& reader, QImage& canvas, QRegion* updatedRegion,
                             const QRegion& protectedRegion, RleBlockPool& pool = RleBlockPool::shared());
