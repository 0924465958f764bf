/*
 * Checks how EDSFrameUpdateImage lays out, reuses and releases its planes, then the serial numbers
 * of EDSFrameUpdate and the JPEG writer. Warnings are caught by a handler that is handed over to
 * the global logger, so its lines live in static storage, where the test can still reach them.
 */
#include "codecs/EDSFrameUpdate.h"
#include "codecs/EDSFrameUpdateImage.h"

#include <lol/lol.h>

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <mutex>

namespace {
// The picture's own warnings. The handler stays for the whole program, where the codec's pooled
// threads log too: it keeps its lines under a lock.
struct Lines : lol::LogHandler {
    static std::mutex& mutex()
    {
        // Never deleted, like the store below, so a pooled thread that logs during program exit
        // still finds both alive.
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<std::string>& store()
    {
        static auto* v = new std::vector<std::string>;
        return *v;
    }
    static std::vector<std::string> all()
    {
        // The copy is made under the lock, so the caller can look through it while other threads
        // go on logging.
        std::lock_guard<std::mutex> lock(mutex());
        return store();
    }
    static void clear()
    {
        std::lock_guard<std::mutex> lock(mutex());
        store().clear();
    }
    void write(int, const std::string& m, const lol::TimePoint&) override
    {
        // Messages from elsewhere are dropped, or they would upset the test's count of exactly one
        // line.
        if (m.find("[EDSFrameUpdateImage") == std::string::npos)
            return;
        std::lock_guard<std::mutex> lock(mutex());
        store().push_back(m);
    }
};
} // namespace

TEST(FrameUpdateImage, FromQImageKindsAndReuse)
{
    QImage rgb32(100, 50, QImage::Format_RGB32);
    rgb32.fill(qRgb(1, 2, 3));
    EDSFrameUpdateImage image;
    image.mpFromQImage(rgb32);
    EXPECT_EQ(image.kind, 1);
    EXPECT_EQ(image.planeCount, 1u);
    // 100 pixels * 4 bytes = 400 per row, times 50 rows.
    EXPECT_EQ(image.planeBytes[0], 20000u);
    EXPECT_EQ(image.pitches[0], 400);
    EXPECT_EQ(image.visibleWidth, 100);
    EXPECT_EQ(image.visibleHeight, 50);
    uint8_t* plane = image.planes[0];
    EXPECT_EQ(plane[3], 0xFF); // converted to ARGB32: opaque
    QImage other(100, 50, QImage::Format_RGB32);
    other.fill(qRgb(9, 9, 9));
    image.mpFromQImage(other);
    EXPECT_EQ(image.planes[0], plane); // same size and kind: no new memory
    EXPECT_EQ(image.toQImage().pixel(5, 5), qRgb(9, 9, 9));

    QImage rgb888(5, 3, QImage::Format_RGB888);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            rgb888.setPixel(x, y, qRgb(x, y, 7));
    image.mpFromQImage(rgb888);
    EXPECT_EQ(image.kind, 2);
    // Rows are packed here: 5 * 3 = 15 bytes, while QImage pads its own rows to 16. The checks on
    // row 2 would fail if the padding were copied along.
    EXPECT_EQ(image.pitches[0], 15);
    EXPECT_EQ(image.planes[0][15 * 2 + 3 * 4], 4); // row 2, pixel 4: red = 4
    EXPECT_EQ(image.planes[0][15 * 2 + 3 * 4 + 1], 2);
    EXPECT_TRUE(image.toQImage().isNull());

    // The test can run again in the same process (--gtest_repeat), and a second handler would
    // store each warning twice.
    static bool installed = false;
    if (!installed) {
        lol::addGlobalHandler(std::make_unique<Lines>());
        installed = true;
    }
    Lines::clear();
    image.mpFromQImage(QImage(4, 4, QImage::Format_Indexed8));
    // An unsupported format leaves an empty image, not the 5 x 3 picture from before. The 3 in the
    // message is the value of Format_Indexed8.
    EXPECT_EQ(image.kind, 0);
    EXPECT_EQ(image.planeCount, 0u);
    const auto lines = Lines::all();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[EDSFrameUpdateImage::mpFromQImage] Image format (3) not supported.");
}

TEST(FrameUpdateImage, PlanarPlanesHoldTheirPitch)
{
    EDSFrameUpdateImage image;
    // Odd sizes are rounded down, 101 x 51 to 100 x 50, so the two smaller planes are exactly
    // half: 50 x 25. The pitches are rounded up, which gives 128 * 50 + 2 * 64 * 25 = 9600 bytes.
    image.allocate(101, 51, 3);
    EXPECT_EQ(image.planeCount, 3u);
    EXPECT_EQ(image.planeWidths[0], 100);
    EXPECT_EQ(image.planeHeights[0], 50);
    EXPECT_EQ(image.pitches[0], 128);
    EXPECT_EQ(image.planeWidths[1], 50);
    EXPECT_EQ(image.planeHeights[2], 25);
    EXPECT_EQ(image.pitches[1], 64);
    EXPECT_EQ(image.totalBytes, 9600u);
    // Every row at the recorded pitch fits (ASan checks the writes).
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < image.planeHeights[p]; ++y)
            std::fill_n(image.planes[p] + y * image.pitches[p], image.pitches[p], uint8_t(7));
    image.zeroPlanes();
    // The last byte of the last plane was 7, so this shows that zeroing reaches the padding and
    // the end.
    EXPECT_EQ(image.planes[2][image.planeBytes[2] - 1], 0);

    std::unique_ptr<EDSFrameUpdateImage> copy(image.clone());
    EXPECT_EQ(copy->totalBytes, 9600u);
    // A clone has memory of its own, so both images can be destroyed separately.
    EXPECT_NE(copy->planes[0], image.planes[0]);
    EXPECT_EQ(copy->visibleWidth, 0);

    // On the stack, so an attempt to free it would bring the test down.
    uint8_t outside[16] = {};
    image.wrapPlane(1, 2, 2, outside);
    EXPECT_FALSE(image.ownsPlanes);
    image.clear(); // must not free memory it does not own
    image.describe(5, 42, 10, 10, 8, 8, 1, 1);
    EXPECT_TRUE(image.hasExternalHandle);
    EXPECT_EQ(image.externalHandle, 42u);
}

TEST(FrameUpdate, SerialsAndJpeg)
{
    EDSFrameUpdate a;
    EDSFrameUpdate b;
    // Holds only while nothing else in the process creates an update between these two.
    EXPECT_EQ(b.serial(), a.serial() + 1);
    EXPECT_EQ(a.image()->kind, 0);

    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(saveJpeg(picture, &buffer, 80));
    buffer.close();
    // Opening again puts the read position back at the start of the written data.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // JPEG is lossy, so only the size is compared; a failed read would give a null image and a
    // different size.
    EXPECT_EQ(reader.read().size(), QSize(32, 16));
}
