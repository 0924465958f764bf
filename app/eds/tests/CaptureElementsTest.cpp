// The capture sources and the processing and encoding elements, each on its own.
#include "eds/EDSCapturingElement.h"
#include "eds/EDSProcessingElements.h"
#include "eds/EDSTolviCapturingElement.h"

#include "codecs/EDSH264Codec.h"
#include "codecs/EDSHybridCodec.h"
#include "codecs/X264Library.h"
#include "codecs/EDSTimestampProvider.h"
#include "content_source/grabkit/CGrabKit.h"
#include "content_source/grabkit/DisplayState.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"
#include "eds/EDSLocalCommunication.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/LogCapture.h"
#include "testsupport/WaitUntil.h"

#include <screen/FakeScreen.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>

namespace {

using testsupport::LogCapture;

// An item with frame and work image, held by an unnamed (pool) reference until the test ends.
struct Item {
    // Created with the struct and held through the reference taken in the constructor. The element
    // under test adds and drops its own references on top of that.
    EDSScreenGrabberData* data = new EDSScreenGrabberData(1, nullptr);
    // A width of 0 leaves the frame image without a size, as the capture tests need: there the
    // source gives it its dimensions.
    Item(int w, int h)
    {
        data->mpRef(QString());
        auto* frame = new EDSScreenGrabberImage(1);
        auto* work = new EDSScreenGrabberImage(2);
        data->mpSetImage(frame);
        data->mpSetWorkImage(work);
        if (w > 0)
            frame->mpSetProperties(w, h, QImage::Format_RGB32);
    }
    // Gives up just this test's reference. If an element still holds the item, it lives on until
    // that element lets go.
    ~Item() { data->mpUnRef(QString()); }
    // Asks the item each time, because elements may exchange the frame and work images or drop
    // them. A pointer kept from before a call may therefore be the other buffer, and the result
    // can be null.
    EDSScreenGrabberImage* frame() const { return data->image(); }
    // Treats a row as 32-bit pixels, which fits the RGB32 format set above. The coordinates are
    // not checked.
    uint32_t& at(int x, int y) const { return reinterpret_cast<uint32_t*>(frame()->scanLine(y))[x]; }
    // Takes a plain function pointer, so a lambda passed here cannot capture anything.
    void fill(uint32_t (*pixel)(int, int)) const
    {
        for (int y = 0; y < frame()->height(); ++y)
            for (int x = 0; x < frame()->width(); ++x)
                at(x, y) = pixel(x, y);
    }
};

// A picture whose colours change with both coordinates, so shifted or swapped rows and columns are
// noticed. For x = 40, y = 2: red is 280 & 0xFF = 24, green 6, blue 42, giving 0xFF18062A.
uint32_t pattern(int x, int y)
{
    return 0xFF000000u | (uint32_t(x * 7) & 0xFF) << 16 | (uint32_t(y * 3) & 0xFF) << 8 | uint32_t((x + y) & 0xFF);
}

// The end of a chain. It keeps the last picture and the timestamps, and raises count last, so a
// test that polls the counter finds the picture in place.
class Sink : public EDSScreenGrabberElement {
public:
    Sink() : EDSScreenGrabberElement(QStringLiteral("Sink")) {}
    void mpProcessData(EDSScreenGrabberDataBase* data) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto* item = static_cast<EDSScreenGrabberData*>(data);
        // An item may come without an image. The picture is copied deeply because the item and its
        // buffers can be reused as soon as this call returns.
        if (item->image())
            last = item->image()->toQImage().copy();
        timestamps.push_back(item->mvTimestamp);
        ++count;
    }
    std::mutex mutex;
    QImage last;
    std::vector<uint32_t> timestamps;
    std::atomic<int> count{0};
};

// Hands out 100, 110, 120 and so on. The values are predictable, and the counter is atomic because
// the capture thread may be the one asking.
class CountingClock : public EDSTimestampProvider {
public:
    uint32_t getTimestamp() override { return next.fetch_add(10); }
    std::atomic<uint32_t> next{100};
};

// The engine's frame of 4 x 2 pixels, top row first, in one block.
grabkit::CFrameBufferBase::IMAGE_BLOCK smallFrame(const uint32_t (&pixels)[8])
{
    // The block points into the caller's array without copying it, so the array must live as long
    // as the block is used. Block 1 of 1 marks a complete frame.
    grabkit::CFrameBufferBase::IMAGE_BLOCK block;
    block.pBits = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(pixels));
    block.frameWidth = 4;
    block.frameHeight = 2;
    block.blockIndex = 1;
    block.blockCount = 1;
    return block;
}

