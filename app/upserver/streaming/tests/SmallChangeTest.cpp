// A small change on a still screen reaches the encoder as the very next frame: the Tolvi engine over
// a scripted screen, the capturing element and the H.264 encoding element (frame-rate control on,
// as the screen grabber builds them) with a scripted encoder. The frame that carries the change is
// the first frame after it, made by the first or second look of the engine after the paint (the
// look under way at the paint may have read the picture before it), not by a later refresh.
#include "CaptureTestSupport.h"

#include "upserver/pipeline/UPH264EncodingElement.h"
#include "upserver/streaming/UPTolviCapturingElement.h"

#include "codecs/H264VideoEncoderLogger.h"
#include "codecs/VideoEncoder.h"
#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/CGrabKit.h"
#include "content_source/grabkit/DisplayState.h"

#include <display/FakeDisplay.h>
#include <screen/FakeScreen.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <chrono>
#include <thread>

using namespace capturetest;

namespace {

using Clock = std::chrono::steady_clock;

// Encodes nothing: notes whether each picture shows the painted square and gives a small frame.
class NotingEncoder : public VideoEncoder {
public:
    explicit NotingEncoder(std::function<void(const uint8_t*, int, int)> note) : note(std::move(note)) {}
    ~NotingEncoder() override { delete logger; }
    void open(int, int) override {}
    bool encode(const uint8_t* picture, uint8_t* output, int, int* length, int width, int height, int* kind) override
    {
        note(picture, width, height);
        output[0] = 1;
        *length = 100; // small: no refinement
        *kind = 3;
        return true;
    }
    void close() override {}
    void reset() override {}
    void setForceIntra(bool) override {}
    void setLogger(H264VideoEncoderLogger* l) override
    {
        delete logger;
        logger = l;
    }
    void setStatisticsEnabled(bool) override {}
    void setOpenClEnabled(bool) override {}
    void setBitrate(int) override {}

    std::function<void(const uint8_t*, int, int)> note;
    H264VideoEncoderLogger* logger = nullptr;
};

// The end of the chain: hands each item straight back to the capturing element, as the pool would.
class Loop : public UPElement {
public:
    Loop() : UPElement(QStringLiteral("loop")) { mpSetEnabled(true); }
    void mpPushData(EDSScreenGrabberDataBase* item) override
    {
        if (back)
            back->mpPushData(item);
    }
    UPElement* back = nullptr;
};

struct Seen {
    bool square = false;
    int looks = 0; // the screen's grabs when the encoder got the picture
};

} // namespace

TEST(SmallChange, ArrivesWithTheNextLookNotAfterARefreshPeriod)
{
    auto display = std::make_shared<platform::display::FakeDisplayState>();
    display->displayConfig = true;
    display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                         platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
    display->sources = {{"\\\\.\\DISPLAY1", true, 320, 240, 32, 0, 0, "Panel"}};
    content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
    grabkit::resetDisplayState();
    auto screen = std::make_shared<platform::screen::FakeScreenState>();
    screen->picture = QImage(320, 240, QImage::Format_RGB32);
    screen->picture.fill(Qt::white);
    screen->sharesBuffers = true; // as X11 with MIT-SHM: the engine hands its buffers on

    std::mutex mutex;
    std::vector<Seen> seen;
    const QRect square(150, 100, 10, 10);
    auto encoder = std::make_unique<NotingEncoder>([&](const uint8_t* picture, int width, int) {
        const uint8_t* p = picture + (size_t(square.top() + 5) * width + square.left() + 5) * 4;
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back({p[0] == 0 && p[1] == 0 && p[2] == 0xFF, screen->grabs.load()});
    });
    UPH264EncodingElement encoding(std::move(encoder));
    encoding.setFrameRateControlEnabled(true);
    encoding.setFramesPerSecond(30);
    UPTolviCapturingElement element(3, nullptr, 1, 0, 0, 319, 239, 0, [screen] {
        return std::make_unique<grabkit::CGrabKit>([screen] { return std::make_unique<platform::screen::FakeScreen>(screen); });
    });
    Loop loop;
    loop.back = &element;
    element.setNext(&encoding);
    encoding.setPrevious(&element);
    encoding.setNext(&loop);
    element.setFrameRateControlEnabled(true);
    element.mpSetMaximumFramesPerSecond(30);
    encoding.mpSetEnabled(true);
    element.mpSetEnabled(true);
    Items items(4);
    for (auto* item : items.list)
        element.mpPushData(item);

    auto count = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.size();
    };
    auto waitUntil = [](auto pred) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (!pred() && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return pred();
    };
    // The first frame of a start, then a still screen: the engine goes on looking, nothing is sent.
    ASSERT_TRUE(waitUntil([&] { return count() >= 1; }));
    const int firstLooks = screen->grabs.load();
    ASSERT_TRUE(waitUntil([&] { return screen->grabs.load() >= firstLooks + 12; }));
    const size_t before = count();

    int looksAtPaint = 0;
    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                screen->picture.setPixel(x, y, QColor(Qt::red).rgb());
        looksAtPaint = screen->grabs.load();
    }
    ASSERT_TRUE(waitUntil([&] { return count() > before; }));
    element.mpSetEnabled(false);
    encoding.mpSetEnabled(false);
    content_source::helper::setDisplay(nullptr);

    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_LE(before, 2u) << "a still screen sends nothing once its first frame went";
    const Seen next = seen[before];
    EXPECT_TRUE(next.square) << "the next frame after the paint carries it";
    EXPECT_LE(next.looks - looksAtPaint, 2) << "made by the first look after the paint (or the one under way)";
}
