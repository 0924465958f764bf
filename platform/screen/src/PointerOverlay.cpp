/*
 * Returns the frame as it came, the copy drawn last, or a new copy with the pointer blended in.
 * The copy is remembered with its source's owner and sequence, so asking again for an unchanged
 * picture costs no second copy.
 */
#include "PointerOverlay.h"

#include "screen/PointerBlend.h"

#include <screencast/StreamPointer.h>

#include <cstring>

namespace platform::screen {

using screencast::StreamFrame;

StreamFrame PointerOverlay::apply(const StreamFrame& frame)
{
    // A picture converted for the encoder has the pointer drawn in already; the copies made for the
    // cast's first pictures (before it converted them) are let go of.
    if (frame.forEncoder() && m_copies.kept() > 0) {
        // A new pool of the same limit drops the old copies; a reader's shared pointer keeps its
        // own alive.
        m_copies = screencast::PicturePool(m_copies.most());
        m_drawn = {};
        m_source.reset();
    }
    if (!frame.data() || frame.forEncoder())
        return frame;
    const screencast::DrawnPointer pointer = screencast::drawnPointer(frame.cursor);
    if (!pointer.shown())
        return frame;
    const int left = pointer.left, top = pointer.top, drawnWidth = pointer.width, drawnHeight = pointer.height;
    const QRect on = pointerOnImage(frame.width, frame.height, left, top, drawnWidth, drawnHeight);
    if (on.isEmpty())
        return frame;
    // Neither pointer ordering before the other means the same owner; the sequence tells apart
    // pictures that follow each other in one buffer.
    const bool sameSource = !m_source.expired() && !m_source.owner_before(frame.pixels) &&
                            !frame.pixels.owner_before(m_source) && m_sourceSequence == frame.sequence;
    if (sameSource && m_drawn.data())
        return m_drawn;
    const int rowBytes = frame.width * 4;
    std::shared_ptr<std::vector<uint8_t>> copy = m_copies.take(static_cast<size_t>(rowBytes) * frame.height);
    uint8_t* target = copy->data();
    // Padding at the row ends is dropped, which is why the blend below can take the width as its
    // stride.
    if (frame.stride == rowBytes) {
        std::memcpy(target, frame.data(), static_cast<size_t>(rowBytes) * frame.height);
    } else {
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(target + static_cast<size_t>(y) * rowBytes, frame.data() + static_cast<size_t>(y) * frame.stride,
                        static_cast<size_t>(rowBytes));
    }
    blendPointer(reinterpret_cast<uint32_t*>(target), frame.width, on, pointer.argb->data(), pointer.shapeWidth,
                 pointer.shapeHeight, left, top, drawnWidth, drawnHeight);
    StreamFrame drawn = frame;
    // Points at the bytes but owns the whole vector, so the copy lives as long as its readers.
    drawn.pixels = std::shared_ptr<const uint8_t>(std::move(copy), target);
    drawn.stride = rowBytes;
    // Held weakly, so that remembering the source does not keep the stream's buffer in use.
    m_source = frame.pixels;
    m_sourceSequence = frame.sequence;
    m_drawn = drawn;
    return drawn;
}

} // namespace platform::screen
