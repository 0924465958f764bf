#include "content_source/DesktopCapture.h"
#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/CGrabKit.h"

#include <display/FakeDisplay.h>
#include <lol/lol.h>
#include <screen/FakeScreen.h>

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

using namespace content_source;
using RR = IContentSource::RenderResult;

namespace {

struct LogCapture : lol::LogHandler {
    // Never destroyed: the handler stays installed and threads may still log while the process exits.
    static std::mutex& mutex;
    static std::vector<std::string>& lines;
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(message);
    }
};
std::mutex& LogCapture::mutex = *new std::mutex;
std::vector<std::string>& LogCapture::lines = *new std::vector<std::string>;

bool logged(const std::string& text)
{
    static bool installed = false;
    if (!installed) {
        lol::addGlobalHandler(std::make_unique<LogCapture>());
        installed = true;
    }
    std::lock_guard<std::mutex> lock(LogCapture::mutex);
    for (const auto& l : LogCapture::lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

struct FrameEvents : IContentSource::EventListener {
    std::atomic<int> frames{0};
    std::atomic<int> lost{0};
    void onFrameUpdated(IContentSource::RenderResult) override { ++frames; }
    void onSourceLost() override { ++lost; }
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}
};

template <class Pred>
bool eventually(Pred pred, int ms = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

class DesktopCaptureFake : public ::testing::Test {
protected:
    void setScreen(int w, int h)
    {
        display->displayConfig = true;
        display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                             platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
        display->sources = {{"\\\\.\\DISPLAY1", true, w, h, 32, 0, 0, "Panel"}};
        helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        screen->picture = QImage(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                screen->picture.setPixel(x, y, qRgb(x & 255, y & 255, (x + y) & 255));
    }
    std::unique_ptr<DesktopCapture> make()
    {
        auto engine = std::make_unique<grabkit::CGrabKit>(
            [s = screen] { return std::make_unique<platform::screen::FakeScreen>(s); });
        auto capture = std::make_unique<DesktopCapture>(1, std::move(engine));
        capture->setEventListener(events);
        return capture;
    }
    std::shared_ptr<Frame> nextFrame(DesktopCapture& c)
    {
        const int before = events->frames;
        if (!eventually([&] { return events->frames > before; }))
            return {};
        return c.getFrame();
    }
    void TearDown() override { helper::setDisplay(nullptr); }

    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    std::shared_ptr<FrameEvents> events = std::make_shared<FrameEvents>();
};

} // namespace

TEST_F(DesktopCaptureFake, OpenFailures)
{
    logged(""); // installs the log capture
    setScreen(64, 48);
    auto c = make();
    EXPECT_EQ(c->getNativeResolution(), (Size{64, 48}));
    EXPECT_EQ(c->getNativeColorFormat(), RGB_24BPP_888);
    ASSERT_EQ(c->setOutputResolution(64, 48), RR::Success);
    EXPECT_EQ(c->open(), RR::AllocationFailed);
    EXPECT_TRUE(logged("[DesktopCapture::allocateOutputBuffer] Unsupport Color Format: cf:0"));
    EXPECT_TRUE(logged("[DesktopCapture::doOpen] Failed"));
    EXPECT_EQ(c->setOutputColorFormat(RGB_24BPP_888), RR::InvalidArgument);
    EXPECT_EQ(c->setAspectRatioMode(KeepNativeSize), RR::InvalidArgument);
    ASSERT_EQ(c->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(c->setAspectRatioMode(KeepAspectRatio), RR::Success);
    display->sources.clear(); // the screen's mode cannot be read
    EXPECT_EQ(c->open(), RR::Error);
    EXPECT_EQ(c->getState(), IContentSource::Closed);
}

TEST_F(DesktopCaptureFake, FramesEqualTheScreenAndHeldFramesStay)
{
    setScreen(64, 48);
    auto c = make();
    ASSERT_EQ(c->setOutputResolution(64, 48), RR::Success);
    ASSERT_EQ(c->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(c->setFrameInterval(0, 1000), RR::Success); // 0 ms counts as 1 ms
    ASSERT_EQ(c->open(), RR::Success);
    ASSERT_EQ(c->start(), RR::Success);
    auto held = nextFrame(*c);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->getDataSize(), 64 * 48 * 4);
    EXPECT_EQ(held->getContentRect(), (Rect{0, 0, 64, 48}));
    EXPECT_EQ(held->getFrameRect(), (Rect{0, 0, 64, 48}));
    EXPECT_EQ(held->getSourceType(), SourceTypeDesktop);
    EXPECT_EQ(held->getTimestamp(), INT64_MIN);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t* p = held->getData() + (y * 64 + x) * 4;
            ASSERT_EQ(p[0], (x + y) & 255);
            ASSERT_EQ(p[1], y);
            ASSERT_EQ(p[2], x);
        }
    const std::vector<uint8_t> heldCopy(held->getData(), held->getData() + held->getDataSize());
    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->picture.fill(Qt::blue);
    }
    std::shared_ptr<Frame> latest;
    for (int i = 0; i < 4; ++i)
        latest = nextFrame(*c);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->getData()[0], 255); // blue
    EXPECT_EQ(std::vector<uint8_t>(held->getData(), held->getData() + held->getDataSize()), heldCopy);
    auto again = c->getFrame();
    (void)again;
    c->close();
    EXPECT_EQ(c->getState(), IContentSource::Closed);
}

