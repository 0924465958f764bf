/*
 * Turns the cursor state read from a stream into pixels and a rectangle to draw. It gives nothing
 * while the pointer is off the cast, a built-in arrow until a first shape has come, and the
 * producer's shape from then on.
 */
#include "screencast/StreamPointer.h"

#include <lol/lol.h>

#include <atomic>

namespace platform::screencast {
namespace {

// GNOME's arrow: '#' its white edge, '.' its black body.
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
        // Starts fully transparent, so spaces and the part right of a short row stay clear.
        auto shape = std::make_shared<std::vector<uint32_t>>(size_t(kArrowWidth) * kArrowHeight, 0u);
        for (int y = 0; y < kArrowHeight; ++y)
            for (int x = 0; kArrow[y][x]; ++x)
                if (kArrow[y][x] != ' ')
                    (*shape)[size_t(y) * kArrowWidth + x] = kArrow[y][x] == '#' ? 0xffffffffu : 0xff000000u;
        return shape;
    }();
    return pixels;
}

std::atomic<bool> g_arrowTold{false};

} // namespace

DrawnPointer drawnPointer(const StreamCursor& cursor)
{
    DrawnPointer drawn;
    if (!cursor.over)
        return drawn;
    if (cursor.shape == 0) {
        // exchange returns the old value, so one call alone logs this, even with several threads.
        if (!g_arrowTold.exchange(true))
            LOL_INFO << "[StreamPointer] the desktop tells where the pointer is but not its shape yet: a plain arrow "
                        "stands in";
        drawn.argb = arrow();
        drawn.shapeWidth = kArrowWidth;
        drawn.shapeHeight = kArrowHeight;
        // The arrow's tip is its top left pixel, so no hot spot is subtracted.
        drawn.left = cursor.x;
        drawn.top = cursor.y;
        // 12 * 24 / 19 in whole numbers gives 15.
        drawn.width = kArrowDrawnWidth;
        drawn.height = kArrowDrawnHeight;
        return drawn;
    }
    // An empty shape also raises the shape count, so a hidden pointer ends here instead of
    // bringing the arrow back.
    if (!cursor.shown())
        return drawn;
    drawn.argb = cursor.argb;
    drawn.shapeWidth = cursor.width;
    drawn.shapeHeight = cursor.height;
    // With x 2 and hotX 5, left is -3.
    drawn.left = cursor.x - cursor.hotX;
    drawn.top = cursor.y - cursor.hotY;
    drawn.width = cursor.width;
    drawn.height = cursor.height;
    return drawn;
}

} // namespace platform::screencast