std::shared_ptr<const X264Library> system264()
{
    // Loaded on the first call and then shared. The result is null if the library is absent, and a
    // caller has to test for that.
    static std::shared_ptr<const X264Library> lib = X264Library::load("libx264.so.164");
    return lib;
}

} // namespace

// A scaling request counts if both target sizes are non-negative and differ from the frame. (-1,
// 16) is half a request and leaves the picture alone, as does a target equal to the current size.
TEST(ScalingElement, ScalesOnlyToADifferentNonNegativeTarget)
{
    EDSScalingElement scaling;
    struct Case {
        int tw, th;
        QSize result;
    } cases[] = {{-1, -1, QSize(64, 32)}, {64, 32, QSize(64, 32)}, {-1, 16, QSize(64, 32)}, {32, 16, QSize(32, 16)}};
    for (const Case& c : cases) {
        Item item(64, 32);
        item.fill([](int, int) { return 0xFF204060u; });
        EDSScreenGrabberImage* before = item.frame();
        item.data->mvTargetWidth = c.tw;
        item.data->mvTargetHeight = c.th;
        // A small region is set beforehand to show that scaling replaces it: its coordinates
        // belong to the old size.
        item.data->mvChangedRegionValid = true;
        item.data->mvChangedRegion = QRegion(1, 1, 2, 2);
        scaling.mpProcessData(item.data);
        EXPECT_EQ(item.frame()->size(), c.result) << c.tw << "x" << c.th;
        if (c.result == QSize(32, 16)) {
            EXPECT_NE(item.frame(), before); // the buffers were exchanged, not copied back
            EXPECT_EQ(item.data->workImage(), before);
            // A picture of one colour stays that colour under any reasonable filter, so the check
            // does not depend on the scaling method. The mask leaves out alpha.
            EXPECT_EQ(item.at(10, 10) & 0xFFFFFFu, 0x204060u);
            // After scaling, the whole new area counts as changed, since no pixel can be matched
            // with the previous frame's.
            EXPECT_EQ(item.data->mvChangedRegion, QRegion(0, 0, 32, 16));
        } else {
            EXPECT_EQ(item.frame(), before);
        }
    }
}

TEST(PaddingElement, AddsBlackColumnsThatTheH264ElementAccepts)
{
    // 1366 is not a multiple of 16, but 1366 + 10 = 1376 = 86 * 16 is. The padding thus makes the
    // width acceptable to the encoder used below.
    Item item(1366, 768);
    item.fill(pattern);
    item.data->mvRightPadding = 10;
    EDSPaddingElement padding;
    padding.mpProcessData(item.data);
    ASSERT_EQ(item.frame()->size(), QSize(1376, 768));
    // The results are gathered in two flags, because one expectation per pixel would mean over a
    // million of them and as many failure messages.
    bool same = true, black = true;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1366; ++x)
            same = same && (item.at(x, y) == pattern(x, y));
        for (int x = 1366; x < 1376; ++x)
            black = black && (item.at(x, y) & 0xFFFFFFu) == 0;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(black);

    // The padding checks above have already run at this point, so a machine without the library
    // skips just the encoding part.
    if (!system264())
        GTEST_SKIP() << "libx264.so.164 is not installed";
    EDSH264Codec codec(system264());
    EDSH264EncodingElement encoding;
    encoding.mpSetCodec(&codec);
    item.data->mvTimestamp = 1234;
    // The log is shared between tests, so it is emptied before messages are counted.
    LogCapture::instance().clear();
    encoding.mpProcessData(item.data);
    // The header takes 4 + 2 + 2 + 8 = 16 bytes, so anything longer has a payload. It must hold
    // before the fields are read.
    ASSERT_GT(item.data->mvEncodedOutput.size(), 16);
    QDataStream in(item.data->mvEncodedOutput);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 timestamp = 0;
    quint16 width = 0, height = 0;
    qint64 length = 0;
    in >> timestamp >> width >> height >> length;
    EXPECT_EQ(timestamp, 1234u);
    EXPECT_EQ(width, 1376);
    EXPECT_EQ(height, 768);
    // The length field counts the encoded bytes after the header, not the header itself.
    EXPECT_EQ(length, item.data->mvEncodedOutput.size() - 16);
    EXPECT_EQ(LogCapture::instance().count("Width not a multiple of 16"), 0);

    // The same picture without padding: 1366 leaves a remainder of 6. The element must refuse it
    // with one log message and an empty output instead of handing it to the codec.
    Item unpadded(1366, 768);
    unpadded.fill(pattern);
    encoding.mpProcessData(unpadded.data);
    EXPECT_TRUE(unpadded.data->mvEncodedOutput.isEmpty());
    EXPECT_EQ(LogCapture::instance().count("[EDSH264EncodingElement::mpProcessData] Width not a multiple of 16 or "
                                           "height not a multiple of 2. Width: 1366, height: 768"),
              1);
}