TEST_F(DesktopCaptureFake, KeepAspectContentRects)
{
    struct Case {
        int nativeW, nativeH, outW, outH;
        Rect content;
    } cases[] = {{1280, 1024, 1920, 1080, {285, 0, 1350, 1080}}, {1920, 1080, 1280, 1024, {0, 152, 1280, 720}}};
    for (const auto& k : cases) {
        setScreen(k.nativeW, k.nativeH);
        auto c = make();
        ASSERT_EQ(c->setOutputResolution(k.outW, k.outH), RR::Success);
        ASSERT_EQ(c->setOutputColorFormat(ARGB_32BPP_8888), RR::Success);
        ASSERT_EQ(c->setAspectRatioMode(KeepAspectRatio), RR::Success);
        ASSERT_EQ(c->open(), RR::Success);
        ASSERT_EQ(c->start(), RR::Success);
        auto f = nextFrame(*c);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->getContentRect(), k.content);
        EXPECT_EQ(f->getSize(), (Size{k.outW, k.outH}));
        // Borders stay black; the picture starts inside the content rect.
        const uint8_t* first = f->getData();
        EXPECT_EQ(first[0] | first[1] | first[2], 0);
        c->close();
    }
}

// The engine's own grabs fail (no picture), so only the blocks given here arrive.
TEST_F(DesktopCaptureFake, BottomUpBlockLandsUprightInsideTheContentRect)
{
    setScreen(4, 2);
    auto c = make();
    ASSERT_EQ(c->setOutputResolution(4, 4), RR::Success);
    ASSERT_EQ(c->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(c->setAspectRatioMode(KeepAspectRatio), RR::Success);
    ASSERT_EQ(c->open(), RR::Success);
    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->picture = QImage();
    }
    ASSERT_EQ(c->start(), RR::Success);
    std::vector<uint8_t> picture(4 * 2 * 4);
    for (int i = 0; i < 4; ++i) {
        picture[i * 4] = 1;         // row 0
        picture[16 + i * 4] = 2;    // row 1
    }
    grabkit::CFrameBufferBase::IMAGE_BLOCK block;
    block.pBits = picture.data();
    block.hookFrameFlag = 1;
    block.blockIndex = 1;
    block.blockCount = 1;
    const int before = events->frames;
    EXPECT_EQ(c->processFrame(block), 0);
    ASSERT_TRUE(eventually([&] { return events->frames > before; }));
    auto f = c->getFrame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getContentRect(), (Rect{0, 1, 4, 2}));
    const uint8_t* d = f->getData();
    EXPECT_EQ(d[0 * 16], 0);  // border row
    EXPECT_EQ(d[1 * 16], 2);  // the last source row comes first
    EXPECT_EQ(d[2 * 16], 1);
    EXPECT_EQ(d[3 * 16], 0);
    // Without a new image the next frame shares the same pixels.
    auto same = c->getFrame();
    EXPECT_EQ(same->getData(), f->getData());
    // Only the last block of a frame copies.
    block.blockCount = 2;
    block.hookFrameFlag = 0;
    c->processFrame(block);
    EXPECT_EQ(c->getFrame()->getData(), f->getData());
    c->close();
}

