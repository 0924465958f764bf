// The hybrid encoder: tiling, merging and block order, the multi-threaded split, refinement on an
// injected clock, mode switching and compression.
#include "codecs/EDSFrameUpdateImage.h"
#include "codecs/EDSHybridCodec.h"

#include "HybridTestSupport.h"

#include <lol/lol.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <mutex>

using hybridtest::Frame;
using hybridtest::Record;
using hybridtest::records;

namespace {

struct Debug : lol::LogHandler {
    static std::mutex& mutex()
    {
        // Never destroyed, like the handler itself: threads may still log while the process exits.
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<std::string>& lines()
    {
        static auto* v = new std::vector<std::string>;
        return *v;
    }
    void write(int level, const std::string& m, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(mutex());
        if (level == lol::Debug)
            lines().push_back(m);
    }
    static void install()
    {
        static bool installed = false;
        if (!installed)
            lol::addGlobalHandler(std::make_unique<Debug>());
        installed = true;
        take();
    }
    static std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return std::move(lines());
    }
};

// A clock the test sets.
struct ManualClock {
    qint64 now = 1000;
    EDSHybridCodec::Clock fn()
    {
        return [this] { return now; };
    }
};

uint32_t noise(int x, int y)
{
    uint32_t v = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return (v ^ v >> 15) & 0xFFFFFF;
}

QByteArray codeFrame(EDSHybridCodec& codec, const Frame& frame, const QRegion& region, int refineBudget = 10)
{
    QByteArray out;
    codec.setOutputBuffer(&out);
    codec.beginFrame(nullptr, frame.p->width(), frame.p->height());
    if (!region.isEmpty())
        codec.encodeRegion(0, frame.p, region);
    codec.refine(refineBudget, frame.p);
    codec.endFrame();
    codec.setOutputBuffer(nullptr);
    return out;
}

std::vector<QRect> rectsOf(const std::vector<Record>& rs, int type)
{
    std::vector<QRect> out;
    for (const Record& r : rs)
        if (r.type == type)
            out.push_back(r.rect());
    return out;
}

} // namespace

TEST(HybridCodec, CreatedByItsExactName)
{
    std::unique_ptr<EDSCodec> codec(EDSCodec::createCodec(QStringLiteral("HYBRID")));
    ASSERT_NE(dynamic_cast<EDSHybridCodec*>(codec.get()), nullptr);
    EXPECT_EQ(codec->name(), QStringLiteral("HYBRID"));
    EXPECT_EQ(EDSCodec::createCodec(QStringLiteral("hybrid")), nullptr);
}

