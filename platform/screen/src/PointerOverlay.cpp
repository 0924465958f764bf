#include "PointerOverlay.h"

#include "screen/PointerBlend.h"

#include <cstring>

namespace platform::screen {

using screencast::StreamCursor;
using screencast::StreamFrame;

StreamFrame PointerOverlay::apply(const StreamFrame& frame)
{
    const StreamCursor& cursor = frame.cursor;
    if (!frame.data() || !cursor.shown())
        return frame;
    const int left = cursor.x - cursor.hotX, top = cursor.y - cursor.hotY;
    const QRect on = pointerOnImage(frame.width, frame.height, left, top, cursor.width, cursor.height);
    if (on.isEmpty())
        return frame;
    const bool sameSource = !m_source.expired() && !m_source.owner_before(frame.pixels) &&
                            !frame.pixels.owner_before(m_source) && m_sourceSequence == frame.sequence;
    if (sameSource && m_drawn.data())
        return m_drawn;
    const int rowBytes = frame.width * 4;
    std::shared_ptr<std::vector<uint8_t>> copy = m_copies.take(static_cast<size_t>(rowBytes) * frame.height);
    uint8_t* target = copy->data();
    if (frame.stride == rowBytes) {
        std::memcpy(target, frame.data(), static_cast<size_t>(rowBytes) * frame.height);
    } else {
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(target + static_cast<size_t>(y) * rowBytes, frame.data() + static_cast<size_t>(y) * frame.stride,
                        static_cast<size_t>(rowBytes));
    }
    blendPointer(reinterpret_cast<uint32_t*>(target), frame.width, on, cursor.argb->data(), cursor.width, cursor.height,
                 left, top, cursor.width, cursor.height);
    StreamFrame drawn = frame;
    drawn.pixels = std::shared_ptr<const uint8_t>(std::move(copy), target);
    drawn.stride = rowBytes;
    m_source = frame.pixels;
    m_sourceSequence = frame.sequence;
    m_drawn = drawn;
    return drawn;
}

} // namespace platform::screen
