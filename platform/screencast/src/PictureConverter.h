#pragma once

#include "screencast/PicturePool.h"
#include "screencast/StreamCursor.h"

#include <pixels/ColorConvert.h>
#include <pixels/I420Layout.h>
#include <pixels/I420Pointer.h>

#include <cstdint>
#include <memory>

namespace platform::screencast {

// Makes a stream's pictures in the encoder's own layout: each producer's buffer read once, converted
// (and fitted into the frame where its size differs) into a pooled picture, the pointer drawn over
// its rectangle alone; and the picture of a pointer that alone moved from the one before. Pooled
// pictures are handed out again only once nobody holds them (PicturePool). One thread at a time
// (the stream's picture side).
class PictureConverter {
public:
    explicit PictureConverter(size_t poolSize) : m_pool(poolSize) {}

    // The frame the pictures are made for (invalid: none, the stream copies 32-bit pictures). A new
    // layout lets go of the pooled pictures of the old one.
    void setLayout(const pixels::I420Layout& layout);
    const pixels::I420Layout& layout() const { return m_layout; }

    // A picture of width x height pixels (rows of `stride` bytes) in `order`, with `cursor`'s
    // pointer; null without a layout.
    std::shared_ptr<const uint8_t> convert(const uint8_t* source, int stride, int width, int height,
                                           pixels::PixelOrder order, const StreamCursor& cursor);
    // The last picture made (`from`, of a producer's picture of width x height) with the pointer
    // where `cursor` tells it now: a new pooled picture, the samples under the pointer put back
    // and the pointer drawn anew. Null when `from` is not the last picture made in this layout.
    std::shared_ptr<const uint8_t> movePointer(const std::shared_ptr<const uint8_t>& from, int width, int height,
                                               const StreamCursor& cursor);

private:
    // Draws `cursor`'s pointer (in the producer's picture of width x height) into `picture`, and
    // keeps aside what lies under it.
    void drawPointer(uint8_t* picture, int width, int height, const StreamCursor& cursor);

    PicturePool m_pool;
    pixels::I420Layout m_layout;
    pixels::I420Patch m_underPointer; // in the last picture made
    const uint8_t* m_last = nullptr;  // that picture
};

} // namespace platform::screencast
