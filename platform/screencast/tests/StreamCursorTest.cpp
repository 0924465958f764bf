// The pointer a desktop tells beside its cast's pictures (cursor metadata), buffer by buffer: a full
// shape, the position alone (the shape stays), the pointer off the cast, an empty shape (hidden),
// and metadata that cannot be read, laid out as GNOME lays them.
#include <screencast/StreamCursor.h>

#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::screencast::StreamCursor;
using platform::screencast::cursorMetaSize;
using platform::screencast::readCursorMeta;

namespace {

// One buffer's cursor metadata, in an area the size a stream asks for a 64-pixel shape.
struct Meta {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(cursorMetaSize(64, 64));
    spa_meta_cursor* head() { return reinterpret_cast<spa_meta_cursor*>(bytes.data()); }

    static Meta pointerAt(int x, int y, uint32_t id = 1)
    {
        Meta m;
        m.head()->id = id;
        m.head()->position = {x, y};
        return m;
    }
    // A shape of 0xRRGGBBAA pixels laid out in `format` (GNOME's: R, G, B, A bytes), hot spot at hotX, hotY.
    Meta& shape(const std::vector<uint32_t>& rgba, int width, int height, int hotX, int hotY,
                uint32_t format = SPA_VIDEO_FORMAT_RGBA)
    {
        head()->hotspot = {hotX, hotY};
        head()->bitmap_offset = sizeof(spa_meta_cursor);
        auto* bitmap = reinterpret_cast<spa_meta_bitmap*>(bytes.data() + sizeof(spa_meta_cursor));
        bitmap->format = format;
        bitmap->size = {uint32_t(width), uint32_t(height)};
        bitmap->stride = width * 4;
        bitmap->offset = rgba.empty() ? 0 : sizeof(spa_meta_bitmap);
        for (size_t i = 0; i < rgba.size(); ++i) {
            uint8_t* p = bytes.data() + sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + i * 4;
            p[0] = rgba[i] >> 24;
            p[1] = (rgba[i] >> 16) & 0xff;
            p[2] = (rgba[i] >> 8) & 0xff;
            p[3] = rgba[i] & 0xff;
        }
        return *this;
    }
    spa_meta_bitmap* bitmap() { return reinterpret_cast<spa_meta_bitmap*>(bytes.data() + sizeof(spa_meta_cursor)); }
};

// Premultiplied R, G, B, A as GNOME sends them, and as the stream keeps them (A, R, G, B).
const std::vector<uint32_t> kShape{0xff0000ff, 0x00ff00ff, 0x00008080, 0x00000000};
const std::vector<uint32_t> kShapeArgb{0xffff0000, 0xff00ff00, 0x80000080, 0x00000000};

} // namespace