// Follows one element over several frames, so the order of the calls matters: each frame is
// compared with the one processed before it.
TEST(FindDifferencesElement, FirstFrameWholeIdenticalFrameEmptyChangeFound)
{
    EDSFindDifferencesElement find;
    Item first(128, 64);
    first.fill(pattern);
    find.mpProcessData(first.data);
    EXPECT_TRUE(first.data->mvChangedRegionValid);
    // With no earlier frame to compare with, the whole picture counts as changed.
    EXPECT_EQ(first.data->mvChangedRegion, QRegion(0, 0, 128, 64));
    // The element keeps the frame referenced until the next one replaces it.
    EXPECT_TRUE(first.frame()->owners().contains(QStringLiteral("EDSFindDifferencesElement")));

    Item second(128, 64);
    second.fill(pattern);
    find.mpProcessData(second.data);
    // The second item has its own buffer with equal pixels, so an empty region shows that contents
    // are compared, not addresses.
    EXPECT_TRUE(second.data->mvChangedRegion.isEmpty());
    // The reference has moved on to the second frame. If the first stayed referenced, its image
    // could not go back to its pool.
    EXPECT_FALSE(first.frame()->owners().contains(QStringLiteral("EDSFindDifferencesElement")));

    Item third(128, 64);
    third.fill(pattern);
    // One pixel differs. The checks below ask whether the region contains this point and leaves
    // out a distant one, so they do not fix how far the region is rounded up around it.
    third.at(100, 40) = 0xFFFFFFFFu;
    find.mpProcessData(third.data);
    EXPECT_TRUE(third.data->mvChangedRegion.contains(QPoint(100, 40)));
    EXPECT_FALSE(third.data->mvChangedRegion.contains(QPoint(5, 5)));

    // A region the source already filled is kept.
    Item given(128, 64);
    given.data->mvChangedRegionValid = true;
    given.data->mvChangedRegion = QRegion(1, 2, 3, 4);
    find.mpProcessData(given.data);
    EXPECT_EQ(given.data->mvChangedRegion, QRegion(1, 2, 3, 4));
}

// The test fills in no changed region itself, so this covers the element working from the picture
// alone.
TEST(EncodingElement, BlockCodecEncodesTheChangedRegion)
{
    EDSHybridCodec codec;
    EDSEncodingElement encoding;
    encoding.mpSetCodec(&codec);
    Item item(128, 64);
    item.fill(pattern);
    item.data->mvFrameInterval = 40;
    encoding.mpProcessData(item.data);
    EXPECT_FALSE(item.data->mvEncodedOutput.isEmpty());
    // Either sign is enough: a region marked as valid or one that is not empty. The exact area is
    // not fixed here.
    EXPECT_TRUE(item.data->mvChangedRegionValid || !item.data->mvChangedRegion.isEmpty());
}

