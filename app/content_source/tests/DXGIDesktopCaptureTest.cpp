// The desktop-duplication engine and its one-shot screen picture on the scripted display, screen and
// duplication layers.
#include "content_source/DXGIDesktopCapture.h"
#include "content_source/DirectX9Capture.h"
#include "content_source/DisplayHelper.h"

#include <display/FakeDisplay.h>
#include <duplication/FakeDuplication.h>
#include <screen/FakeScreen.h>

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <cstring>

using namespace content_source;
using RR = IContentSource::RenderResult;
using platform::duplication::FakeDuplicationState;

namespace {

struct Events : IContentSource::EventListener {
    std::atomic<int> frames{0}, lost{0};
    void onFrameUpdated(IContentSource::RenderResult r) override
    {
        if (r == IContentSource::Success)
            ++frames;
    }
    void onSourceLost() override { ++lost; }
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}
};

QImage desktopPicture(int shift)
{
    QImage image(1920 + 640, 1080, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x + shift) & 255, (y * 3) & 255, ((x ^ y) + shift * 9) & 255));
    return image;
}

std::string bytes(const Frame& frame)
{
    return std::string(reinterpret_cast<const char*>(frame.getData()), static_cast<size_t>(frame.getDataSize()));
}

std::string bytes(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return std::string(reinterpret_cast<const char*>(rgb.constBits()), static_cast<size_t>(rgb.sizeInBytes()));
}

class DuplicationFake : public ::testing::Test {
protected:
    void SetUp() override
    {
        display->displayConfig = true;
        display->devices = {{"left", "gpu", platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""},
                            {"right", "gpu", platform::display::AttachedToDesktop, "", ""}};
        display->sources = {{"left", true, 1920, 1080, 32, 0, 0, "Panel"}, {"right", true, 640, 480, 32, 1920, 0, "Side"}};
        helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        setDesktop(1);
        screen->monitors = {{QStringLiteral("left"), QRect(0, 0, 1920, 1080), true, 60, {}},
                            {QStringLiteral("right"), QRect(1920, 0, 640, 480), false, 60, {}}};
        duplication->outputs = {{"left", 0, 0, 1920, 1080, 0}, {"right", 1920, 0, 2560, 480, 0}};
    }
    void TearDown() override
    {
        engine.reset();
        helper::setDisplay(nullptr);
    }
    void setDesktop(int shift)
    {
        {
            std::lock_guard<std::mutex> lock(duplication->mutex);
            duplication->desktop = desktopPicture(shift);
        }
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->picture = desktopPicture(shift);
    }
    DXGIDesktopCapture::Services services()
    {
        DXGIDesktopCapture::Services s;
        s.makeDuplication = [d = duplication] { return std::make_unique<platform::duplication::FakeDuplication>(d); };
        s.makeScreen = [s = screen] { return std::make_unique<platform::screen::FakeScreen>(s); };
        return s;
    }
    void open(int64_t id, int width, int height)
    {
        engine = std::make_unique<DXGIDesktopCapture>(id, services());
        engine->setEventListener(events);
        ASSERT_EQ(engine->setOutputResolution(width, height), RR::Success);
        ASSERT_EQ(engine->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
        ASSERT_EQ(engine->setFrameInterval(1, 100), RR::Success);
        ASSERT_EQ(engine->open(), RR::Success);
        ASSERT_EQ(engine->start(), RR::Success);
    }
    int acquires()
    {
        std::lock_guard<std::mutex> lock(duplication->mutex);
        return duplication->acquires;
    }

    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    std::shared_ptr<FakeDuplicationState> duplication = std::make_shared<FakeDuplicationState>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::unique_ptr<DXGIDesktopCapture> engine;
};

} // namespace

TEST_F(DuplicationFake, Refusals)
{
    DXGIDesktopCapture e(1, services());
    EXPECT_EQ(e.setOutputColorFormat(ARGB_32BPP_0888), RR::InvalidArgument);
    EXPECT_EQ(e.setOutputColorFormat(ARGB_32BPP_8888), RR::InvalidArgument);
    EXPECT_EQ(e.setRotation(1), RR::InvalidArgument);
    EXPECT_EQ(e.setFrameInterval(33, 33), RR::InvalidArgument);
    EXPECT_EQ(e.setFrameInterval(-1, 33), RR::InvalidArgument);
    EXPECT_EQ(e.setCropRect(0, 0, 10, 10), RR::NotImplemented);
    EXPECT_EQ(e.setAspectRatioMode(KeepNativeSize), RR::Success);
    EXPECT_EQ(e.getNativeResolution(), (Size{1920, 1080}));
    EXPECT_EQ(e.open(), RR::AllocationFailed); // no output format
}

