// The window content capture element over a recording Tolvi engine and scripted window sources:
// switching by source description, window frames, the foreground notice and the event texts.
#include "CaptureTestSupport.h"

#include "upserver/nodes/tests/NodeTestSupport.h"
#include "upserver/streaming/UPWindowContentCaptureElement.h"

#include "content_source/grabkit/DisplayState.h"
#include "eds/DesktopInterface.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <thread>
#include <vector>

using namespace capturetest;
using nodetest::EngineScript;
using nodetest::ScriptedEngine;
using testsupport::LogCapture;
using upserver::UPWindowContentCaptureElement;

namespace {

class WindowElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grabkit::resetDisplayState();
        LogCapture::instance().clear();
        edscommon::desktopinterface::Functions functions;
        functions.getDesktopConfiguration = [] {
            EDSDesktopConfiguration configuration;
            for (int id : {1, 2}) {
                EDSScreenInfo screen;
                screen.id = id + 10;
                screen.deviceName = QStringLiteral("\\\\.\\DISPLAY%1").arg(id);
                configuration.screens.append(screen);
            }
            return configuration;
        };
        functions.requestExtendedDesktop = [this](EDSExtDesktopRequest request) {
            requests.push_back(request);
            return true;
        };
        edscommon::desktopinterface::setFunctions(functions);
    }
    void TearDown() override { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }

    std::unique_ptr<UPWindowContentCaptureElement> make(int width = 64, int height = 48)
    {
        upserver::CaptureSourceServices services;
        services.createSource = [this](int32_t type, int64_t id) -> std::unique_ptr<content_source::IContentSource> {
            auto script = std::make_shared<EngineScript>();
            script->type = type;
            script->id = id;
            script->openFails = uncapturable.count(id) > 0;
            scripts[id] = script;
            ++created;
            return std::make_unique<ScriptedEngine>(script);
        };
        services.isForegroundWindow = [this](int64_t window) { return window == foreground; };
        services.screenName = [](int64_t screen) { return "\\\\.\\DISPLAY" + std::to_string(screen); };
        services.isPrimaryScreen = [](int64_t screen) { return screen == 1; };
        auto element = std::make_unique<UPWindowContentCaptureElement>(
            3, nullptr, 1, 0, 0, width - 1, height - 1, 0, 3, &listener, services,
            [log = engine] { return std::make_unique<RecordingEngine>(log); }, false);
        element->setNext(&recorder);
        return element;
    }
    static QString window(int64_t id) { return QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":%1}").arg(id); }

    std::shared_ptr<EngineLog> engine = std::make_shared<EngineLog>();
    std::map<int64_t, std::shared_ptr<EngineScript>> scripts;
    std::set<int64_t> uncapturable; // windows whose source does not open
    int created = 0;
    int64_t foreground = 0;
    std::vector<EDSExtDesktopRequest> requests;
    Recorder recorder;
    EventListener listener;
};

} // namespace

