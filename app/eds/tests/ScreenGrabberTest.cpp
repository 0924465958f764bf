// The screen grabber thread and its streaming loop over a scripted desktop: the chain on its
// threads, pausing, pools, the drain at stop, the preview and the overlay restarts.
#include "eds/EDSScreenGrabber.h"

#include "codecs/EDSH264Codec.h"
#include "codecs/EDSHybridCodec.h"
#include "codecs/X264Library.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/LogCapture.h"
#include "testsupport/WaitUntil.h"

#include <screen/FakeScreen.h>

#include <QCoreApplication>
#include <QDataStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::LogCapture;

// Feeds the grabber fixed settings and keeps what it hands back. The tests change the settings
// only before a start or after a stop, never while the thread runs.
class TestHost : public EDSGrabberHost {
public:
    int mfGetMaximumCPULoad() const override { return load; }
    int mfGetCapturingEngineType() const override { return 1; }
    int mfGetCodecType() const override { return codecType; }
    EDSCodec* mfGetCodec() const override { return codec.get(); }
    QRect mfGetCaptureRect(int* rotation) const override
    {
        if (rotation)
            *rotation = 0;
        return rect;
    }
    float mfGetCurrentFrameRate() const override { return rate; }

    void mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper aData) override
    {
        auto* data = static_cast<EDSScreenGrabberData*>(aData.data());
        // Data items are pooled and refilled. QByteArray shares its bytes until one side writes,
        // so the stored payload keeps its content afterwards.
        payloads.push_back(data->mvEncodedOutput);
    }
    void mpOnActualFrameRateInfoAvailable(float aRate) override { rates.push_back(aRate); }
    bool event(QEvent* e) override
    {
        if (e->type() == EDSPreviewCapturedEvent::kType) {
            auto* preview = static_cast<EDSPreviewCapturedEvent*>(e);
            // A preview without an image is stored as a null QImage and so still counts. copy()
            // gives the stored picture its own pixels, independent of the event's image.
            previews.push_back(preview->image() ? preview->image()->toQImage().copy() : QImage());
            return true;
        }
        // Other events must reach the base class, because Qt delivers queued signals through this
        // same function.
        return EDSGrabberHost::event(e);
    }

    int load = 100;
    int codecType = 1;
    std::unique_ptr<EDSCodec> codec;
    // Lies inside the 64 x 48 picture with its corner at (8, 4), so an offset that is ignored
    // shows up in the captured pixels.
    QRect rect{8, 4, 40, 32};
    float rate = 50.0f;
    std::vector<QByteArray> payloads;
    std::vector<float> rates;
    std::vector<QImage> previews;
};

class ScreenGrabber : public ::testing::Test {
protected:
    void SetUp() override
    {
        state->picture = QImage(64, 48, QImage::Format_RGB32);
        state->picture.fill(QColor(10, 200, 30));
        edscommon::desktopinterface::Functions functions;
        // The lambda shares ownership of the state and does not refer to the fixture, so a desktop
        // made from it keeps the picture alive.
        auto shared = state;
        functions.createDesktop = [shared]() -> std::unique_ptr<edscommon::Desktop> {
            return std::make_unique<EDSDesktop>(std::make_unique<platform::screen::FakeScreen>(shared));
        };
        functions.getPrimaryScreenNumber = [] { return 0; };
        edscommon::desktopinterface::setFunctions(functions);
        // The log is one instance for the whole process, and the tests count lines from zero.
        LogCapture::instance().clear();
    }
    // The functions are global too; empty ones keep the fake screen out of later tests.
    void TearDown() override { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }

    // The host's results arrive through this thread's event loop, so events are delivered before
    // each test of the condition.
    bool pump(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return done();
        });
    }

    std::shared_ptr<platform::screen::FakeScreenState> state = std::make_shared<platform::screen::FakeScreenState>();
    TestHost host;
};

} // namespace

TEST(ScreenGrabberPacing, FrameIntervalFromTheRate)
{
    EXPECT_EQ(EDSScreenGrabber::frameIntervalMs(25.0f), 40);
    // 1000 / 30 is 33.3, cut to whole milliseconds. Rates of zero and below give 0 instead of a
    // division.
    EXPECT_EQ(EDSScreenGrabber::frameIntervalMs(30.0f), 33);
    EXPECT_EQ(EDSScreenGrabber::frameIntervalMs(0.0f), 0);
    EXPECT_EQ(EDSScreenGrabber::frameIntervalMs(-1.0f), 0);
}