TEST(EngineCaptureSource, BottomUpRowsSwappedAndMismatchDropped)
{
    // The engine is shared static state. It is released first and its factory then returns null,
    // so no real capture runs and the test itself plays the engine by calling mpProcessFrame.
    EDSTolviCapturingElement::releaseCaptureEngine();
    EDSTolviCapturingElement::setEngineFactory([] { return std::unique_ptr<grabkit::CGrabKit>(); });
    // Resets the save and restore counters, so the checks on them below count from this test's
    // start.
    grabkit::resetDisplayState();
    LogCapture::instance().clear();
    {
        // The area is given by inclusive corners: from 0,0 to 3,1 makes 3 + 1 = 4 columns and 1 +
        // 1 = 2 rows, the size of smallFrame.
        EDSTolviCapturingElement source(2, nullptr, 0, 0, 0, 3, 1, 0);
        EXPECT_GE(grabkit::displayStateRecord().compositionSaves, 1);
        EXPECT_EQ(grabkit::displayStateRecord().wantedEmulationOnly, 1u);
        Sink sink;
        source.mpSetNextElement(&sink);
        const uint32_t rows[8] = {1, 2, 3, 4, 5, 6, 7, 8}; // bottom row first in memory
        grabkit::CFrameBufferBase::IMAGE_BLOCK block = smallFrame(rows);
        block.bottomUp = 1;

        Item item(0, 0);
        // The item waits in the source until the engine brings a picture, hence the pending count
        // of 1.
        source.mpPushData(item.data);
        EXPECT_EQ(source.mfGetPendingCount(), 1);
        // Delivers on the calling thread, so the sink can be checked straight after it. The second
        // argument becomes the item's timestamp.
        EXPECT_EQ(source.mpProcessFrame(&block, 77), 0);
        ASSERT_EQ(sink.count.load(), 1);
        const QImage got = sink.last;
        ASSERT_EQ(got.size(), QSize(4, 2));
        // The rows are turned over: memory row 1 begins with 5 and becomes the top row, while
        // memory row 0 ends with 4 and becomes the bottom one.
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(got.constScanLine(0))[0], 5u);
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(got.constScanLine(1))[3], 4u);
        EXPECT_EQ(sink.timestamps[0], 77u);
        // Logged when the direction changes, not for each frame; the later top-down frame logs the
        // change back in the same way.
        EXPECT_EQ(LogCapture::instance().count("Frame is reversed."), 1);

        // A top-down frame: copied as it is; a block that is not the series' last is not a frame.
        block.bottomUp = 0;
        source.mpPushData(item.data);
        block.blockIndex = 1;
        block.blockCount = 2;
        // Block 1 of 2 returns 0 like a success, but the item stays pending. The sink's count
        // shows the difference.
        EXPECT_EQ(source.mpProcessFrame(&block, 78), 0);
        EXPECT_EQ(sink.count.load(), 1);
        block.blockIndex = 2;
        // The last block of the series completes the frame, and the item pushed earlier is used
        // now.
        EXPECT_EQ(source.mpProcessFrame(&block, 79), 0);
        ASSERT_EQ(sink.count.load(), 2);
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(sink.last.constScanLine(0))[0], 1u);
        EXPECT_EQ(LogCapture::instance().count("Frame is no longer reversed."), 1);

        // The item's reference of the element is gone again.
        EXPECT_FALSE(item.data->owners().contains(QStringLiteral("EDSTolviCapturingElement")));
    }
    {
        EDSTolviCapturingElement source(3, nullptr, 0, 0, 0, 1919, 1199, 0);
        // The buffer has 1080 rows while the source expects 1200. The sizes must be compared
        // before copying, or the copy would read past the end.
        std::vector<uint32_t> pixels(1920u * 1080u, 0xFF00FF00u);
        grabkit::CFrameBufferBase::IMAGE_BLOCK block;
        block.pBits = reinterpret_cast<uint8_t*>(pixels.data());
        block.frameWidth = 1920;
        block.frameHeight = 1080;
        block.blockIndex = 1;
        block.blockCount = 1;
        Sink sink;
        source.mpSetNextElement(&sink);
        Item item(0, 0);
        source.mpPushData(item.data);
        EXPECT_EQ(source.mpProcessFrame(&block, 1), -1);
        EXPECT_EQ(sink.count.load(), 0);
        EXPECT_EQ(item.data->image(), nullptr); // the item lost its images and goes back to its pool
        EXPECT_EQ(LogCapture::instance().count("Mismatch in framebuffer size! -> Expected: 1920x1200 Actual: 1920x1080"),
                  1);

        // Stopping wakes nobody up twice and releases what is pending, once.
        Item pending(0, 0);
        source.mpPushData(pending.data);
        // Stopping empties the pending list and drops the element's reference, which leaves the
        // item with no named owner.
        source.mpStopCapture();
        EXPECT_EQ(source.mpProcessFrame(&block, 2), 0); // returns without waiting, using nothing
        EXPECT_EQ(source.mfGetPendingCount(), 0);
        EXPECT_TRUE(pending.data->owners().isEmpty());
    }
    // Both sources are destroyed by now, and the restores have to keep pace with them, or the
    // display would stay in its changed state.
    EXPECT_GE(grabkit::displayStateRecord().compositionRestores, 2);
    // The factory is static, so it is cleared here to keep this test's null engine out of later
    // tests.
    EDSTolviCapturingElement::setEngineFactory({});
}

