// The mixing capture element over scripted sources: layout rectangles (clipped, bad fractions
// refused), composition and z order, items that do not fit, frame-rate limits, throttling, the
// second window's validity, the cursor claim and the crop.
#include "CaptureTestSupport.h"

#include "upserver/nodes/tests/NodeTestSupport.h"
#include "upserver/streaming/UPMixerContentCaptureElement.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace capturetest;
using nodetest::EngineScript;
using nodetest::ScriptedEngine;
using testsupport::LogCapture;
using upserver::ContentLayout;
using upserver::UPMixerContentCaptureElement;

namespace {

constexpr uint32_t kRed = 0x00FF0000u; // as a little-endian RGB32 pixel
constexpr uint32_t kBlue = 0x000000FFu;

class MixerElementTest : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::instance().clear(); }

    std::unique_ptr<UPMixerContentCaptureElement> make(int width, int height)
    {
        upserver::CaptureSourceServices services;
        services.createSource = [this](int32_t type, int64_t id) -> std::unique_ptr<content_source::IContentSource> {
            auto script = std::make_shared<EngineScript>();
            script->type = type;
            script->id = id;
            if (type != 4)
                scripts[id] = script;
            return std::make_unique<ScriptedEngine>(script);
        };
        services.isForegroundWindow = [this](int64_t window) { return window == foreground; };
        services.isValidWindow = [this](int64_t window) { return window != invalidWindow; };
        services.primaryScreenId = [] { return int64_t(1); };
        auto element = std::make_unique<UPMixerContentCaptureElement>(nullptr, &listener, services);
        element->setNext(&recorder);
        element->mpSetCaptureProperties(QRect(0, 0, width, height), false, 0, 1, 3);
        element->mpSetMaximumFramesPerSecond(1000); // 1 ms: every test frame may be composed
        return element;
    }
    static QString window(int64_t id) { return QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":%1}").arg(id); }

    // Delivers the frame until a composed item arrives (the 1 ms output limit) or a deadline passes.
    bool deliverUntilPushed(EngineScript& script, std::shared_ptr<content_source::Frame> frame)
    {
        const size_t before = recorder.count();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            script.deliver(frame);
            if (recorder.count() > before)
                return true;
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    std::map<int64_t, std::shared_ptr<EngineScript>> scripts;
    int64_t foreground = -1;
    int64_t invalidWindow = -1;
    Recorder recorder;
    EventListener listener;
};

uint32_t rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

} // namespace

TEST(MixerLayout, RectanglesForOutputSizes)
{
    const ContentLayout first{1, 0.0, 0.0, 2.0 / 3.0, 1.0}, second{0, 2.0 / 3.0, 0.0, 1.0 / 3.0, 1.0};
    struct Case {
        int width, height;
        QRect first, second;
    };
    const Case cases[] = {
        {1920, 1080, QRect(QPoint(0, 0), QPoint(1279, 1079)), QRect(QPoint(1280, 0), QPoint(1919, 1079))},
        {1366, 768, QRect(QPoint(0, 0), QPoint(909, 767)), QRect(QPoint(910, 0), QPoint(1364, 767))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UPMixerContentCaptureElement::layoutRect(first, c.width, c.height), c.first);
        EXPECT_EQ(UPMixerContentCaptureElement::layoutRect(second, c.width, c.height), c.second);
    }
    // Reaching past the output: cut at the edge.
    EXPECT_EQ(UPMixerContentCaptureElement::layoutRect({0, 0.75, 0.5, 0.5, 1.0}, 100, 40),
              QRect(QPoint(75, 20), QPoint(99, 39)));
    EXPECT_FALSE(UPMixerContentCaptureElement::isValidLayout({0, 0.0, 0.0, 1.5, 1.0}));
    EXPECT_FALSE(UPMixerContentCaptureElement::isValidLayout({0, -0.1, 0.0, 0.5, 1.0}));
    EXPECT_TRUE(UPMixerContentCaptureElement::isValidLayout({0, 0.0, 0.0, 1.0, 1.0}));
}

TEST(MixerThrottle, PauseByNetFrameInterval)
{
    struct Case {
        int64_t net;
        int pause;
    };
    for (const Case& c : {Case{76, 62}, Case{63, 30}, Case{59, 0}, Case{20, 0}, Case{100, 125}, Case{400, 125}})
        EXPECT_EQ(UPMixerContentCaptureElement::throttlePause(c.net, 33), c.pause) << c.net;
}