TEST_F(ScreenGrabber, BlockCodecStreamPausesResumesAndStopsWithoutWaitingForQueuedSignals)
{
    host.codec = std::make_unique<EDSHybridCodec>();
    EDSScreenGrabberThread thread(&host, nullptr);
    thread.mpPause(); // already paused: nothing
    EXPECT_EQ(LogCapture::instance().count("Pausing screen grabber."), 0);
    thread.mpStart(false);
    // A new thread starts out paused, so the streaming loop reports a pause before any frame is
    // handed out.
    ASSERT_TRUE(pump([&] { return LogCapture::instance().count("Pausing capturing element.") == 1; }));
    EXPECT_TRUE(host.payloads.empty()); // paused: nothing handed out
    thread.mpResume();
    EXPECT_EQ(LogCapture::instance().count("Resuming screen grabber."), 1);
    ASSERT_TRUE(pump([&] { return host.payloads.size() >= 5; }));
    EXPECT_EQ(LogCapture::instance().count("Resuming capturing element."), 1);
    for (const QByteArray& payload : host.payloads)
        EXPECT_FALSE(payload.isEmpty());

    thread.mpPause();
    // The second report: the first came from starting in the paused state.
    ASSERT_TRUE(pump([&] { return LogCapture::instance().count("Pausing capturing element.") == 2; }));
    thread.mpResume();
    const size_t before = host.payloads.size();
    ASSERT_TRUE(pump([&] { return host.payloads.size() > before + 2; }));

    // mpStop blocks the very thread that delivers the queued signals, so none can arrive
    // meanwhile. The drain therefore must not treat those copies as unprocessed items, which the
    // next check confirms.
    thread.mpStop();
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(LogCapture::instance().count("Not all data items were fully processed"), 0);
    EXPECT_EQ(LogCapture::instance().count("Time waited to process data events:"), 1);
    // Upper limits on the pools: items and buffers have to be reused rather than created for each
    // frame. The two elements below are created once, despite pausing and resuming twice.
    EXPECT_LE(LogCapture::instance().count("Creating new screen grabber data item."), 20);
    EXPECT_LE(LogCapture::instance().count("Creating new screen grabber image buffer."), 40);
    EXPECT_EQ(LogCapture::instance().count("Creating EDSFindDifferencesElement."), 1);
    EXPECT_EQ(LogCapture::instance().count("Creating EDSEncodingElement."), 1);
    QCoreApplication::processEvents(); // queued copies still in flight are released with their events
}

TEST_F(ScreenGrabber, H264StreamOfPaddedFramesDecodesWithItsHeader)
{
    auto library = X264Library::load("libx264.so.164");
    if (!library)
        GTEST_SKIP() << "libx264.so.164 is not installed";
    host.codec = std::make_unique<EDSH264Codec>(library);
    host.codecType = 2;
    host.rect = QRect(0, 0, 40, 32);
    EDSScreenGrabberThread thread(&host, nullptr);
    // The captured width of 40 is no multiple of 16. The 8 added here make 48, the width found in
    // the header, while the height of 32 already fits.
    thread.mpSetTargetResolution(40, 32, 8, 0);
    thread.mpStart(false);
    thread.mpResume();
    ASSERT_TRUE(pump([&] { return host.payloads.size() >= 3; }));
    thread.mpStop();
    // The header is big-endian: 4 bytes timestamp, 2 width, 2 height and 8 length, 16 in all, so
    // the length equals the payload size less 16.
    QDataStream in(host.payloads.front());
    in.setByteOrder(QDataStream::BigEndian);
    quint32 timestamp = 0;
    quint16 width = 0, height = 0;
    qint64 length = 0;
    in >> timestamp >> width >> height >> length;
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(length, host.payloads.front().size() - 16);
    EXPECT_EQ(LogCapture::instance().count("Width not a multiple of 16"), 0);
    EXPECT_EQ(LogCapture::instance().count("Not all data items were fully processed"), 0);
}

TEST_F(ScreenGrabber, PreviewPostsTheCapturedImage)
{
    state->picture.setPixel(8, 4, qRgb(255, 0, 0));
    EDSScreenGrabberThread thread(&host, nullptr);
    // A preview start needs neither a codec nor mpResume.
    thread.mpStart(true);
    ASSERT_TRUE(pump([&] { return host.previews.size() == 1; }));
    thread.mpStop();
    ASSERT_EQ(host.previews[0].size(), QSize(40, 32));
    // The red pixel at (8, 4) of the screen is (0, 0) of the capture. The mask leaves out the
    // alpha byte.
    EXPECT_EQ(host.previews[0].pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(host.previews[0].pixel(1, 1) & 0xFFFFFFu, qRgb(10, 200, 30) & 0xFFFFFFu);

    host.rect = QRect(0, 0, 0, 0); // nothing to capture: no preview
    thread.mpStart(true);
    // With an empty rectangle the thread ends by itself, without mpStop.
    ASSERT_TRUE(pump([&] { return thread.isFinished(); }));
    EXPECT_EQ(host.previews.size(), 1u);
}

TEST_F(ScreenGrabber, OverlayChangesRestartOnlyARunningThread)
{
    host.codec = std::make_unique<EDSHybridCodec>();
    EDSScreenGrabberThread thread(&host, nullptr);
    const auto starts = [] { return LogCapture::instance().count("Starting screen grabber thread."); };
    thread.mpSetOnTopOverlay("<EDSOverlay/>"); // stopped: stays stopped
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(starts(), 0);
    thread.mpStart(false);
    EXPECT_EQ(starts(), 1);
    thread.mpSetOnTopOverlay("<EDSOverlay/>"); // the same text: no restart
    EXPECT_EQ(starts(), 1);
    thread.mpSetOnTopOverlay("<EDSOverlay margin='1'/>");
    // The restart is complete when the call returns, so the count can be read without waiting.
    EXPECT_EQ(starts(), 2);
    EXPECT_TRUE(thread.isRunning());
    thread.mpStop();
    thread.mpSetOverrideOverlay("<EDSOverlay backgroundColor='red'/>");
    // On a stopped thread the override is only remembered: it counts as active, but nothing is
    // started.
    EXPECT_FALSE(thread.isRunning());
    EXPECT_TRUE(thread.mfIsOverrideActive());
    thread.mpClearOverrideOverlay(); // starts the thread even though it was stopped
    EXPECT_TRUE(thread.isRunning());
    EXPECT_FALSE(thread.mfIsOverrideActive());
    thread.mpStop();
    EXPECT_EQ(LogCapture::instance().count("Still attempting"), 0);
}