// The engine grabs a picture and waits in its callback until an item is asked for: a pause and a
// resume meanwhile (the grab may have shown what the person then paused to change), or a grab
// while paused, never reach the stream; the item asked for gets the next picture. Without a pause
// the waiting picture is the item's.
TEST(EngineCaptureSource, APictureGrabbedBeforeAPauseOrWhilePausedIsNeverDelivered)
{
    EDSTolviCapturingElement::releaseCaptureEngine();
    EDSTolviCapturingElement::setEngineFactory([] { return std::unique_ptr<grabkit::CGrabKit>(); });
    {
        EDSTolviCapturingElement source(2, nullptr, 0, 0, 0, 3, 1, 0);
        Sink sink;
        source.mpSetNextElement(&sink);
        const uint32_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        const grabkit::CFrameBufferBase::IMAGE_BLOCK block = smallFrame(pixels);
        Item item(0, 0);
        // The engine's callback on a thread of its own, waiting for an item; `between` runs then.
        const auto waitingFrame = [&](uint32_t stamp, const std::function<void()>& between) {
            // mpProcessFrame blocks while no item is pending, so it needs a thread of its own;
            // otherwise the push below would not be reached.
            auto frame = std::async(std::launch::async, [&] { return source.mpProcessFrame(&block, stamp); });
            // Makes sure the picture is already waiting before `between` runs. Without this, a
            // pause could come before the grab and a different case would be tested. After a
            // failed wait the lambda still goes on to push, which lets the thread finish.
            EXPECT_TRUE(testsupport::waitUntil([&] { return source.mfWaitingFrames() == 1; }));
            between();
            source.mpPushData(item.data);
            // Waits for the callback to end, so the sink can be read afterwards without a lock.
            // The result is 0 for a dropped picture as well.
            EXPECT_EQ(frame.get(), 0);
        };

        waitingFrame(1, [] {});
        EXPECT_EQ(sink.timestamps, std::vector<uint32_t>{1});

        // The source is running again when the item arrives, so looking at the paused flag at that
        // moment would let picture 2 through. What counts is that a pause happened since the grab.
        waitingFrame(2, [&] {
            source.mpSetPaused(true);
            source.mpSetPaused(false);
        });
        EXPECT_EQ(sink.timestamps, std::vector<uint32_t>{1}) << "a picture grabbed before the pause was delivered";
        // Dropping a picture does not use up the item: it stays pending and gets picture 3 with no
        // new push.
        ASSERT_EQ(source.mfGetPendingCount(), 1);
        EXPECT_EQ(source.mpProcessFrame(&block, 3), 0);
        EXPECT_EQ(sink.timestamps, (std::vector<uint32_t>{1, 3}));

        source.mpSetPaused(true);
        source.mpPushData(item.data);
        // While paused, the call returns at once although an item is pending, and that item is
        // kept for after the resume.
        EXPECT_EQ(source.mpProcessFrame(&block, 4), 0);
        EXPECT_EQ(sink.timestamps, (std::vector<uint32_t>{1, 3})) << "a picture grabbed while paused was delivered";
        ASSERT_EQ(source.mfGetPendingCount(), 1);
        source.mpSetPaused(false);
        EXPECT_EQ(source.mpProcessFrame(&block, 5), 0);
        EXPECT_EQ(sink.timestamps, (std::vector<uint32_t>{1, 3, 5}));
        EXPECT_EQ(source.mfGetPendingCount(), 0);
    }
    EDSTolviCapturingElement::setEngineFactory({});
}