TEST(StreamCursor, EachBufferUpdatesWhatTheEarlierOnesSaid)
{
    struct Step {
        const char* what;
        Meta meta;
        int originX, originY;
        bool changed;
        bool shown;
        int x, y, hotX, hotY, width;
        uint64_t shape;
    };
    Meta malformed = Meta::pointerAt(12, 13).shape(kShape, 2, 2, 0, 0);
    malformed.bitmap()->offset = uint32_t(malformed.bytes.size()); // its pixels lie outside the metadata
    Meta unknownOrder = Meta::pointerAt(12, 13).shape(kShape, 2, 2, 0, 0, SPA_VIDEO_FORMAT_NV12);
    Meta formatZero = Meta::pointerAt(14, 15).shape(kShape, 2, 2, 1, 1, 0);
    Meta hiddenAgain = Meta::pointerAt(14, 15).shape({}, 0, 0, 0, 0);
    std::vector<Step> steps = {
        {"a shape with its position", Meta::pointerAt(10, 20).shape(kShape, 2, 2, 1, 0), 0, 0, true, true, 10, 20, 1,
         0, 2, 1},
        {"the same place again: nothing to tell", Meta::pointerAt(10, 20), 0, 0, false, true, 10, 20, 1, 0, 2, 1},
        {"the position alone: the shape stays", Meta::pointerAt(30, 40), 0, 0, true, true, 30, 40, 1, 0, 2, 1},
        {"a cropped picture: its origin is taken off (the same place)", Meta::pointerAt(130, 140), 100, 100, false,
         true, 30, 40, 1, 0, 2, 1},
        {"off the cast (id 0): not shown, the shape kept", Meta::pointerAt(5, 5, 0), 0, 0, true, false, 30, 40, 1, 0,
         2, 1},
        {"back over it", Meta::pointerAt(11, 12), 0, 0, true, true, 11, 12, 1, 0, 2, 1},
        {"pixels outside the metadata: the shape stays", malformed, 0, 0, true, true, 12, 13, 1, 0, 2, 1},
        {"an unknown pixel order: the shape stays", unknownOrder, 0, 0, false, true, 12, 13, 1, 0, 2, 1},
        {"format 0: no new shape", formatZero, 0, 0, true, true, 14, 15, 1, 0, 2, 1},
        {"an empty shape: hidden", hiddenAgain, 0, 0, true, false, 14, 15, 0, 0, 0, 2},
        {"the position alone while hidden: still hidden", Meta::pointerAt(50, 50), 0, 0, false, false, 50, 50, 0, 0,
         0, 2},
        {"a shape again", Meta::pointerAt(50, 50).shape(kShape, 2, 2, 0, 1), 0, 0, true, true, 50, 50, 0, 1, 2, 3},
    };
    StreamCursor cursor;
    EXPECT_FALSE(cursor.told);
    for (Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(readCursorMeta(step.meta.bytes.data(), step.meta.bytes.size(), step.originX, step.originY, &cursor),
                  step.changed);
        EXPECT_TRUE(cursor.told);
        EXPECT_EQ(cursor.shown(), step.shown);
        if (step.shown || cursor.over) {
            EXPECT_EQ(cursor.x, step.x);
            EXPECT_EQ(cursor.y, step.y);
        }
        EXPECT_EQ(cursor.hotX, step.hotX);
        EXPECT_EQ(cursor.hotY, step.hotY);
        EXPECT_EQ(cursor.width, step.width);
        EXPECT_EQ(cursor.shape, step.shape);
        if (step.width > 0) {
            ASSERT_TRUE(cursor.argb);
            EXPECT_EQ(*cursor.argb, kShapeArgb);
        }
    }
}

TEST(StreamCursor, TheProducersPixelOrdersAllReadAsArgb)
{
    // The same pixel (A 0x80, R 0x40, G 0x20, B 0x10) in each order a producer may name.
    struct Case {
        uint32_t format;
        uint8_t bytes[4];
    } cases[] = {
        {SPA_VIDEO_FORMAT_RGBA, {0x40, 0x20, 0x10, 0x80}},
        {SPA_VIDEO_FORMAT_BGRA, {0x10, 0x20, 0x40, 0x80}},
        {SPA_VIDEO_FORMAT_ARGB, {0x80, 0x40, 0x20, 0x10}},
        {SPA_VIDEO_FORMAT_ABGR, {0x80, 0x10, 0x20, 0x40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Meta meta = Meta::pointerAt(1, 1).shape({0}, 1, 1, 0, 0, c.format);
        std::memcpy(meta.bytes.data() + sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap), c.bytes, 4);
        StreamCursor cursor;
        ASSERT_TRUE(readCursorMeta(meta.bytes.data(), meta.bytes.size(), 0, 0, &cursor));
        ASSERT_TRUE(cursor.shown());
        EXPECT_EQ((*cursor.argb)[0], 0x80402010u);
    }
}

TEST(StreamCursor, TooShortMetadataIsNoNews)
{
    Meta meta = Meta::pointerAt(1, 1).shape(kShape, 2, 2, 0, 0);
    StreamCursor cursor;
    EXPECT_FALSE(readCursorMeta(meta.bytes.data(), sizeof(spa_meta_cursor) - 1, 0, 0, &cursor));
    EXPECT_FALSE(readCursorMeta(nullptr, meta.bytes.size(), 0, 0, &cursor));
    EXPECT_FALSE(cursor.told);
    // A bitmap header cut off by the metadata's end: the position counts, but with no shape yet
    // nothing is drawn, so nothing looks different.
    EXPECT_FALSE(readCursorMeta(meta.bytes.data(), sizeof(spa_meta_cursor) + 4, 0, 0, &cursor));
    EXPECT_TRUE(cursor.told);
    EXPECT_TRUE(cursor.over);
    EXPECT_FALSE(cursor.shown());
}