TEST_F(WindowElementTest, SwitchesBetweenTheEngineAndWindowSources)
{
    auto element = make();
    element->mpSetEnabled(true);
    ASSERT_EQ(engine->opens, 1);

    element->setContentSource(window(7));
    EXPECT_FALSE(element->isTolviMode());
    EXPECT_EQ(engine->closes, 1);
    ASSERT_EQ(created, 1);
    EngineScript& first = *scripts[7];
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(first.outputResolution.width, 64);
    EXPECT_EQ(first.aspectMode, content_source::KeepAspectRatio);
    EXPECT_EQ(first.outputFormat, content_source::ARGB_32BPP_X888);
    EXPECT_EQ(first.minimumInterval, 33);
    EXPECT_EQ(first.maximumInterval, 100);

    element->setContentSource(window(7)); // the same window: nothing
    EXPECT_EQ(created, 1);
    element->setContentSource(window(9)); // another: replaced and started (enabled)
    EXPECT_EQ(created, 2);
    EXPECT_EQ(first.stops, 1);
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(scripts[9]->starts, 1);

    element->mpSetEnabled(false);
    element->setContentSource(window(11)); // disabled: made and opened, not started
    EXPECT_EQ(scripts[11]->opens, 1);
    EXPECT_EQ(scripts[11]->starts, 0);

    element->setContentSource(QStringLiteral("{\"sourceType\":\"Desktop\"}"));
    EXPECT_TRUE(element->isTolviMode());
    EXPECT_EQ(element->contentSource(), nullptr);
    EXPECT_EQ(scripts[11]->closes, 1);
    EXPECT_EQ(engine->opens, 2); // the switch enables the element again
    EXPECT_TRUE(requests.empty());

    for (const char* ignored : {"{\"sourceID\":3}", "{\"sourceType\":\"Camera\",\"sourceID\":3}", "not json"}) {
        element->setContentSource(QString::fromLatin1(ignored));
        EXPECT_TRUE(element->isTolviMode());
        EXPECT_EQ(created, 3);
    }

    element->setContentSource(window(5));
    element->setContentSource(QStringLiteral("{\"sourceType\":\"Init\"}"));
    EXPECT_TRUE(element->isTolviMode());
    EXPECT_EQ(element->windowId(), 0);
    EXPECT_FALSE(element->isContentEnabled());
}

TEST_F(WindowElementTest, DesktopScreenIdAdjustsTheExtendedDesktop)
{
    auto element = make();
    struct Case {
        const char* description;
        size_t requests;
        int displayId;
        int mode;
    };
    const Case cases[] = {
        {"{\"sourceType\":\"Desktop\",\"sourceID\":2}", 1, 12, 1},
        {"{\"sourceType\":\"Desktop\",\"sourceID\":1}", 2, 11, 0},
        {"{\"sourceType\":\"Desktop\",\"sourceID\":0}", 2, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        element->setContentSource(QString::fromLatin1(c.description));
        ASSERT_EQ(requests.size(), c.requests);
        EXPECT_EQ(requests.back().displayId, c.displayId);
        EXPECT_EQ(requests.back().mode, c.mode);
    }
}

TEST_F(WindowElementTest, WindowFramesAreCopiedAndReported)
{
    auto element = make(64, 200);
    element->mpSetEnabled(true);
    element->setContentSource(window(7));
    Items items(4);
    for (auto* item : items.list)
        element->mpPushData(item);
    EngineScript& script = *scripts[7];

    // A background window that has not shown an OK frame: the notice is painted, the cursor claimed.
    auto frame = nodetest::solidFrame(64, 200, 0x00336699u, content_source::ARGB_32BPP_X888, 4, 2, 7);
    script.frame = frame;
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Error);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_TRUE(recorder.cursor[0]);
    EXPECT_EQ(recorder.pictures[0].pixel(0, 56) & 0xFFFFFFu, 0u);        // the black band (rows 52 to 147)
    EXPECT_EQ(recorder.pictures[0].pixel(0, 10) & 0xFFFFFFu, 0x336699u);   // above it the window

    // In front and OK: no notice, no cursor claim; later failures draw no notice for this window.
    foreground = 7;
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    foreground = 0;
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Error);
    ASSERT_EQ(recorder.count(), 3u);
    EXPECT_FALSE(recorder.cursor[1]);
    EXPECT_EQ(recorder.pictures[1].pixel(0, 100) & 0xFFFFFFu, 0x336699u);
    EXPECT_EQ(recorder.pictures[2].pixel(0, 100) & 0xFFFFFFu, 0x336699u);
    EXPECT_TRUE(recorder.cursor[2]);

    // A frame of another size is not pushed: the item waits for the next frame.
    script.frame = nodetest::solidFrame(32, 200, 0x00FF0000u, content_source::ARGB_32BPP_X888, 4, 2, 7);
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(recorder.count(), 3u);
    script.frame = frame;
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(recorder.count(), 4u);

    const QStringList texts = listener.texts();
    ASSERT_EQ(texts.size(), 5);
    const QJsonObject first = parsed(texts[0]);
    EXPECT_EQ(first["type"].toString(), "onFrameUpdated");
    const QJsonObject param = first["param"].toObject();
    EXPECT_EQ(param["result"].toString(), "SystemError");
    EXPECT_EQ(param["coordinate"].toObject()["x"].toInt(), 10);
    EXPECT_EQ(param["coordinate"].toObject()["y"].toInt(), 20);
    EXPECT_EQ(param["rect"].toObject()["width"].toInt(), 64);
    EXPECT_EQ(param["size"].toObject()["height"].toInt(), 200);
    EXPECT_EQ(param["id"].toInt(), 7);
    EXPECT_EQ(parsed(texts[1])["param"].toObject()["result"].toString(), "OK");

    // A new window starts without the OK mark.
    element->setContentSource(window(8));
    for (auto* item : items.list)
        element->mpPushData(item);
    scripts[8]->frame = nodetest::solidFrame(64, 200, 0x00336699u, content_source::ARGB_32BPP_X888, 4, 2, 8);
    scripts[8]->lockListener()->onFrameUpdated(content_source::IContentSource::WrongState);
    ASSERT_EQ(recorder.count(), 5u);
    EXPECT_EQ(recorder.pictures[4].pixel(0, 56) & 0xFFFFFFu, 0u);
}

