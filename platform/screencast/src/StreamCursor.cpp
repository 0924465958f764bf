#include "screencast/StreamCursor.h"

#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>

#include <cstring>

namespace platform::screencast {
namespace {

// Byte offsets of A, R, G, B in one pixel of the producer's shape; false for an order not read here.
bool channelOffsets(uint32_t format, int* a, int* r, int* g, int* b)
{
    switch (format) {
    case SPA_VIDEO_FORMAT_RGBA: *r = 0; *g = 1; *b = 2; *a = 3; return true; // GNOME's
    case SPA_VIDEO_FORMAT_BGRA: *b = 0; *g = 1; *r = 2; *a = 3; return true;
    case SPA_VIDEO_FORMAT_ARGB: *a = 0; *r = 1; *g = 2; *b = 3; return true;
    case SPA_VIDEO_FORMAT_ABGR: *a = 0; *b = 1; *g = 2; *r = 3; return true;
    default: return false;
    }
}

// The shape in `bitmap` (inside `size` bytes from `cursorStart`) as premultiplied 0xAARRGGBB; null
// when it cannot be read. The producer's pixels are premultiplied already (GNOME reads its sprite so).
std::shared_ptr<const std::vector<uint32_t>> readShape(const uint8_t* cursorStart, size_t size, size_t bitmapOffset,
                                                        const spa_meta_bitmap& bitmap)
{
    int a, r, g, b;
    if (!channelOffsets(bitmap.format, &a, &r, &g, &b))
        return nullptr;
    const size_t width = bitmap.size.width, height = bitmap.size.height;
    const size_t stride = bitmap.stride > 0 ? size_t(bitmap.stride) : width * 4;
    if (width > 1024 || height > 1024 || stride < width * 4)
        return nullptr;
    const size_t start = bitmapOffset + bitmap.offset;
    if (start > size || (height - 1) * stride + width * 4 > size - start)
        return nullptr;
    auto pixels = std::make_shared<std::vector<uint32_t>>(width * height);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* row = cursorStart + start + y * stride;
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = row + x * 4;
            (*pixels)[y * width + x] = uint32_t(p[a]) << 24 | uint32_t(p[r]) << 16 | uint32_t(p[g]) << 8 | p[b];
        }
    }
    return pixels;
}

} // namespace

size_t cursorMetaSize(int width, int height)
{
    return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + size_t(width) * height * 4;
}

bool readCursorMeta(const void* meta, size_t size, int originX, int originY, StreamCursor* cursor)
{
    if (!meta || size < sizeof(spa_meta_cursor))
        return false;
    const StreamCursor before = *cursor;
    spa_meta_cursor head;
    std::memcpy(&head, meta, sizeof head);
    cursor->told = true;
    // GNOME clears the id while the pointer is off what it casts (another window, another screen).
    cursor->over = head.id != 0;
    if (!cursor->over)
        return !before.sameLook(*cursor);
    cursor->x = head.position.x - originX;
    cursor->y = head.position.y - originY;
    const auto* bytes = static_cast<const uint8_t*>(meta);
    spa_meta_bitmap bitmap;
    if (head.bitmap_offset >= sizeof(spa_meta_cursor) && head.bitmap_offset <= size - sizeof bitmap) {
        std::memcpy(&bitmap, bytes + head.bitmap_offset, sizeof bitmap);
        // Format 0: no new shape. An empty one (no pixels, or none given): the pointer is hidden.
        if (bitmap.format != 0) {
            const bool empty = bitmap.offset == 0 || bitmap.size.width == 0 || bitmap.size.height == 0;
            std::shared_ptr<const std::vector<uint32_t>> pixels =
                empty ? nullptr : readShape(bytes, size, head.bitmap_offset, bitmap);
            if (empty || pixels) {
                cursor->argb = std::move(pixels);
                cursor->width = empty ? 0 : int(bitmap.size.width);
                cursor->height = empty ? 0 : int(bitmap.size.height);
                cursor->hotX = head.hotspot.x;
                cursor->hotY = head.hotspot.y;
                ++cursor->shape;
            }
        }
    }
    return !before.sameLook(*cursor);
}

} // namespace platform::screencast
