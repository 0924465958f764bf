// The pointer a desktop tells beside its cast's pictures, drawn into them: at its hot spot, clipped
// at the picture's edge, nowhere when it is off the cast or hidden, never into the desktop's own
// buffer, and gone again from the next picture once it moved away.
#include "../src/PointerOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::screen::PointerOverlay;
using platform::screencast::StreamCursor;
using platform::screencast::StreamFrame;

namespace {

constexpr uint32_t kBackground = 0xff204060; // x, R, G, B as the picture's B, G, R, x bytes read
constexpr uint32_t kInk = 0xff000000;        // the shape's opaque black
constexpr int kWidth = 40, kHeight = 30, kStrideWords = 48; // rows padded, as a producer's may be

// A 3x2 shape: opaque black but for a transparent last column.
StreamCursor pointer(int x, int y, int hotX = 0, int hotY = 0)
{
    StreamCursor cursor;
    cursor.told = cursor.over = true;
    cursor.x = x;
    cursor.y = y;
    cursor.hotX = hotX;
    cursor.hotY = hotY;
    cursor.width = 3;
    cursor.height = 2;
    cursor.argb = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{kInk, kInk, 0, kInk, kInk, 0});
    cursor.shape = 1;
    return cursor;
}

struct Picture {
    std::shared_ptr<std::vector<uint32_t>> pixels =
        std::make_shared<std::vector<uint32_t>>(size_t(kStrideWords) * kHeight, kBackground);
    StreamFrame frame(uint64_t sequence, const StreamCursor& cursor) const
    {
        StreamFrame f;
        f.pixels = std::shared_ptr<const uint8_t>(pixels, reinterpret_cast<const uint8_t*>(pixels->data()));
        f.width = kWidth;
        f.height = kHeight;
        f.stride = kStrideWords * 4;
        f.sequence = sequence;
        f.cursor = cursor;
        return f;
    }
};

uint32_t at(const StreamFrame& frame, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(frame.data() + size_t(y) * frame.stride)[x];
}

// The pixels that are not the background, as x, y pairs.
std::vector<std::pair<int, int>> inked(const StreamFrame& frame)
{
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (at(frame, x, y) != kBackground)
                found.emplace_back(x, y);
    return found;
}

} // namespace

TEST(PointerOverlay, DrawsThePointerWhereItIsOverThePictureAndNowhereElse)
{
    StreamCursor off = pointer(10, 10);
    off.over = false;
    StreamCursor hidden = pointer(10, 10);
    hidden.width = hidden.height = 0;
    hidden.argb.reset();
    StreamCursor untold; // a cast that draws the pointer itself, or hides it
    struct Case {
        const char* what;
        StreamCursor cursor;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {"inside", pointer(10, 5), {{10, 5}, {11, 5}, {10, 6}, {11, 6}}},
        {"the hot spot is where the pointer is", pointer(10, 5, 1, 1), {{9, 4}, {10, 4}, {9, 5}, {10, 5}}},
        {"clipped at the left and top", pointer(0, 0, 1, 1), {{0, 0}}},
        {"clipped at the right and bottom", pointer(kWidth - 1, kHeight - 1), {{kWidth - 1, kHeight - 1}}},
        {"beside the picture", pointer(kWidth + 2, 5), {}},
        {"off the cast (another window)", off, {}},
        {"hidden (an empty shape)", hidden, {}},
        {"nothing told", untold, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture;
        PointerOverlay overlay;
        const StreamFrame source = picture.frame(1, c.cursor);
        const StreamFrame drawn = overlay.apply(source);
        ASSERT_TRUE(drawn.data());
        EXPECT_EQ(drawn.width, kWidth);
        EXPECT_EQ(drawn.height, kHeight);
        EXPECT_EQ(inked(drawn), c.expected);
        for (const auto& [x, y] : c.expected)
            EXPECT_EQ(at(drawn, x, y), kInk);
        // Drawn on a copy: the desktop's buffer stays as it sent it.
        EXPECT_TRUE(inked(source).empty());
        EXPECT_EQ(drawn.data() == source.data(), c.expected.empty());
    }
}

TEST(PointerOverlay, APointerThatMovesLeavesNothingBehindAndTheSamePictureIsTheSameCopy)
{
    Picture picture;
    PointerOverlay overlay;
    const StreamFrame first = overlay.apply(picture.frame(1, pointer(5, 5)));
    EXPECT_EQ(overlay.apply(picture.frame(1, pointer(5, 5))).data(), first.data()) << "drawn again for no news";
    // The desktop's picture of the pointer alone having moved: the same pixels, a new sequence.
    const StreamFrame moved = overlay.apply(picture.frame(2, pointer(20, 12)));
    EXPECT_NE(moved.data(), first.data());
    EXPECT_EQ(inked(moved), (std::vector<std::pair<int, int>>{{20, 12}, {21, 12}, {20, 13}, {21, 13}}));
    EXPECT_EQ(inked(first), (std::vector<std::pair<int, int>>{{5, 5}, {6, 5}, {5, 6}, {6, 6}}))
        << "a picture still held was drawn over";
    StreamCursor away = pointer(20, 12);
    away.over = false;
    const StreamFrame gone = overlay.apply(picture.frame(3, away));
    EXPECT_TRUE(inked(gone).empty());
}

TEST(PointerOverlay, APointerWhoseShapeWasNeverToldIsAPlainArrowAtItsPlace)
{
    StreamCursor noShape; // where the pointer is over the cast, and no shape has come yet
    noShape.told = noShape.over = true;
    noShape.x = 10;
    noShape.y = 4;
    Picture picture;
    PointerOverlay overlay;
    const StreamFrame drawn = overlay.apply(picture.frame(1, noShape));
    const std::vector<std::pair<int, int>> ink = inked(drawn);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.front(), (std::pair<int, int>{10, 4})) << "the arrow's tip is where the pointer is";
    EXPECT_EQ(at(drawn, 10, 4), 0xffffffffu) << "its white edge";
    EXPECT_EQ(at(drawn, 13, 12), kInk) << "its black body";
    for (const auto& [x, y] : ink) {
        EXPECT_GE(x, 10);
        EXPECT_GE(y, 4);
        EXPECT_LT(y, 4 + 24) << "drawn at the desktop's pointer size";
    }
}