// The first frame comes at open; afterwards frames come only when the screen changed, each the
// output's picture, and a frame handed out keeps its pixels.
TEST_F(DuplicationFake, FirstFrameAtOpenThenOnlyChanges)
{
    open(2, 640, 480);
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames == 1; }, 5000));
    auto first = engine->getFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getFrameRect(), (Rect{1920, 0, 640, 480}));
    EXPECT_EQ(bytes(*first), bytes(desktopPicture(1).copy(1920, 0, 640, 480)));
    // Rounds without a change deliver nothing; the first frame stays the answer.
    const int polled = acquires();
    ASSERT_TRUE(testsupport::spinUntil([&] { return acquires() >= polled + 3; }, 5000));
    EXPECT_EQ(events->frames, 1);
    EXPECT_EQ(engine->getFrame(), first);

    setDesktop(2);
    duplication->changed();
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames == 2; }, 5000));
    auto second = engine->getFrame();
    ASSERT_TRUE(second);
    const std::string secondPixels = bytes(*second);
    EXPECT_EQ(secondPixels, bytes(desktopPicture(2).copy(1920, 0, 640, 480)));

    setDesktop(3);
    duplication->changed();
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames == 3; }, 5000));
    auto third = engine->getFrame();
    EXPECT_EQ(bytes(*third), bytes(desktopPicture(3).copy(1920, 0, 640, 480)));
    EXPECT_EQ(bytes(*second), secondPixels);
    EXPECT_EQ(bytes(*first), bytes(desktopPicture(1).copy(1920, 0, 640, 480)));
}

TEST_F(DuplicationFake, ScaledOutputStretchesTheScreen)
{
    open(1, 960, 540);
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames == 1; }, 5000));
    setDesktop(4);
    duplication->changed();
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames == 2; }, 5000));
    auto frame = engine->getFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->getDataSize(), 960 * 540 * 4);
    const QImage ours(frame->getData(), 960, 540, QImage::Format_RGB32);
    const QImage expected = desktopPicture(4).copy(0, 0, 1920, 1080);
    for (const QPoint p : {QPoint(10, 10), QPoint(480, 270), QPoint(900, 500)})
        EXPECT_NEAR(qGreen(ours.pixel(p)), qGreen(expected.pixel(p * 2)), 6) << p.x() << "," << p.y();
}

// A lost access is final for the open: the engine is lost and asks nothing more of the duplication;
// opened again it duplicates anew.
TEST_F(DuplicationFake, AccessLostUntilReopened)
{
    testsupport::LogCapture::instance().clear();
    open(1, 1920, 1080);
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames == 1; }, 5000));
    {
        std::lock_guard<std::mutex> lock(duplication->mutex);
        duplication->accessLost = true;
    }
    duplication->changed();
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->lost == 1; }, 5000));
    EXPECT_EQ(engine->getState(), IContentSource::Lost);
    EXPECT_EQ(engine->start(), RR::WrongState);
    EXPECT_EQ(testsupport::LogCapture::instance().count(
                  "[DXGIDesktopCapture::getFrameImpl] AcquireNextFrame failed: access lost."),
              1);
    engine->close();
    EXPECT_EQ(engine->getState(), IContentSource::Closed);
    {
        std::lock_guard<std::mutex> lock(duplication->mutex);
        duplication->accessLost = false;
    }
    ASSERT_EQ(engine->open(), RR::Success);
    ASSERT_EQ(engine->start(), RR::Success);
    EXPECT_EQ(duplication->duplications, 2);
    setDesktop(5);
    duplication->changed();
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            auto f = engine->getFrame();
            return f && bytes(*f) == bytes(desktopPicture(5).copy(0, 0, 1920, 1080));
        },
        5000));
}

// The one-shot picture: the screen of the id (the primary one for 0 and for ids that name no screen),
// fitted with black bars into the set size; a frame handed out keeps its buffer.
TEST_F(DuplicationFake, OneShotPictureOfAScreen)
{
    testsupport::LogCapture::instance().clear();
    const auto make = [this](int64_t id) {
        return std::make_unique<DirectX9Capture>(id, [s = screen] { return std::make_unique<platform::screen::FakeScreen>(s); });
    };
    struct Case {
        int64_t id;
        Rect monitor;
    } cases[] = {{0, {0, 0, 1920, 1080}}, {2, {1920, 0, 640, 480}}, {7, {0, 0, 1920, 1080}}};
    for (const auto& c : cases) {
        auto capture = make(c.id);
        auto frame = capture->getFrame();
        ASSERT_TRUE(frame) << c.id;
        EXPECT_EQ(frame->getColorFormat(), ARGB_32BPP_0888);
        EXPECT_EQ(frame->getSize(), (Size{c.monitor.width, c.monitor.height}));
        EXPECT_EQ(bytes(*frame), bytes(desktopPicture(1).copy(c.monitor.x, c.monitor.y, c.monitor.width, c.monitor.height)));
    }
    EXPECT_EQ(testsupport::LogCapture::instance().count("target screen is not exist, id:7"), 1);

    auto capture = make(2); // 640x480 into 640x240: 320x240 in the middle
    capture->update(640, 240);
    auto held = capture->getFrame();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getContentRect(), (Rect{0, 0, 640, 240}));
    const auto* pixels = reinterpret_cast<const uint32_t*>(held->getData());
    EXPECT_EQ(pixels[100 * 640 + 10] & 0xFFFFFF, 0u);
    EXPECT_NE(pixels[100 * 640 + 320] & 0xFFFFFF, 0u);
    const std::string before = bytes(*held);
    setDesktop(9);
    auto next = capture->getFrame();
    ASSERT_TRUE(next);
    EXPECT_NE(bytes(*next), before);
    EXPECT_EQ(bytes(*held), before);
}
