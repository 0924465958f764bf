/*
 * Converts image tiles to run-length records and paints such records onto a canvas. Encoding scans
 * a tile once, collecting colours and spans in a pooled RLE_Block that writeRleBlock then
 * serialises. Decoding fills the same kind of block from the reader, checks it completely and only
 * then paints. The block goes back to its pool on every return path after it was acquired.
 */
#include "codecs/RleBlockCoding.h"

#include "codecs/EDSImageRegionCopy.h"
#include "codecs/HybridStreamReader.h"

#include <eds/EDSScreenGrabberImage.h>
#include <lol/lol.h>

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Colour -> table index for one tile: open addressing over 512 slots (at most 256 colours, so the
// table is never more than half full). 0 marks a free slot; colours always carry alpha 0xFF.
class ColourIndex {
public:
    ColourIndex() { std::memset(mvKeys, 0, sizeof(mvKeys)); }
    // Index of `colour`, or -1 after inserting it with `next` as its index.
    int findOrInsert(uint32_t colour, uint8_t next)
    {
        // The product wraps at 32 bits and its top nine bits give a slot from 0 to 511.
        uint32_t slot = (colour * 2654435761u) >> 23;
        for (;;) {
            if (mvKeys[slot] == colour)
                return mvValues[slot];
            if (mvKeys[slot] == 0) {
                mvKeys[slot] = colour;
                mvValues[slot] = next;
                return -1;
            }
            // Probing wraps from slot 511 to 0, and it ends because free slots always remain.
            slot = (slot + 1) & 511;
        }
    }

private:
    uint32_t mvKeys[512];
    uint8_t mvValues[512];
};

// Writes the low 16 bits, high byte first, and moves the caller's pointer past them.
inline void put16(uint8_t*& p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
    p += 2;
}

inline void put32(uint8_t*& p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
    p += 4;
}

// Shared by all decoding threads, so the overrun warning appears once per process and not once per
// block.
std::atomic<bool> g_overrunLogged{false};

} // namespace

// Returns false for an invalid tile and for one that does not suit this coding: too many colours,
// too many spans or too large a result. Output is appended only after the whole tile was scanned,
// so a false return leaves it unchanged.
bool encodeRleBlock(const EDSScreenGrabberImage* image, const QRect& tile, QByteArray* out, RleBlockPool& pool)
{
    if (!image || !out || !image->data() || tile.isEmpty() || tile.x() < 0 || tile.y() < 0 ||
        tile.right() >= image->width() || tile.bottom() >= image->height() || tile.width() > 0xFFFF ||
        tile.height() > 0xFFFF)
        return false;
    RLE_Block* b = pool.acquire();
    const int w = tile.width(), h = tile.height();
    b->width = static_cast<uint16_t>(w);
    b->height = static_cast<uint16_t>(h);
    b->x = static_cast<uint16_t>(tile.x());
    b->y = static_cast<uint16_t>(tile.y());
    const int bpp = static_cast<int>(image->bytesPerPixel());
    uint32_t estimate = 1;
    // The size budget is 1.5 bytes per pixel, which makes 6144 bytes for a 64 x 64 tile.
    const uint32_t limit = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 3 / 2;
    const bool mayGiveUpForSize = w > 50 && h > 50;

    ColourIndex index;
    uint32_t previous = 0;
    uint32_t spanLength = 0; // of the open span; stored when the span closes
    uint8_t spanIndex = 0;
    auto giveUp = [&] {
        pool.release(b);
        return false;
    };

    for (int r = 0; r < h; ++r) {
        // Every third row, once past half the tile, the size so far is projected to the full
        // height. For 64 x 64 this first happens at row 33, where an estimate above 3168 bytes
        // (6144 x 33 / 64) ends the attempt.
        if (r > 4 && r % 3 == 0 && mayGiveUpForSize) {
            const float f = static_cast<float>(r) / static_cast<float>(h);
            if (f > 0.5f && static_cast<float>(estimate) / f > static_cast<float>(limit))
                return giveUp();
        }
        const uint8_t* p = image->scanLine(tile.y() + r) + static_cast<size_t>(tile.x()) * bpp;
        for (int c = 0; c < w; ++c, p += bpp) {
            uint32_t colour;
            if (bpp == 4) {
                uint32_t raw;
                std::memcpy(&raw, p, 4);
                colour = 0xFF000000u | (raw & 0x00FFFFFFu); // little-endian: bytes 2, 1, 0 = R, G, B
            } else {
                // Here the bytes lie in the order red, green, blue, the reverse of the four-byte
                // case.
                colour = 0xFF000000u | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
            }
            // There is no span to close yet, so the first pixel only opens one and enters colour
            // 0.
            if (b->spanCount == 0) { // first pixel of the tile
                b->colours[0] = colour;
                b->colourCount = 1;
                index.findOrInsert(colour, 0);
                b->spanCount = 1;
                spanIndex = 0;
                spanLength = 1;
                previous = colour;
                estimate += 4;
                continue;
            }
            // The length must fit one byte, so 600 equal pixels become spans of 255, 255 and 90.
            if (colour == previous && spanLength < 255) {
                ++spanLength;
                continue;
            }
            // Close the open span, open a new one.
            b->spans[2 * (b->spanCount - 1)] = spanIndex;
            b->spans[2 * (b->spanCount - 1) + 1] = static_cast<uint8_t>(spanLength);
            estimate += 2;
            // The record stores the span count in 16 bits, so a 65536th span cannot be expressed.
            if (b->spanCount == 0xFFFF)
                return giveUp();
            // Growing before the count rises keeps the entry of the newly opened span inside the
            // array when it is stored later.
            if (b->spanCount == b->spanCapacity)
                b->grow();
            // When a run was split only for its length, the colour is unchanged and spanIndex
            // stays valid.
            if (colour != previous) {
                // With 256 colours in the table the cast gives 0, but that value is never used: a
                // known colour returns its own index, and a new one makes the tile give up.
                const int found = index.findOrInsert(colour, static_cast<uint8_t>(b->colourCount));
                if (found >= 0) {
                    spanIndex = static_cast<uint8_t>(found);
                } else {
                    if (b->colourCount == 256)
                        return giveUp();
                    spanIndex = static_cast<uint8_t>(b->colourCount);
                    b->colours[b->colourCount++] = colour;
                    estimate += 4;
                }
            }
            ++b->spanCount;
            spanLength = 1;
            previous = colour;
        }
    }
    // The loop closes a span only when the next one begins, so the last span is still open here.
    b->spans[2 * (b->spanCount - 1)] = spanIndex;
    b->spans[2 * (b->spanCount - 1) + 1] = static_cast<uint8_t>(spanLength);
    writeRleBlock(*b, out);
    pool.release(b);
    return true;
}

