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
    m_underPointer = pixels::I420Patch();
    m_last = nullptr;
}

std::shared_ptr<const uint8_t> PictureConverter::convert(const uint8_t* source, int stride, int width, int height,
                                                         pixels::PixelOrder order, const StreamCursor& cursor)
{
    if (!m_layout.valid())
        return nullptr;
    std::shared_ptr<std::vector<uint8_t>> picture = m_pool.take(m_layout.bytes);
    uint8_t* target = picture->data();
    if (!pixels::toI420(source, stride, width, height, order, target, m_layout))
        return nullptr;
    drawPointer(target, width, height, cursor);
    m_last = target;
    return std::shared_ptr<const uint8_t>(std::move(picture), target);
}

std::shared_ptr<const uint8_t> PictureConverter::movePointer(const std::shared_ptr<const uint8_t>& from, int width,
                                                             int height, const StreamCursor& cursor)
{
    if (!m_layout.valid() || !from || from.get() != m_last)
        return nullptr;
    std::shared_ptr<std::vector<uint8_t>> picture = m_pool.take(m_layout.bytes);
    uint8_t* target = picture->data();
    std::memcpy(target, from.get(), m_layout.bytes);
    m_underPointer.restore(target, m_layout);
    drawPointer(target, width, height, cursor);
    m_last = target;
    return std::shared_ptr<const uint8_t>(std::move(picture), target);
}

void PictureConverter::drawPointer(uint8_t* picture, int width, int height, const StreamCursor& cursor)
{
    m_underPointer = pixels::I420Patch();
    const DrawnPointer drawn = drawnPointer(cursor);
    if (!drawn.shown())
        return;
    // In the frame's pixels: the producer's picture may be fitted in (see toI420).
    pixels::PointerPlacement placement{drawn.argb->data(), drawn.shapeWidth, drawn.shapeHeight, drawn.left, drawn.top,
                                       drawn.width, drawn.height};
    if (width != m_layout.width || height != m_layout.height) {
        const pixels::Fit fit = pixels::fitInto(width, height, m_layout.width, m_layout.height);
        const auto place = [&](int at) { return int(std::floor(at * fit.scale)); };
        placement.left = fit.left + place(drawn.left);
        placement.top = fit.top + place(drawn.top);
        placement.width = std::max(1, int(std::lround(drawn.width * fit.scale)));
        placement.height = std::max(1, int(std::lround(drawn.height * fit.scale)));
    }
    const pixels::Region region = pixels::pointerRegion(m_layout, placement);
    if (region.empty())
        return;
    m_underPointer.save(picture, m_layout, region);
    pixels::blendPointerI420(picture, m_layout, placement);
}

} // namespace platform::screencast