TEST(DesktopCaptureSource, FillsQueuedItemsOnItsThreadAndRestartsOnlyOnChange)
{
    auto state = std::make_shared<platform::screen::FakeScreenState>();
    // The picture is larger than the captured area, so a wrong offset would show in the pixel
    // checks.
    state->picture = QImage(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            state->picture.setPixel(x, y, pattern(x, y));
    edscommon::desktopinterface::Functions functions;
    // Builds a new desktop on each call, all showing the same shared picture. The state is
    // captured by value, so it lives as long as a desktop or the stored function needs it.
    functions.createDesktop = [state]() -> std::unique_ptr<edscommon::Desktop> {
        return std::make_unique<EDSDesktop>(std::make_unique<platform::screen::FakeScreen>(state));
    };
    edscommon::desktopinterface::setFunctions(functions);

    CountingClock clock;
    LogCapture::instance().clear();
    {
        EDSCapturingElement source(nullptr);
        source.mpSetMaximumCPULoad(1.0f);
        Sink sink;
        source.mpSetNextElement(&sink);
        // Returns whether the capture was started anew. Repeating equal values must return false,
        // because a restart would end a working thread for nothing.
        EXPECT_TRUE(source.mpSetCaptureArea(8, 4, 16, 8, false, 0));
        EXPECT_FALSE(source.mpSetCaptureArea(8, 4, 16, 8, false, 0));
        EXPECT_EQ(LogCapture::instance().count("Initializing 1 capturing threads."), 1);
        EXPECT_TRUE(source.mpSetCaptureArea(8, 4, 16, 8, false, 1)); // rotation alone restarts
        EXPECT_TRUE(source.mpSetCaptureArea(8, 4, 16, 8, true, 1));  // alpha-blending alone restarts
        // Three starts for four calls: the first, the rotation and the alpha-blending. The
        // repeated call adds none.
        EXPECT_EQ(LogCapture::instance().count("Initializing 1 capturing threads."), 3);

        Item item(0, 0);
        item.data->mvTimestampProvider = &clock;
        source.mpPushData(item.data);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sink.count.load() == 1; }));
        // The sink's data was written on the capture thread, so it is read under the lock.
        std::lock_guard<std::mutex> lock(sink.mutex);
        ASSERT_EQ(sink.last.size(), QSize(16, 8));
        // The area begins at 8,4, so its first pixel is the screen's 8,4 and its last, 15,7, is
        // the screen's 23,11.
        EXPECT_EQ(sink.last.pixel(0, 0), state->picture.pixel(8, 4));
        EXPECT_EQ(sink.last.pixel(15, 7), state->picture.pixel(23, 11));
        // The first value of the clock: the restarts above used up no timestamp.
        EXPECT_EQ(sink.timestamps[0], 100u);
        // The source drops its reference after the sink has returned, so the count may rise a
        // moment before. This is why the check waits.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !item.data->owners().contains("EDSCapturingElement"); }));
    }
    {
        // Queued items are released once when the element goes; a disabled one passes items on unfilled.
        LogCapture::instance().clear();
        std::atomic<int> deleted{0};
        struct Traced : EDSScreenGrabberData {
            explicit Traced(std::atomic<int>* d) : EDSScreenGrabberData(1, nullptr), deleted(d) {}
            ~Traced() override { ++*deleted; }
            std::atomic<int>* deleted;
        };
        {
            EDSCapturingElement gone(nullptr);
            // No capture area is set, so there is no thread to take the items and both stay queued
            // until the element is destroyed.
            gone.mpPushData(new Traced(&deleted)); // the queue's reference is the only one
            gone.mpPushData(new Traced(&deleted));
            EXPECT_EQ(gone.mfGetQueuedCount(), 2);
        }
        EXPECT_EQ(deleted.load(), 2);
        // A second release of the same reference would be logged, so a count of 0 rules out a
        // double release.
        EXPECT_EQ(LogCapture::instance().count("mpUnRef invalid usage"), 0);
        Sink sink;
        EDSCapturingElement disabled(nullptr);
        disabled.mpSetEnabled(false);
        disabled.mpSetNextElement(&sink);
        Item passing(0, 0);
        disabled.mpPushData(passing.data);
        // Checked without waiting: a disabled source hands the item on within mpPushData and does
        // not queue it.
        EXPECT_EQ(sink.count.load(), 1);
        EXPECT_EQ(disabled.mfGetQueuedCount(), 0);
    }
    // The desktop functions are global, so the fake ones are taken out again for the tests that
    // follow.
    edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
}