void writeRleBlock(const RLE_Block& block, QByteArray* out)
{
    // Leading byte, four 16-bit fields, colour count, colours, span count, spans. A 16 x 16 tile
    // of one colour needs two spans (255 and 1) and takes 1 + 8 + 1 + 4 + 2 + 4 = 20 bytes.
    const int size = 1 + 8 + 1 + 4 * static_cast<int>(block.colourCount) + 2 + 2 * static_cast<int>(block.spanCount);
    const int start = out->size();
    out->resize(start + size);
    auto* p = reinterpret_cast<uint8_t*>(out->data()) + start;
    *p++ = 0;
    put16(p, block.x);
    put16(p, block.y);
    put16(p, block.width);
    put16(p, block.height);
    *p++ = static_cast<uint8_t>(block.colourCount); // 256 becomes 0
    for (uint32_t i = 0; i < block.colourCount; ++i)
        put32(p, block.colours[i]);
    put16(p, block.spanCount);
    std::memcpy(p, block.spans, static_cast<size_t>(block.spanCount) * 2);
}

namespace {

// Paints the spans row by row into a 32-bit picture whose block origin is `origin` (stride in
// bytes); stops at the block's last pixel. True when the spans ran past it.
bool paintSpans(const RLE_Block& b, uint8_t* origin, size_t stride)
{
    const int w = b.width, h = b.height;
    int col = 0, row = 0;
    uint8_t* line = origin;
    for (uint32_t s = 0; s < b.spanCount; ++s) {
        const uint32_t colour = b.colours[b.spans[2 * s]];
        const uint8_t bgr[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                                static_cast<uint8_t>(colour >> 16)};
        int length = b.spans[2 * s + 1];
        while (length > 0) {
            // Tested only while pixels are left to paint, so spans that end exactly on the last
            // pixel are no overrun.
            if (row >= h)
                return true;
            // A run may cross row ends: with a width of 4, a length of 6 from column 0 paints four
            // pixels, then two in the next row.
            const int n = std::min(length, w - col);
            uint8_t* p = line + static_cast<size_t>(col) * 4;
            for (int k = 0; k < n; ++k, p += 4)
                std::memcpy(p, bgr, 3);
            col += n;
            length -= n;
            if (col == w) {
                col = 0;
                ++row;
                line += stride;
            }
        }
    }
    return false;
}

} // namespace