TEST_F(WindowElementTest, DisablingStopsTheSourceAndEmptiesItsList)
{
    auto element = make();
    element->mpSetEnabled(true);
    element->setContentSource(window(7));
    Items items(2);
    for (auto* item : items.list)
        element->mpPushData(item);
    element->mpSetEnabled(false);
    EXPECT_EQ(scripts[7]->stops, 1);
    for (auto* item : items.list)
        EXPECT_EQ(item->referenceCount(), 1u);
    scripts[7]->frame = nodetest::solidFrame(64, 48, 1u, content_source::ARGB_32BPP_X888, 4, 2, 7);
    scripts[7]->lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(recorder.count(), 0u);
    element->mpSetEnabled(true);
    EXPECT_EQ(scripts[7]->starts, 2);
}

TEST_F(WindowElementTest, SourceEventsBecomeTexts)
{
    auto element = make();
    element->setContentSource(window(7));
    scripts[7]->lockListener()->onSourceLost();
    scripts[7]->lockListener()->onSourceMinimized();
    element->setContentSource(QStringLiteral("{\"sourceType\":\"Desktop\"}"));
    engine->listener->onScreenLost(1);
    // A lost screen names itself (its own removal is no loss to the one who removed it).
    EXPECT_EQ(listener.texts(), QStringList({"{\"type\":\"onSourceLost\"}", "{\"type\":\"onSourceMinimized\"}",
                                             "{\"type\":\"onSourceLost\",\"ScreenID\":1}"}));
    EXPECT_EQ(LogCapture::instance().count("[UPWindowContentCaptureElement::onGrabKitSourceLost]"), 1);
}

namespace {

// The encoder's side as the capturing element asks it: whether it still refines the last picture.
class RefiningRecorder : public Recorder {
public:
    void mpPushData(EDSScreenGrabberDataBase* base) override
    {
        if (auto* item = dynamic_cast<UPScreenGrabberData*>(base)) {
            repeats.push_back(item->repeatsPicture);
            lastNumber = item->frameNumber;
        }
        Recorder::mpPushData(base);
    }
    void mpSendMessage(UPElementMessage* message) override
    {
        if (message->type == UPElementMessage::RefinementQuery) {
            message->answered = true;
            message->refining = refining;
            message->lastEncodedFrame = lastNumber;
            return;
        }
        Recorder::mpSendMessage(message);
    }
    bool refining = false;
    uint32_t lastNumber = 0;
    std::vector<bool> repeats;
};

} // namespace