TEST(HybridCodec, TilesAreasAndOrdersBlocks)
{
    // 300 x 130 at (10, 20), block 128: 2 rows of 3 tiles, the last column 44 wide, the last row 2
    // high. Each tile of one colour codes as run-length.
    {
        Frame frame(320, 160);
        frame.paint([](int x, int y) { return uint32_t((x - 10) / 128 * 16 + (y - 20) / 128); });
        EDSHybridCodec codec;
        codec.setMultiThreaded(false);
        codec.setModeAndBlockSize(0, 128);
        const auto rs = records(codeFrame(codec, frame, QRegion(10, 20, 300, 130)));
        EXPECT_EQ(rectsOf(rs, 0), (std::vector<QRect>{QRect(10, 20, 128, 128), QRect(138, 20, 128, 128),
                                                       QRect(266, 20, 44, 128), QRect(10, 148, 128, 2),
                                                       QRect(138, 148, 128, 2), QRect(266, 148, 44, 2)}));
        EXPECT_EQ(rs.size(), 6u);
        EXPECT_EQ(codec.rleArea(), 300u * 130u);
    }
    // Two rectangles, each with run-length tiles (flat) and JPEG tiles (noise): per rectangle its
    // run-length blocks, then its merged JPEG blocks, largest first; PNG mode gives type 2 only.
    Frame frame(256, 256);
    frame.paint([](int x, int y) { return (x / 32 + y / 32) % 3 == 0 ? noise(x, y) : 0x406080u; });
    const QRegion region = QRegion(0, 0, 96, 64) + QRegion(128, 128, 128, 128);
    struct Case {
        int mode;
        std::vector<int> types;
    } cases[] = {
        {0, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {1, {1, 1}},
        {2, {2, 2}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EDSHybridCodec codec;
        codec.setMultiThreaded(false);
        codec.setModeAndBlockSize(c.mode, 32);
        const QByteArray out = codeFrame(codec, frame, region);
        const auto rs = records(out);
        std::vector<int> types;
        QRegion covered;
        for (const Record& r : rs) {
            types.push_back(r.type);
            EXPECT_FALSE(covered.intersects(r.rect())) << "blocks of one frame overlap";
            covered += r.rect();
        }
        EXPECT_EQ(types, c.types);
        if (c.mode <= 2) {
            EXPECT_EQ(covered, region);
        }
        EXPECT_EQ(codec.rleArea() + codec.jpegArea() + codec.pngArea(), c.mode <= 2 ? 96u * 64 + 128u * 128 : 0u);
    }
}

TEST(HybridCodec, MultiThreadedSendsTheFirstRectangleAsTwoHalvesLast)
{
    Frame frame(320, 240);
    frame.paint([](int x, int y) { return x < 160 && y < 96 ? 0x204060u : noise(x, y); });
    const QRegion region(0, 0, 320, 240);
    auto code = [&](bool multi, EDSHybridCodec& codec) {
        codec.setMultiThreaded(multi);
        codec.setModeAndBlockSize(0, 32);
        return codeFrame(codec, frame, region);
    };
    EDSHybridCodec single, multi;
    const QByteArray one = code(false, single);
    const QByteArray two = code(true, multi);
    ASSERT_TRUE(multi.isMultiThreaded());
    const auto a = records(one), b = records(two);
    const auto jpegA = rectsOf(a, 1), jpegB = rectsOf(b, 1);
    ASSERT_GE(jpegA.size(), 2u);
    ASSERT_EQ(jpegB.size(), jpegA.size() + 1);
    EXPECT_EQ(rectsOf(a, 0), rectsOf(b, 0));
    // Same rectangles after the first; the first comes last, cut in two.
    EXPECT_TRUE(std::equal(jpegA.begin() + 1, jpegA.end(), jpegB.begin()));
    EXPECT_EQ(QRegion(jpegB[jpegB.size() - 2]) + jpegB.back(), QRegion(jpegA.front()));
    EXPECT_EQ(single.jpegArea(), multi.jpegArea());

    // Each decodes to one canvas, single- and multi-threaded.
    for (const QByteArray& frameBytes : {one, two}) {
        QImage reference;
        for (bool multiDecode : {false, true}) {
            EDSHybridCodec decoder;
            decoder.setMultiThreaded(multiDecode);
            EDSFrameUpdateImage picture;
            decoder.decode(&frameBytes, &picture, nullptr, QRegion());
            const QImage canvas = picture.toQImage().copy();
            if (reference.isNull())
                reference = canvas;
            EXPECT_TRUE(canvas == reference);
        }
    }

    // The split itself: 5 x 3 into 2 + 3 columns; 1 x 1 into an invalid top half and the pixel.
    struct Case {
        QRect area;
        std::vector<QRect> blocks;
    } cases[] = {
        {QRect(7, 9, 5, 3), {QRect(7, 9, 2, 3), QRect(9, 9, 3, 3)}},
        {QRect(7, 9, 1, 1), {QRect(7, 9, 1, 1)}},
        {QRect(0, 0, 3, 6), {QRect(0, 0, 3, 3), QRect(0, 3, 3, 3)}},
    };
    for (const Case& c : cases) {
        EDSHybridCodec codec;
        codec.setMultiThreaded(true);
        codec.setModeAndBlockSize(1, 128);
        EXPECT_EQ(rectsOf(records(codeFrame(codec, frame, QRegion(c.area))), 1), c.blocks);
    }
}

TEST(HybridCodec, RefinesAreasLeftAloneAtImageQuality)
{
    Debug::install();
    Frame frame(640, 400);
    frame.paint(noise);
    ManualClock clock;
    EDSHybridCodec codec(clock.fn());
    codec.setMultiThreaded(false);
    codec.setModeAndBlockSize(0, 96);
    EXPECT_FALSE(codec.refine(100, frame.p)); // nothing pending

    // 600 x 350 coded at the video quality: pending in tiles of at most 300 x 300, row by row.
    const QRect area(20, 30, 600, 350);
    codeFrame(codec, frame, QRegion(area));
    const QVector<QRegion> pending = codec.pendingRegions();
    ASSERT_EQ(pending.size(), 4);
    EXPECT_EQ(pending[0], QRegion(20, 30, 300, 300));
    EXPECT_EQ(pending[1], QRegion(320, 30, 300, 300));
    EXPECT_EQ(pending[2], QRegion(20, 330, 300, 50));
    EXPECT_EQ(pending[3], QRegion(320, 330, 300, 50));

    clock.now += 499;
    EXPECT_EQ(codeFrame(codec, frame, QRegion()).size(), 8); // too young: nothing written
    EXPECT_EQ(codec.pendingRegions().size(), 4);

    // Old enough: each block costs 6 ms on this clock; a budget of 10 ms refines two entries,
    // oldest first, at quality 75.
    clock.now += 1;
    int lastSize = 0;
    EDSHybridCodec* measured = nullptr;
    EDSHybridCodec::Clock costly = [&] {
        if (measured->outputBuffer()->size() != lastSize) {
            lastSize = measured->outputBuffer()->size();
            clock.now += 6;
        }
        return clock.now;
    };
    EDSHybridCodec timed(costly);
    measured = &timed;
    timed.setMultiThreaded(false);
    timed.setModeAndBlockSize(0, 96);
    QByteArray first;
    timed.setOutputBuffer(&first);
    timed.beginFrame(nullptr, 640, 400);
    lastSize = first.size();
    timed.encodeRegion(0, frame.p, QRegion(area));
    clock.now += 600;
    Debug::take();
    QByteArray refined;
    timed.setOutputBuffer(&refined);
    timed.beginFrame(nullptr, 640, 400);
    lastSize = refined.size();
    EXPECT_TRUE(timed.refine(10, frame.p));
    timed.endFrame();
    const auto rs = records(refined);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].rect(), QRect(20, 30, 300, 300));
    EXPECT_EQ(rs[1].rect(), QRect(320, 30, 300, 300));
    QByteArray expected;
    EDSHybridCodec::writeJpegBlock(frame.p, QRect(20, 30, 300, 300), 75, &expected);
    EXPECT_EQ(refined.mid(8, expected.size()), expected);
    EXPECT_EQ(timed.pendingRegions().size(), 2);
    EXPECT_EQ(timed.jpegArea(), 2u * 300 * 300);
    const auto debug = Debug::take();
    ASSERT_FALSE(debug.empty());
    EXPECT_EQ(debug.back(), "Stopping updating quality due to time: 12 vs 10.");
    timed.setOutputBuffer(nullptr);

    // The first codec's entries are refined after the frame's own blocks, all four within a
    // generous budget on the unmoving clock.
    Frame changed(640, 400);
    changed.paint(noise);
    const auto later = records(codeFrame(codec, changed, QRegion(0, 0, 10, 10), 1000));
    ASSERT_EQ(later.size(), 5u);
    EXPECT_EQ(later[0].rect(), QRect(0, 0, 10, 10));
    EXPECT_EQ(later[1].rect(), QRect(20, 30, 300, 300));
    EXPECT_EQ(later[4].rect(), QRect(320, 330, 300, 50));
    EXPECT_EQ(later[0].type, 0); // 100 pixels: few enough colours for run-length
    EXPECT_TRUE(codec.pendingRegions().isEmpty());
}

