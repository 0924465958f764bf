/*
 * Fills pooled I420 pictures and draws the pointer into them, keeping aside the samples it covers.
 * One path converts the producer's pixels, the other copies a finished picture and undoes its old
 * pointer; both then draw the pointer and point the frame at the new picture.
 */
#include "PictureConverter.h"

#include "screencast/StreamPointer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::screencast {

void PictureConverter::setLayout(const pixels::I420Layout& layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    m_pool = PicturePool(m_pool.most());
}

bool PictureConverter::convert(const uint8_t* source, int stride, pixels::PixelOrder order, StreamFrame* frame)
{
    if (!m_layout.valid())
        return false;
    std::shared_ptr<std::vector<uint8_t>> picture = m_pool.take(m_layout.bytes);
    uint8_t* target = picture->data();
    if (!pixels::toI420(source, stride, frame->width, frame->height, order, target, m_layout))
        return false;
    drawPointer(target, frame);
    // The frame points at the samples but shares ownership of the whole vector, which lives until
    // the last copy of the frame's pointer goes.
    frame->pixels = std::shared_ptr<const uint8_t>(std::move(picture), target);
    frame->i420 = m_layout;
    frame->stride = 0;
    return true;
}

bool PictureConverter::movePointer(StreamFrame* frame)
{
    if (!m_layout.valid() || !frame->data() || frame->i420 != m_layout)
        return false;
    std::shared_ptr<std::vector<uint8_t>> picture = m_pool.take(m_layout.bytes);
    uint8_t* target = picture->data();
    // Copy, restore, draw, in this order: drawPointer() drops the saved patch, and without the
    // restore the old pointer would stay visible.
    std::memcpy(target, frame->data(), m_layout.bytes);
    if (frame->underPointer)
        frame->underPointer->restore(target, m_layout);
    drawPointer(target, frame);
    frame->pixels = std::shared_ptr<const uint8_t>(std::move(picture), target);
    return true;
}

void PictureConverter::drawPointer(uint8_t* picture, StreamFrame* frame)
{
    // Dropped even when no pointer is shown, or the next move would put back samples of an older
    // picture.
    frame->underPointer.reset();
    const DrawnPointer drawn = drawnPointer(frame->cursor);
    if (!drawn.shown())
        return;
    // In the frame's pixels: the producer's picture may be fitted in (see toI420).
    pixels::PointerPlacement placement{drawn.argb->data(), drawn.shapeWidth, drawn.shapeHeight, drawn.left, drawn.top,
                                       drawn.width, drawn.height};
    if (frame->width != m_layout.width || frame->height != m_layout.height) {
        const pixels::Fit fit = pixels::fitInto(frame->width, frame->height, m_layout.width, m_layout.height);
        // Rounded down also left of the edge: -3 at scale 0.5 becomes -2, where a plain cast gives
        // -1.
        const auto place = [&](int at) { return int(std::floor(at * fit.scale)); };
        placement.left = fit.left + place(drawn.left);
        placement.top = fit.top + place(drawn.top);
        // A width of 1 at scale 0.25 would round to 0; the pointer keeps at least one pixel.
        placement.width = std::max(1, int(std::lround(drawn.width * fit.scale)));
        placement.height = std::max(1, int(std::lround(drawn.height * fit.scale)));
    }
    const pixels::Region region = pixels::pointerRegion(m_layout, placement);
    if (region.empty())
        return;
    auto under = std::make_shared<pixels::I420Patch>();
    // Saved before blending, as the patch has to hold the picture without the pointer.
    under->save(picture, m_layout, region);
    frame->underPointer = std::move(under);
    pixels::blendPointerI420(picture, m_layout, placement);
}

} // namespace platform::screencast