// The grabber's stop waits for every item of its pool: stopping the capture ends the thread (after
// the frame in progress) and gives back the queued items, however slow the chain after it is.
TEST(DesktopCaptureSource, StopEndsTheThreadAndGivesBackTheQueuedItems)
{
    auto state = std::make_shared<platform::screen::FakeScreenState>();
    state->picture = QImage(64, 48, QImage::Format_RGB32);
    state->picture.fill(0xFF336699u);
    edscommon::desktopinterface::Functions functions;
    functions.createDesktop = [state]() -> std::unique_ptr<edscommon::Desktop> {
        return std::make_unique<EDSDesktop>(std::make_unique<platform::screen::FakeScreen>(state));
    };
    edscommon::desktopinterface::setFunctions(functions);
    // Holds each delivered frame until opened: the next element still busy with the first frame.
    struct GatedSink : EDSScreenGrabberElement {
        GatedSink() : EDSScreenGrabberElement(QStringLiteral("GatedSink")) {}
        void mpProcessData(EDSScreenGrabberDataBase*) override
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Once opened, the gate stays open, so later frames pass straight through. The
            // condition is tested under the lock, so an opening that comes before the wait is not
            // missed.
            opened.wait(lock, [this] { return open; });
        }
        void letGo()
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
            opened.notify_all();
        }
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    {
        Item delivered(0, 0), queued1(0, 0), queued2(0, 0); // outlive the element and its thread
        GatedSink sink;
        EDSCapturingElement source(nullptr);
        source.mpSetMaximumCPULoad(1.0f);
        source.mpSetNextElement(&sink);
        ASSERT_TRUE(source.mpSetCaptureArea(0, 0, 16, 8, false, 0));
        for (const Item* item : {&delivered, &queued1, &queued2})
            source.mpPushData(item->data);
        // A queue of two means the capture thread has taken the first item, so the stop below
        // meets a frame in progress.
        ASSERT_TRUE(testsupport::waitUntil([&] { return source.mfGetQueuedCount() == 2; })); // the first is out
        // The start value -1 cannot come from the queue, so it would show that the stop did not
        // get as far as the reading.
        std::atomic<int> queuedAfterStop{-1};
        // The stop blocks until the thread ends, and the thread is held by the gate. Called here
        // directly, it would keep the test from opening the gate.
        auto stopping = std::async(std::launch::async, [&] {
            source.mpStopCapture();
            // Read right after the stop returns, so the queue must be empty by then and not some
            // time later.
            queuedAfterStop = source.mfGetQueuedCount();
        });
        // The stop cannot come back while the frame in progress is held (a stop that does has left the
        // thread running, with the queue still full): it is let go after a while.
        stopping.wait_for(std::chrono::milliseconds(500));
        sink.letGo();
        // Waits for the stop to return, so the checks below look at a finished state.
        stopping.get();
        EXPECT_EQ(queuedAfterStop.load(), 0);
        // The delivered item and the two that did not get their turn must all be free of the
        // element's reference, or a pool waiting for its items would wait for good.
        for (const Item* item : {&delivered, &queued1, &queued2})
            EXPECT_FALSE(item->data->owners().contains("EDSCapturingElement")) << item->data->owners().join(' ').toStdString();
    }
    edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
}

TEST(DesktopCaptureSource, TimestampJumpIsLoggedAndStillDelivered)
{
    EDSCapturingElement source(nullptr);
    Sink sink;
    Item item(0, 0);
    LogCapture::instance().clear();
    item.data->mvTimestamp = 50;
    // mpDeliverData gives back a reference under this name when it is done, so one is taken before
    // each call. Without it the release would have no match.
    item.data->mpRef("EDSCapturingElement");
    source.mpDeliverData(item.data); // no next element: the last timestamp stays 0
    source.mpSetNextElement(&sink);
    item.data->mvTimestamp = 500;
    item.data->mpRef("EDSCapturingElement");
    source.mpDeliverData(item.data);
    // Time runs backwards from 500 to 400, which counts as a jump. The step up to 500 does not,
    // since growing values are normal.
    item.data->mvTimestamp = 400;
    item.data->mpRef("EDSCapturingElement");
    source.mpDeliverData(item.data);
    EXPECT_EQ(sink.count.load(), 2);
    EXPECT_EQ(LogCapture::instance().count("Timestamp jump! From 500 to 400."), 1);
    // The shorter text matches any jump message, so this shows that the one above was the only
    // one.
    EXPECT_EQ(LogCapture::instance().count("Timestamp jump!"), 1);
}