TEST(HybridCodec, RecodingAnAreaChangesItsRefinement)
{
    Frame noisy(200, 200), flat(200, 200);
    noisy.paint(noise);
    flat.paint([](int, int) { return 0x102030u; });
    const QRegion area(0, 0, 200, 200);
    struct Case {
        const char* name;
        const Frame* second;
        qint64 refineAt;
        bool refines;
    } cases[] = {
        {"coded as run-length meanwhile", &flat, 600, false},
        {"coded as JPEG again waits anew", &noisy, 600, false},
        {"and comes 500 ms after that", &noisy, 801, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        EDSHybridCodec codec(clock.fn());
        codec.setMultiThreaded(false);
        codec.setModeAndBlockSize(0, 96);
        codeFrame(codec, noisy, area);
        clock.now += 300;
        codeFrame(codec, *c.second, area);
        clock.now = 1000 + c.refineAt;
        const auto rs = records(codeFrame(codec, noisy, QRegion()));
        EXPECT_EQ(!rs.empty(), c.refines);
    }
}

TEST(HybridCodec, SwitchesBetweenHybridAndJpegModes)
{
    Debug::install();
    Frame noisy(128, 128), flat(128, 128);
    noisy.paint(noise);
    flat.paint([](int, int) { return 0x00FF00u; });
    ManualClock clock;
    EDSHybridCodec codec(clock.fn());
    codec.setMultiThreaded(false);
    codec.setModeAndBlockSize(0, 64);
    const QRegion all(0, 0, 128, 128);

    // Small JPEG areas keep hybrid mode; a frame without coded pixels adds no sample.
    for (int i = 0; i < 15; ++i)
        codeFrame(codec, noisy, QRegion(0, 0, 64, 64));
    codeFrame(codec, noisy, QRegion());
    EXPECT_EQ(codec.mode(), 0);

    EDSHybridCodec fresh(clock.fn());
    fresh.setMultiThreaded(false);
    fresh.setModeAndBlockSize(0, 64);
    for (int i = 1; i <= 11; ++i) {
        codeFrame(fresh, noisy, all);
        EXPECT_EQ(fresh.mode(), i == 11 ? 1 : 0) << "frame " << i;
    }
    EXPECT_EQ(fresh.phase(), 1);
    std::vector<std::string> logged = Debug::take();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Video encoding switches to JPEG mode."), logged.end());

    // JPEG mode: the first probe (hybrid coding) after more than 3000 ms.
    clock.now += 3000;
    codeFrame(fresh, noisy, all);
    EXPECT_EQ(fresh.mode(), 1);
    clock.now += 1;
    codeFrame(fresh, noisy, all);
    EXPECT_EQ(fresh.mode(), 0); // the next frame probes
    codeFrame(fresh, noisy, QRegion());
    EXPECT_EQ(fresh.mode(), 0); // a probe without coded pixels probes again

    // Probes of flat frames (all run-length): back to hybrid only after the sixth.
    for (int probe = 1; probe <= 6; ++probe) {
        ASSERT_EQ(fresh.mode(), 0);
        const auto rs = records(codeFrame(fresh, flat, all));
        EXPECT_EQ(rectsOf(rs, 1).size(), 0u);
        if (probe < 6) {
            EXPECT_EQ(fresh.mode(), 1) << probe;
            EXPECT_EQ(fresh.phase(), 1);
            clock.now += 3001;
            codeFrame(fresh, flat, QRegion()); // frame end in JPEG mode after 3 s: probe next
        }
    }
    EXPECT_EQ(fresh.phase(), 0);
    EXPECT_EQ(fresh.mode(), 0);
    logged = Debug::take();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Video encoding switches to hybrid mode."), logged.end());
}

TEST(HybridCodec, CompressesWholeFrames)
{
    EDSHybridCodec codec;
    codec.setCompressionEnabled(true);
    codec.setTimestamp(0x11223344);
    Frame frame(64, 48);
    frame.paint(noise);
    const QByteArray empty = codeFrame(codec, frame, QRegion());
    EXPECT_EQ(empty.left(4).toHex(), QByteArray("00000008"));
    EXPECT_EQ(qUncompress(empty).toHex(), QByteArray("112233440040" "0030"));

    // A compressed frame decodes with the compression agreed, and only then.
    const QByteArray full = codeFrame(codec, frame, QRegion(0, 0, 64, 48));
    EDSHybridCodec decoder;
    decoder.setCompressionEnabled(true);
    EDSFrameUpdateImage picture;
    decoder.decode(&full, &picture, nullptr, QRegion());
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(decoder.timestamp(), 0x11223344u);
}

TEST(HybridCodec, WriterFailureStillWritesTheRecord)
{
    // JPEG cannot hold pictures wider than 65500 pixels.
    Frame wide(65501, 1);
    wide.paint([](int x, int) { return uint32_t(x); });
    QByteArray out;
    testing::internal::CaptureStdout();
    EDSHybridCodec::writeJpegBlock(wide.p, QRect(0, 0, 65501, 1), 50, &out);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not convert image to jpeg\n");
    EXPECT_EQ(out.toHex(), QByteArray("01" "00000000" "0000" "0000"));

    // Nothing for an invalid rectangle, one leaving the picture, or no picture.
    QByteArray none;
    EDSHybridCodec::writeJpegBlock(wide.p, QRect(5, 0, 0, 1), 50, &none);
    EDSHybridCodec::writeJpegBlock(wide.p, QRect(65500, 0, 2, 1), 50, &none);
    EDSHybridCodec::writePngBlock(nullptr, QRect(0, 0, 1, 1), &none);
    EXPECT_TRUE(none.isEmpty());
}