TEST_F(MixerElementTest, ComposesBothContentsSideBySide)
{
    auto element = make(300, 90);
    EXPECT_EQ(element->layoutRect1(), QRect(QPoint(0, 0), QPoint(199, 89)));
    EXPECT_EQ(element->layoutRect2(), QRect(QPoint(200, 0), QPoint(299, 89)));
    element->mpSetEnabled(true);
    element->setContentSource(window(7));
    element->setContentSource2(window(8));
    ASSERT_EQ(scripts[7]->outputResolution.width, 200);
    ASSERT_EQ(scripts[8]->outputResolution.width, 100);
    Items items(3);
    for (auto* item : items.list)
        element->mpPushData(item);

    scripts[8]->frame = nodetest::solidFrame(100, 90, kBlue, content_source::ARGB_32BPP_X888, 4, 2, 8);
    ASSERT_TRUE(deliverUntilPushed(*scripts[7], nodetest::solidFrame(200, 90, kRed, content_source::ARGB_32BPP_X888, 4, 2, 7)));
    const QImage picture = recorder.pictures.back();
    EXPECT_EQ(picture.size(), QSize(300, 90));
    EXPECT_EQ(rgb(picture, 0, 0), 0xFF0000u);
    EXPECT_EQ(rgb(picture, 199, 89), 0xFF0000u);
    EXPECT_EQ(rgb(picture, 200, 0), 0x0000FFu);
    EXPECT_EQ(rgb(picture, 299, 89), 0x0000FFu);
    EXPECT_TRUE(recorder.cursor.back()); // window 7 is not in front

    const QJsonObject event = parsed(listener.texts().back());
    EXPECT_EQ(event["SourceType"].toString(), "Window");
    EXPECT_EQ(event["SourceID"].toString(), "7");
    EXPECT_EQ(event["param"].toObject()["coordinateCalculateMode"].toInt(), 1);
    EXPECT_EQ(event["param"].toObject()["size"].toObject()["width"].toInt(), 300);

    // A first frame that does not fit its rectangle: logged, the item goes back, nothing is pushed.
    const size_t pushed = recorder.count();
    const int queued = element->queuedFreeData();
    std::this_thread::sleep_for(std::chrono::milliseconds(2)); // past the 1 ms output limit
    scripts[7]->deliver(nodetest::solidFrame(120, 90, kRed, content_source::ARGB_32BPP_X888, 4, 2, 7));
    EXPECT_EQ(recorder.count(), pushed);
    EXPECT_EQ(element->queuedFreeData(), queued);
    EXPECT_GE(LogCapture::instance().count("Frame not fit, source:120x90 target: 200x90"), 1);
}

TEST_F(MixerElementTest, TheSmallerZIsInFrontAndTheFirstOnEqualZ)
{
    struct Case {
        int z1, z2;
        uint32_t shown;
    };
    for (const Case& c : {Case{0, 0, 0xFF0000u}, Case{1, 0, 0x0000FFu}, Case{0, 1, 0xFF0000u}}) {
        SCOPED_TRACE(c.z1 * 10 + c.z2);
        scripts.clear();
        auto element = make(80, 40);
        element->mpSetEnabled(true);
        element->setContentSource(window(7));
        element->setContentSource2(window(8));
        element->setLayout({c.z1, 0.0, 0.0, 1.0, 1.0}, {c.z2, 0.0, 0.0, 1.0, 1.0});
        Items items(2);
        for (auto* item : items.list)
            element->mpPushData(item);
        scripts[8]->frame = nodetest::solidFrame(80, 40, kBlue, content_source::ARGB_32BPP_X888, 4, 2, 8);
        ASSERT_TRUE(deliverUntilPushed(*scripts[7], nodetest::solidFrame(80, 40, kRed, content_source::ARGB_32BPP_X888, 4, 2, 7)));
        EXPECT_EQ(rgb(recorder.pictures.back(), 40, 20), c.shown);
        element.reset();
    }
}

TEST_F(MixerElementTest, BadLayoutsAreRefused)
{
    auto element = make(300, 90);
    element->setLayout({0, 0.0, 0.0, 1.5, 1.0}, {0, 0.0, 0.0, 1.0, 1.0});
    EXPECT_EQ(element->layoutRect1(), QRect(QPoint(0, 0), QPoint(199, 89)));
    EXPECT_EQ(LogCapture::instance().count("layout fractions outside [0, 1] refused"), 1);
}

TEST_F(MixerElementTest, FrameRateLimits)
{
    auto element = make(300, 90);
    element->mpSetMaximumFramesPerSecond(0);
    EXPECT_EQ(element->frameInterval(), 1);
    element->mpSetMaximumFramesPerSecond(15);
    EXPECT_EQ(element->frameInterval(), 66);
    element->setContentSource(window(7));
    EXPECT_EQ(scripts[7]->minimumInterval, 66);
    EXPECT_EQ(scripts[7]->maximumInterval, 1000);
}

TEST_F(MixerElementTest, OnlyTheSecondContentFillsTheWholePictureAndClaimsTheCursor)
{
    auto element = make(120, 60);
    element->mpSetEnabled(true);
    element->setContentSource2(window(8));
    ASSERT_EQ(scripts[8]->outputResolution.width, 120);
    Items items(1);
    element->mpPushData(items.list[0]);
    ASSERT_TRUE(deliverUntilPushed(*scripts[8], nodetest::solidFrame(120, 60, kBlue, content_source::ARGB_32BPP_X888, 4, 2, 8)));
    EXPECT_EQ(rgb(recorder.pictures.back(), 0, 0), 0x0000FFu);
    EXPECT_TRUE(recorder.cursor.back());
}

TEST_F(MixerElementTest, AnInvalidSecondWindowBecomesNullAtTheNextFirstContent)
{
    auto element = make(300, 90);
    invalidWindow = 8;
    element->setContentSource2(window(8));
    EXPECT_EQ(element->source2Type(), 2); // applied as given
    EXPECT_EQ(element->storedSource2Type(), 4);
    element->setContentSource(QStringLiteral("{\"sourceType\":\"Desktop\"}"));
    EXPECT_EQ(element->source2Type(), 4);
    EXPECT_EQ(element->source1Type(), 1);
    EXPECT_EQ(scripts[1]->type, 1); // the primary screen
}

TEST_F(MixerElementTest, TheCropReachesTheSecondSourceOnlyWhenUsable)
{
    auto element = make(300, 90);
    element->mpSetEnabled(true);
    element->setContentSource2(window(8));
    element->setSecondContentCrop(QRect(5, 5, 0, 10));
    EXPECT_EQ(scripts[8]->crop.width, 0);
    element->setSecondContentCrop(QRect(5, 6, 40, 30));
    EXPECT_EQ(scripts[8]->crop.x, 5);
    EXPECT_EQ(scripts[8]->crop.height, 30);
    element->mpSetEnabled(false);
    EXPECT_EQ(element->secondContentCrop().width(), 0);
}