// Expects the reader to stand behind the leading 0 byte that writeRleBlock puts first. Broken
// means that the record was cut short or holds a bad index, and nothing has been painted by then.
RleReadResult decodeRleBlock(HybridStreamReader& reader, QImage& canvas, QRegion* updatedRegion,
                             const QRegion& protectedRegion, RleBlockPool& pool)
{
    RLE_Block* b = pool.acquire();
    auto broken = [&] {
        pool.release(b);
        return RleReadResult::Broken;
    };
    uint8_t countByte = 0;
    uint16_t spanCount = 0;
    if (!reader.readU16(b->x) || !reader.readU16(b->y) || !reader.readU16(b->width) || !reader.readU16(b->height) ||
        !reader.readU8(countByte))
        return broken();
    // Undoes the wrap of the writer, where 256 colours are stored as 0.
    const uint32_t colourCount = countByte ? countByte : 256;
    const uint8_t* colourBytes = reader.readBytes(static_cast<size_t>(colourCount) * 4);
    if (!colourBytes)
        return broken();
    while (b->colourCapacity < colourCount)
        b->grow();
    for (uint32_t i = 0; i < colourCount; ++i) {
        const uint8_t* c = colourBytes + 4 * i;
        b->colours[i] = static_cast<uint32_t>(c[0]) << 24 | static_cast<uint32_t>(c[1]) << 16 |
                        static_cast<uint32_t>(c[2]) << 8 | c[3];
    }
    b->colourCount = colourCount;
    if (!reader.readU16(spanCount))
        return broken();
    const uint8_t* spanBytes = reader.readBytes(static_cast<size_t>(spanCount) * 2);
    if (!spanBytes)
        return broken();
    // Doubles until the spans fit, so 1000 spans take a new record from 256 to 1024; the colours
    // already stored survive each step.
    while (b->spanCapacity < spanCount)
        b->grow();
    std::memcpy(b->spans, spanBytes, static_cast<size_t>(spanCount) * 2);
    b->spanCount = spanCount;
    // paintSpans looks colours up unchecked, and an index past the table could reach entries left
    // from an earlier use of the record.
    for (uint32_t s = 0; s < spanCount; ++s)
        if (b->spans[2 * s] >= colourCount) {
            LOL_WARNING << "[EDSHybridCodec::decodeRleBlock] Colour index " << int(b->spans[2 * s])
                        << " outside a table of " << colourCount << " colours; the frame ends here.";
            return broken();
        }

    const QRect rect(b->x, b->y, b->width, b->height);
    // The record's bytes are already consumed, so a hidden or empty block can be skipped with the
    // reader at the next record.
    if (rect.isEmpty() || QRegion(rect).subtracted(protectedRegion).isEmpty()) {
        pool.release(b);
        return RleReadResult::Read;
    }
    if (updatedRegion)
        *updatedRegion += rect;
    // The position comes from unsigned fields, so only the right and bottom edges can lie outside.
    // The depth matters because painting steps four bytes per pixel.
    const bool fits = !canvas.isNull() && canvas.depth() == 32 && rect.right() < canvas.width() &&
                      rect.bottom() < canvas.height();
    if (fits) {
        bool overrun;
        if (protectedRegion.isEmpty()) {
            const size_t stride = static_cast<size_t>(canvas.bytesPerLine());
            uint8_t* origin = canvas.bits() + static_cast<size_t>(rect.y()) * stride + static_cast<size_t>(rect.x()) * 4;
            overrun = paintSpans(*b, origin, stride);
        } else {
            // Pixels the spans do not reach keep the canvas's values.
            QImage block = canvas.copy(rect).convertToFormat(QImage::Format_ARGB32);
            // paintSpans knows no regions, so it paints a copy of the area, and only the
            // unprotected part goes back to the canvas.
            overrun = paintSpans(*b, block.bits(), static_cast<size_t>(block.bytesPerLine()));
            copyImageOutsideRegion(block, canvas, rect.topLeft(), protectedRegion);
        }
        if (overrun && !g_overrunLogged.exchange(true))
            LOL_WARNING << "[EDSHybridCodec::decodeRleBlock] Run lengths pass the last pixel of the " << rect.width()
                        << "x" << rect.height() << " block at " << rect.x() << "," << rect.y()
                        << "; the rest is not painted.";
    }
    // The result is Read even when painting was skipped or cut off, since the reader stands
    // correctly behind the record.
    pool.release(b);
    return RleReadResult::Read;
}