// With frame-rate control (the screen stream), a window source's frames go on as the Tolvi
// engine's do: the first of a source, then only changed pictures, an unchanged one only while the
// encoder refines (as a repeat) or after an encoder restart, and never sooner than the rate allows.
TEST_F(WindowElementTest, UnchangedWindowFramesStayHomeWithFrameRateControl)
{
    RefiningRecorder refining;
    auto element = make(64, 48);
    element->setNext(&refining);
    element->setFrameRateControlEnabled(true);
    element->mpSetMaximumFramesPerSecond(1000000); // no pace to keep to in this part
    element->mpSetEnabled(true);
    element->setContentSource(window(7));
    Items items(10);
    uint32_t number = 0;
    for (auto* item : items.list) {
        item->frameNumber = ++number;
        element->mpPushData(item);
    }
    EngineScript& script = *scripts[7];
    auto deliver = [&](uint32_t colour) {
        script.frame = nodetest::solidFrame(64, 48, colour, content_source::ARGB_32BPP_X888, 4, 2, 7);
        script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    };
    deliver(0x00336699u); // the first frame of the source
    EXPECT_EQ(refining.count(), 1u);
    deliver(0x00336699u); // unchanged
    deliver(0x00336699u);
    EXPECT_EQ(refining.count(), 1u);
    deliver(0x00FF0000u); // changed
    EXPECT_EQ(refining.count(), 2u);
    refining.refining = true;
    deliver(0x00FF0000u); // unchanged while the encoder refines: the picture again, as a repeat
    EXPECT_EQ(refining.count(), 3u);
    refining.refining = false;
    deliver(0x00FF0000u);
    EXPECT_EQ(refining.count(), 3u);
    UPElementMessage restart;
    restart.direction = UPElementMessage::TowardsSource;
    restart.type = UPElementMessage::RestartEncoder;
    element->mpProcessMessage(&restart); // the data connection came up: a key frame is needed
    deliver(0x00FF0000u);
    EXPECT_EQ(refining.count(), 4u);
    EXPECT_EQ(refining.repeats, (std::vector<bool>{false, false, true, false}));

    // At 1 frame per second: the frame budget lets two changes go at once, a third waits; a later
    // frame of the source (which delivers again within its longest interval) brings it.
    element->mpSetMaximumFramesPerSecond(1);
    deliver(0x0000FF00u);
    deliver(0x000000FFu);
    EXPECT_EQ(refining.count(), 6u);
    deliver(0x00FFFF00u);
    EXPECT_EQ(refining.count(), 6u) << "beyond the frame rate";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (refining.count() < 7 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        deliver(0x00FFFF00u);
    }
    ASSERT_EQ(refining.count(), 7u);
    EXPECT_EQ(refining.pictures[6].pixel(0, 0) & 0xFFFFFFu, 0xFFFF00u);
}

// A window whose source does not open (it is gone, or cannot be read) changes nothing: the window
// or the screen captured before goes on, and the listener hears which window could not be shared.
TEST_F(WindowElementTest, AWindowThatCannotBeOpenedLeavesTheCurrentSourceRunning)
{
    auto element = make();
    element->mpSetEnabled(true);
    uncapturable = {9};
    const QString notCapturable = QStringLiteral(R"({"SourceID":"9","SourceType":"Window","type":"onSourceNotCapturable"})");

    // From the screen: the engine stays open and enabled.
    element->setContentSource(window(9));
    EXPECT_TRUE(element->isTolviMode());
    EXPECT_FALSE(element->isWithheld());
    EXPECT_EQ(engine->closes, 0);
    EXPECT_EQ(scripts[9]->opens, 1);
    EXPECT_EQ(scripts[9]->starts, 0);
    EXPECT_EQ(scripts[9]->closes, 1);
    EXPECT_EQ(element->contentSource(), nullptr);

    // From a window: it keeps running and keeps its frames going.
    element->setContentSource(window(7));
    ASSERT_FALSE(element->isTolviMode());
    content_source::IContentSource* seven = element->contentSource();
    element->setContentSource(window(9));
    EXPECT_EQ(element->contentSource(), seven);
    EXPECT_EQ(element->windowId(), 7);
    EXPECT_EQ(scripts[7]->stops, 0);
    EXPECT_EQ(scripts[7]->closes, 0);
    EXPECT_EQ(listener.texts(), (QStringList{notCapturable, notCapturable}));

    // Once the window can be read, choosing it again works.
    uncapturable.clear();
    element->setContentSource(window(9));
    EXPECT_EQ(element->windowId(), 9);
    EXPECT_EQ(scripts[7]->closes, 1);
    EXPECT_EQ(scripts[9]->starts, 1);
    EXPECT_EQ(LogCapture::instance().count("window 9 cannot be captured"), 2);
}

