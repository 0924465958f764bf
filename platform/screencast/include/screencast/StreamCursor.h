#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::screencast {

// The pointer as a desktop's cast tells it beside its pictures (cursor metadata), in the picture's
// own pixels: where it is, which shape it shows, and whether it is over what the cast shows. A cast
// that draws the pointer itself, or hides it, tells nothing: `told` stays false.
struct StreamCursor {
    bool told = false;  // the producer has said something of the pointer
    bool over = false;  // the pointer is over the cast's picture (else the desktop says it is elsewhere)
    int x = 0, y = 0;   // the pointer's hot spot in the picture's pixels
    int hotX = 0, hotY = 0; // the hot spot inside the shape
    int width = 0, height = 0; // the shape's size; 0: an empty shape (the pointer hidden)
    // width x height pixels, 0xAARRGGBB premultiplied; shared by the pictures that show this shape.
    std::shared_ptr<const std::vector<uint32_t>> argb;
    uint64_t shape = 0; // one more for each new shape the producer sent

    // Something to draw: over the picture, with a shape that has pixels.
    bool shown() const { return over && width > 0 && height > 0 && argb; }
    bool sameLook(const StreamCursor& other) const
    {
        return shown() == other.shown() && (!shown() || (x == other.x && y == other.y && shape == other.shape));
    }
};

// Reads one buffer's cursor metadata (a spa_meta_cursor of `size` bytes, its bitmap inside it) into
// `cursor`, which holds what earlier buffers said: a buffer may bring the position alone, and the
// last shape stays. `originX`/`originY` is where the picture's crop starts in the producer's frame.
// True when the pointer looks different now (moved, another shape, shown or not). A malformed
// bitmap (outside the metadata, an unknown pixel order) leaves the shape as it was.
bool readCursorMeta(const void* meta, size_t size, int originX, int originY, StreamCursor* cursor);

// The metadata size asked of producers for a shape of width x height pixels.
size_t cursorMetaSize(int width, int height);

} // namespace platform::screencast
