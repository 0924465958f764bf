#include "PointerOverlay.h"

#include "screen/PointerBlend.h"

#include <lol/lol.h>

#include <cstring>

namespace platform::screen {

using screencast::StreamCursor;
using screencast::StreamFrame;

namespace {

// The plain arrow drawn while the desktop has told where the pointer is but no shape yet: GNOME 43
// may tell a window's cast the pointer's positions alone for a whole share (its screen casts get
// the shape with the first position). As GNOME's arrow: '#' its white edge, '.' its black body.
const char* const kArrow[] = {
    "#",         "##",         "#.#",         "#..#",         "#...#",         "#....#",        "#.....#",
    "#......#",  "#.......#",  "#........#",  "#.........#",  "#......#####", "#...#..#",     "#..##..#",
    "#.# #..#",  "##   #..#",  "#    #..#",   "      #..#",   "      ##",
};
constexpr int kArrowWidth = 12, kArrowHeight = 19;
// Drawn at GNOME's pointer size (24 pixels high at scale 1).
constexpr int kArrowDrawnHeight = 24, kArrowDrawnWidth = kArrowWidth * kArrowDrawnHeight / kArrowHeight;

std::shared_ptr<const std::vector<uint32_t>> arrow()
{
    static const auto pixels = [] {
        auto shape = std::make_shared<std::vector<uint32_t>>(size_t(kArrowWidth) * kArrowHeight, 0u);
        for (int y = 0; y < kArrowHeight; ++y)
            for (int x = 0; kArrow[y][x]; ++x)
                if (kArrow[y][x] != ' ')
                    (*shape)[size_t(y) * kArrowWidth + x] = kArrow[y][x] == '#' ? 0xffffffffu : 0xff000000u;
        return shape;
    }();
    return pixels;
}

} // namespace

StreamFrame PointerOverlay::apply(const StreamFrame& frame)
{
    StreamCursor cursor = frame.cursor;
    int drawnWidth = cursor.width, drawnHeight = cursor.height;
    if (cursor.over && cursor.shape == 0) {
        if (!m_arrowTold)
            LOL_INFO << "[PointerOverlay] the desktop tells where the pointer is but not its shape yet: a plain arrow "
                        "stands in";
        m_arrowTold = true;
        cursor.argb = arrow();
        cursor.width = kArrowWidth;
        cursor.height = kArrowHeight;
        cursor.hotX = cursor.hotY = 0;
        drawnWidth = kArrowDrawnWidth;
        drawnHeight = kArrowDrawnHeight;
    }
    if (!frame.data() || !cursor.shown())
        return frame;
    const int left = cursor.x - cursor.hotX, top = cursor.y - cursor.hotY;
    const QRect on = pointerOnImage(frame.width, frame.height, left, top, drawnWidth, drawnHeight);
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
                 left, top, drawnWidth, drawnHeight);
    StreamFrame drawn = frame;
    drawn.pixels = std::shared_ptr<const uint8_t>(std::move(copy), target);
    drawn.stride = rowBytes;
    m_source = frame.pixels;
    m_sourceSequence = frame.sequence;
    m_drawn = drawn;
    return drawn;
}

} // namespace platform::screen
