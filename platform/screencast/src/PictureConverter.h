#pragma once

#include "screencast/PicturePool.h"
#include "screencast/PipeWireStream.h"
#include "screencast/StreamCursor.h"

#include <pixels/ColorConvert.h>
#include <pixels/I420Layout.h>
#include <pixels/I420Pointer.h>

#include <cstdint>
#include <memory>

namespace platform::screencast {

// Makes a stream's pictures in the encoder's own layout: each producer's picture read once,
// converted (and fitted into the frame where its size differs) into a pooled picture, the pointer
// drawn over its rectangle alone; and the picture of a pointer that alone moved from the one before.
// Pooled pictures are handed out again only once nobody holds them (PicturePool). One thread at a
// time (the stream's picture side).
class PictureConverter {
public:
    explicit PictureConverter(size_t poolSize) : m_pool(poolSize) {}

    // The frame the pictures are made for (invalid: none, the stream copies 32-bit pictures). A new
    // layout lets go of the pooled pictures of the old one.
    void setLayout(const pixels::I420Layout& layout);
    const pixels::I420Layout& layout() const { return m_layout; }

    // `frame` (its size and cursor kept) as the picture of width x height pixels at `source` (rows
    // of `stride` bytes, in `order`) converted, with the frame's pointer drawn in. False without a
    // layout.
    bool convert(const uint8_t* source, int stride, pixels::PixelOrder order, StreamFrame* frame);
    // `frame`, a picture this converter made, with the pointer where frame->cursor tells it now: a
    // new pooled picture, the samples under the old pointer put back and the pointer drawn anew.
    // False when the picture is not of the current layout.
    bool movePointer(StreamFrame* frame);

private:
    // Draws the frame's pointer into `picture` (the producer's picture is frame.width x frame.height)
    // and keeps aside in the frame what lies under it.
    void drawPointer(uint8_t* picture, StreamFrame* frame);

    PicturePool m_pool;
    pixels::I420Layout m_layout;
};

} // namespace platform::screencast