TEST(AVSyncElement, PatternAndMessagesFollowTheClock)
{
    // The test program's end of the channel: a plain AF_UNIX listener reading the length-prefixed
    // UTF-8 messages and printing one a line.
    const QString path = EDSLocalCommunication(QStringLiteral("avsynctest")).serverPath();
    ASSERT_FALSE(path.isEmpty());
    // Removes a leftover socket file, since binding to an existing path fails, and says
    // "listening" once it can be reached. Received bytes are gathered until a whole message is
    // there, because a read may hold part of one or several. Each line is flushed, as output to a
    // pipe would otherwise be held back.
    const char* listener = R"(
import os, socket, struct, sys
path = sys.argv[1]
if os.path.exists(path):
    os.unlink(path)
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(1)
print("listening", flush=True)
server.settimeout(60)
conn, _ = server.accept()
conn.settimeout(60)
data = b""
while True:
    chunk = conn.recv(4096)
    if not chunk:
        break
    data += chunk
    while len(data) >= 2:
        (n,) = struct.unpack(">H", data[:2])
        if len(data) < 2 + n:
            break
        print(data[2:2 + n].decode("utf-8"), flush=True)
        data = data[2 + n:]
os.unlink(path)
)";
    QProcess program;
    // With -c, the path that follows the script becomes sys.argv[1].
    program.start("/usr/bin/python3", {"-c", listener, path});
    ASSERT_TRUE(program.waitForStarted());
    // The element is created after the listener has reported, so its first connection attempt
    // finds the socket.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        program.waitForReadyRead(10);
        return program.canReadLine();
    }));
    ASSERT_EQ(program.readLine().trimmed(), QByteArray("listening"));

    QStringList messages;
    int64_t now = 0;
    // The clock is the variable now. The pointer lets the test destroy the element, and with it
    // the channel, before the listener is waited for.
    auto element = std::make_unique<EDSAVSyncElement>([&now] { return now; });
    // Waits until at least count messages have come in since the start of the test, not since the
    // last call. It runs the event loop for the element's side and reads the listener's output for
    // the other.
    const auto pump = [&](int count) {
        return testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            program.waitForReadyRead(10);
            while (program.canReadLine()) { // whole lines only
                const QString line = QString::fromUtf8(program.readLine().trimmed());
                if (!line.isEmpty())
                    messages << line;
            }
            return messages.size() >= count;
        });
    };

    // mvAVSyncTest is not set on this item, so the element must leave both the picture and its own
    // state untouched.
    Item unmarked(1920, 1080);
    unmarked.fill([](int, int) { return 0xFF808080u; });
    element->mpProcessData(unmarked.data);
    EXPECT_EQ(element->mfGetPatternState(), 0);
    EXPECT_EQ(unmarked.at(1900, 10), 0xFF808080u);

    Item frame(1920, 1080);
    frame.fill([](int, int) { return 0xFF808080u; });
    frame.data->mvAVSyncTest = true;
    element->mpProcessData(frame.data);
    ASSERT_TRUE(pump(2));
    // The location reads x, y, width, height: a square of 200 in the top right corner, so x is
    // 1920 - 200 = 1720.
    EXPECT_EQ(messages, QStringList({"color:black", "location:1720:0:200:200"}));
    // Two opposite corners of the square are black, and the neighbours one pixel to the left and
    // one below keep the grey, which fixes the edges exactly.
    EXPECT_EQ(frame.at(1720, 0) & 0xFFFFFFu, 0u);
    EXPECT_EQ(frame.at(1919, 199) & 0xFFFFFFu, 0u);
    EXPECT_EQ(frame.at(1719, 0), 0xFF808080u);
    EXPECT_EQ(frame.at(1720, 200), 0xFF808080u);

    // The first marked frame came at 0, so this is one millisecond short of the 20000 at which the
    // square turns white. The two calls may yield one message between them, because the message
    // after it is checked below to be "playsound".
    now = 19999;
    element->mpProcessData(frame.data);
    now = 20000;
    element->mpProcessData(frame.data);
    ASSERT_TRUE(pump(3));
    EXPECT_EQ(messages.at(2), "color:white");
    EXPECT_EQ(frame.at(1800, 100) & 0xFFFFFFu, 0xFFFFFFu);
    // The white phase lasts 5000 ms, from 20000 to 25000. At its end the sound is asked for before
    // the colour goes back to black, and the order of the messages is checked.
    now = 25000;
    element->mpProcessData(frame.data);
    ASSERT_TRUE(pump(5));
    EXPECT_EQ(messages.mid(3), QStringList({"playsound", "color:black"}));
    EXPECT_EQ(frame.at(1800, 100) & 0xFFFFFFu, 0u);
    element.reset(); // closes the channel: the listener ends
    EXPECT_TRUE(program.waitForFinished(20000));
}