// A share that starts for a window that cannot be opened (the element not enabled yet) gets nothing
// instead, the screen least of all: the engine stays closed however often the pipeline enables the
// element, until a new source description (the screen chosen, or nothing chosen) lets it go.
TEST_F(WindowElementTest, AShareStartingForAWindowThatCannotBeOpenedCapturesNothingElse)
{
    for (const char* next : {"{\"sourceType\":\"Desktop\"}", "{\"sourceType\":\"Init\"}"}) {
        SCOPED_TRACE(next);
        engine = std::make_shared<EngineLog>();
        auto element = make();
        uncapturable = {9};
        element->setContentSource(window(9));
        EXPECT_TRUE(element->isWithheld());
        for (int update = 0; update < 3; ++update) // every parameter update enables the elements
            element->mpSetEnabled(true);
        EXPECT_EQ(engine->opens, 0);
        EXPECT_EQ(element->contentSource(), nullptr);
        EXPECT_EQ(LogCapture::instance().count("nothing else is captured for it"), 1);
        element->setContentSource(QString::fromLatin1(next));
        EXPECT_FALSE(element->isWithheld());
        EXPECT_EQ(engine->opens, 1); // enabled as the pipeline asked
        LogCapture::instance().clear();
    }
    // Withheld while not enabled, then a window that opens: it is captured.
    auto element = make();
    element->setContentSource(window(9));
    uncapturable.clear();
    element->setContentSource(window(9));
    EXPECT_FALSE(element->isWithheld());
    EXPECT_FALSE(element->isTolviMode());
    EXPECT_EQ(scripts[9]->starts, 1);
}

// A source that heard of no change hands out its last frame again: the same pixels with the same
// capture time. The element takes it as unchanged without reading it (here its pixels changed behind
// the element's back and still nothing goes); a frame of a new capture time is compared and goes.
TEST_F(WindowElementTest, AFrameHandedOutAgainIsNotReadAgain)
{
    RefiningRecorder refining;
    auto element = make(64, 48);
    element->setNext(&refining);
    element->setFrameRateControlEnabled(true);
    element->mpSetMaximumFramesPerSecond(1000000);
    element->mpSetEnabled(true);
    element->setContentSource(window(7));
    Items items(10);
    uint32_t number = 0;
    for (auto* item : items.list) {
        item->frameNumber = ++number;
        element->mpPushData(item);
    }
    EngineScript& script = *scripts[7];
    auto frame = nodetest::solidFrame(64, 48, 0x00336699u, content_source::ARGB_32BPP_X888, 4, 2, 7);
    frame->setTimestamp(1000);
    script.frame = frame;
    auto* pixels = const_cast<uint8_t*>(frame->getData());
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(refining.count(), 1u);
    std::memset(pixels, 0xFF, 64 * 4); // not what a source does: shows that the pixels are not read
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(refining.count(), 1u);
    frame->setTimestamp(2000);
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(refining.count(), 2u);
    frame->setTimestamp(3000); // a new capture of the same picture: compared, unchanged
    script.lockListener()->onFrameUpdated(content_source::IContentSource::Success);
    EXPECT_EQ(refining.count(), 2u);
}