TEST_F(DesktopCaptureFake, RemovedScreenIsLost)
{
    setScreen(64, 48);
    auto c = make();
    ASSERT_EQ(c->setOutputResolution(64, 48), RR::Success);
    ASSERT_EQ(c->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(c->open(), RR::Success);
    ASSERT_EQ(c->start(), RR::Success);
    {
        std::lock_guard<std::mutex> lock(display->mutex);
        display->devices.clear();
    }
    ASSERT_TRUE(eventually([&] { return c->getState() == IContentSource::Lost; }, 4000));
    EXPECT_EQ(events->lost, 1);
    c->close();
    EXPECT_EQ(c->getState(), IContentSource::Closed);
}

namespace {

// Looks at the frame of each event at once, as the mixing element does on the dispatch thread.
struct FrameLooker : IContentSource::EventListener {
    IContentSource* source = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<Frame>> seen;
    void onFrameUpdated(IContentSource::RenderResult) override
    {
        auto frame = source->getFrame();
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(frame);
    }
    void onSourceLost() override {}
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}
    size_t count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.size();
    }
};

bool allPixels(const Frame& frame, uint8_t blue, uint8_t green, uint8_t red)
{
    const uint8_t* d = frame.getData();
    for (int32_t i = 0; d && i + 4 <= frame.getDataSize(); i += 4)
        if (d[i] != blue || d[i + 1] != green || d[i + 2] != red)
            return false;
    return d != nullptr;
}

} // namespace

// A source closed and opened again (the mixing element does so with every layout, also on resume
// from a pause) starts from empty buffers. A picture whose signal had not been passed on before
// the close must not come back as an event that hands out such a buffer: the room would see black.
TEST_F(DesktopCaptureFake, ReopenedHandsOutNoFrameBeforeItsFirstPicture)
{
    setScreen(64, 48);
    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->picture.fill(qRgb(255, 0, 0));
    }
    auto c = make();
    auto looker = std::make_shared<FrameLooker>();
    looker->source = c.get();
    c->setEventListener(looker);
    ASSERT_EQ(c->setOutputResolution(64, 48), RR::Success);
    ASSERT_EQ(c->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(c->open(), RR::Success);
    ASSERT_EQ(c->start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return looker->count() > 0; })) << "the live screen gave no frame";
    c->stop();
    // The engine's last picture, whose signal the dispatch thread had not passed on at the stop.
    std::vector<uint8_t> red(64 * 48 * 4);
    for (size_t i = 0; i < red.size(); i += 4)
        red[i + 2] = 255;
    grabkit::CFrameBufferBase::IMAGE_BLOCK block;
    block.pBits = red.data();
    block.blockIndex = 1;
    block.blockCount = 1;
    EXPECT_EQ(c->processFrame(block), 0);
    c->close();

    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->picture = QImage(); // from now on the engine's grabs find no picture
    }
    const size_t before = looker->count();
    ASSERT_EQ(c->open(), RR::Success);
    ASSERT_EQ(c->start(), RR::Success);
    EXPECT_FALSE(c->getFrame()) << "a frame before the first picture since the open";
    // A block without pixels is no picture either.
    grabkit::CFrameBufferBase::IMAGE_BLOCK empty;
    empty.blockIndex = 1;
    empty.blockCount = 1;
    EXPECT_EQ(c->processFrame(empty), 0);
    EXPECT_FALSE(c->getFrame()) << "a block without pixels became a frame";

    std::vector<uint8_t> green(64 * 48 * 4);
    for (size_t i = 0; i < green.size(); i += 4)
        green[i + 1] = 255;
    block.pBits = green.data();
    EXPECT_EQ(c->processFrame(block), 0);
    ASSERT_TRUE(eventually([&] {
        std::lock_guard<std::mutex> lock(looker->mutex);
        return looker->seen.size() > before && looker->seen.back() && allPixels(*looker->seen.back(), 0, 255, 0);
    })) << "the picture after the reopen never came";
    std::lock_guard<std::mutex> lock(looker->mutex);
    for (size_t i = before; i < looker->seen.size(); ++i) {
        ASSERT_TRUE(looker->seen[i]) << "event " << i - before << " after the reopen had no frame";
        EXPECT_TRUE(allPixels(*looker->seen[i], 0, 255, 0))
            << "event " << i - before << " after the reopen handed out a picture that was not captured";
    }
    c->close();
}
