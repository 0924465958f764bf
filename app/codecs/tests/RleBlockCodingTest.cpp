// The run-length coder: when it codes and when it gives up, the exact record bytes, the block
// pool's first use, and the reader painting a record back.
#include "codecs/HybridStreamReader.h"
#include "codecs/RleBlockCoding.h"

#include "HybridTestSupport.h"

#include <lol/lol.h>

#include <QImage>

#include <gtest/gtest.h>

#include <mutex>

using hybridtest::Frame;

namespace {

struct LogLines : lol::LogHandler {
    static std::mutex& mutex()
    {
        // Never destroyed, like the handler itself: threads may still log while the process exits.
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<std::string>& all()
    {
        static auto* v = new std::vector<std::string>;
        return *v;
    }
    void write(int, const std::string& m, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(mutex());
        all().push_back(m);
    }
    static void install()
    {
        static bool installed = false;
        if (!installed)
            lol::addGlobalHandler(std::make_unique<LogLines>());
        installed = true;
        std::lock_guard<std::mutex> lock(mutex());
        all().clear();
    }
    static std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return std::move(all());
    }
};

// The record's pixels painted back onto a black canvas of the frame's size.
QImage paintBack(const QByteArray& record, int w, int h)
{
    QImage canvas(w, h, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    HybridStreamReader reader(reinterpret_cast<const uint8_t*>(record.constData()) + 1, size_t(record.size() - 1));
    EXPECT_EQ(decodeRleBlock(reader, canvas, nullptr, QRegion()), RleReadResult::Read);
    EXPECT_TRUE(reader.atEnd());
    return canvas;
}

bool sameColours(const QImage& a, const QImage& b, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

} // namespace

TEST(RleBlockCoding, CodesOrGivesUpByColoursAndSize)
{
    const uint32_t white = 0xFFFFFF, black = 0x000000;
    auto stripes = [=](int x, int) { return x % 2 ? white : black; };
    struct Case {
        const char* name;
        int w, h;
        std::function<uint32_t(int, int)> colour;
        bool codes;
        int colours, spans;
    } cases[] = {
        {"one colour 96x96", 96, 96, [](int, int) { return 0x336699u; }, true, 1, 37},
        {"256 colours", 20, 20, [](int x, int y) { return y * 20 + x < 256 ? uint32_t(y * 20 + x) * 3 : 0u; }, true,
         256, 257},
        {"a 257th colour on the last row", 20, 20,
         [](int x, int y) { return y == 19 && x == 19 ? 0xABCDEFu : (y * 20 + x < 256 ? uint32_t(y * 20 + x) : 0u); },
         false, 0, 0},
        {"stripes 96x96", 96, 96, stripes, false, 0, 0},
        {"stripes 51x51", 51, 51, stripes, false, 0, 0},
        {"stripes 40x96 (never too big)", 40, 96, stripes, true, 2, 40 * 96},
        {"stripes 50x96 (never too big)", 50, 96, stripes, true, 2, 50 * 96},
        {"stripes only below row 51", 96, 96, [=](int x, int y) { return y >= 51 ? stripes(x, y) : white; }, true, 2,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame(c.w + 3, c.h + 2);
        frame.paint([&](int x, int y) { return x >= 3 && y >= 2 ? c.colour(x - 3, y - 2) : 0x777777u; });
        const QRect tile(3, 2, c.w, c.h);
        QByteArray out("x");
        ASSERT_EQ(encodeRleBlock(frame.p, tile, &out), c.codes);
        if (!c.codes) {
            EXPECT_EQ(out, QByteArray("x")); // nothing appended
            continue;
        }
        const QByteArray record = out.mid(1);
        const std::vector<hybridtest::Record> r = hybridtest::records(QByteArray(8, 0) + record);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].rect(), tile);
        EXPECT_EQ(r[0].colours, c.colours);
        if (c.spans >= 0) {
            EXPECT_EQ(r[0].spans, c.spans);
        }
        EXPECT_TRUE(sameColours(paintBack(record, c.w + 3, c.h + 2), frame.view(), tile));
    }
}

TEST(RleBlockCoding, RecordBytes)
{
    // 4 x 2 at (16, 32): three white and one black pixel, then a black row.
    Frame a(24, 40);
    a.paint([](int x, int y) { return y == 32 && x >= 16 && x < 19 ? 0xFFFFFFu : 0u; });
    QByteArray out;
    ASSERT_TRUE(encodeRleBlock(a.p, QRect(16, 32, 4, 2), &out));
    EXPECT_EQ(out.toHex(' '), QByteArray("00 00 10 00 20 00 04 00 02 02 ff ff ff ff ff 00 00 00 00 02 00 03 01 05"));

    // The same picture from a 3-byte source gives the same bytes.
    Frame rgb(24, 40, QImage::Format_RGB888);
    rgb.paint([](int x, int y) { return y == 32 && x >= 16 && x < 19 ? 0xFFFFFFu : 0u; });
    QByteArray out888;
    ASSERT_TRUE(encodeRleBlock(rgb.p, QRect(16, 32, 4, 2), &out888));
    EXPECT_EQ(out888, out);

    // Colours: 0xFF, red, green, blue, whatever the source's fourth byte.
    Frame c(2, 1);
    c.paint([](int x, int) { return x ? 0x123456u : 0xA1B2C3u; });
    c.p->scanLine(0)[3] = 0x00;
    QByteArray colours;
    ASSERT_TRUE(encodeRleBlock(c.p, QRect(0, 0, 2, 1), &colours));
    EXPECT_EQ(colours.mid(10, 8).toHex(), QByteArray("ffa1b2c3ff123456"));

    // 300 pixels of one colour: spans of 255 and 45 with one index.
    Frame run(300, 1);
    run.paint([](int, int) { return 0x010203u; });
    QByteArray runOut;
    ASSERT_TRUE(encodeRleBlock(run.p, QRect(0, 0, 300, 1), &runOut));
    EXPECT_EQ(runOut.mid(9).toHex(' '), QByteArray("01 ff 01 02 03 00 02 00 ff 00 2d"));

    // 256 colours: the count byte is 00.
    Frame many(256, 1);
    many.paint([](int x, int) { return uint32_t(x); });
    QByteArray manyOut;
    ASSERT_TRUE(encodeRleBlock(many.p, QRect(0, 0, 256, 1), &manyOut));
    EXPECT_EQ(uint8_t(manyOut[9]), 0);
    EXPECT_EQ(manyOut.size(), 1 + 8 + 1 + 256 * 4 + 2 + 256 * 2);
}

TEST(RleBlockCoding, LargestTileGrowsPastThe16BitSpanCapacity)
{
    // 255 x 255 of two colours in alternating runs of 1 and 2 pixels: about 43,350 spans, more than
    // a 16-bit capacity doubling from 32768 could hold.
    Frame frame(255, 255);
    frame.paint([](int x, int y) {
        const int i = (y * 255 + x) % 3;
        return i == 0 ? 0xFF0000u : 0x0000FFu;
    });
    QByteArray out;
    ASSERT_TRUE(encodeRleBlock(frame.p, QRect(0, 0, 255, 255), &out));
    const std::vector<hybridtest::Record> r = hybridtest::records(QByteArray(8, 0) + out);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].spans, 255 * 255 * 2 / 3);
    EXPECT_GT(r[0].spans, 32768);
    EXPECT_TRUE(sameColours(paintBack(out, 255, 255), frame.view(), QRect(0, 0, 255, 255)));
}

TEST(RleBlockCoding, FirstPoolUseLogsCreationAndGrowth)
{
    LogLines::install();
    RleBlockPool pool;
    Frame frame(8, 8);
    frame.paint([](int x, int) { return uint32_t(x); });
    QByteArray out;
    ASSERT_TRUE(encodeRleBlock(frame.p, QRect(0, 0, 8, 8), &out, pool));
    EXPECT_EQ(LogLines::take(),
              (std::vector<std::string>{"Created new RLE_Block. Total number: 1", "Expanding RLE block.",
                                        " --> Allocating 1024 bytes for colors.", " --> Allocating 512 bytes for spans."}));
    ASSERT_TRUE(encodeRleBlock(frame.p, QRect(0, 0, 8, 8), &out, pool));
    EXPECT_TRUE(LogLines::take().empty()); // the released record is reused silently
    EXPECT_EQ(pool.createdCount(), 1u);
}
