// The video source node over a scripted capture engine.
#include "NodeTestSupport.h"

#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/VideoSourceNode.h"
#include "upserver/nodes/VideoSourceNodeListener.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Threads.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

using namespace upserver;
using nodetest::EngineScript;
using testsupport::LogCapture;

namespace {

struct SourceEvents : VideoSourceNodeListener {
    void onFrameUpdated(const content_source::Rect& coordinate, const content_source::Rect& content,
                        int mode) override
    {
        frames.push_back({coordinate, content});
        modes.push_back(mode);
    }
    void onDataContainsCursor(bool contains) override { cursor.push_back(contains); }
    void onSourceLost(int type, int64_t id) override { lost.push_back({type, id}); }
    void onSourceMinimized(int type, int64_t id) override { minimized.push_back({type, id}); }
    void onSourceNotCapturable(int type, int64_t id) override { notCapturable.push_back({type, id}); }
    void onNativeResolutionChanged(int w, int h, int type, int64_t id) override
    {
        native.push_back({w * 10000 + h, type * 1000 + int(id)});
    }
    std::vector<std::pair<content_source::Rect, content_source::Rect>> frames;
    std::vector<int> modes;
    std::vector<bool> cursor;
    std::vector<std::pair<int, int64_t>> lost, minimized, notCapturable;
    std::vector<std::pair<int, int>> native;
};

struct SourceFixture {
    explicit SourceFixture(int chunkSize = 1920 * 1088 * 4)
        : pool(std::make_shared<FixedSizeMemoryPoolImp>(chunkSize)), script(std::make_shared<EngineScript>())
    {
        NodeFactories factories;
        factories.contentSource = [this](int32_t type, int64_t id) -> std::unique_ptr<content_source::IContentSource> {
            ++created;
            if (!exists)
                return nullptr;
            script->type = type;
            script->id = id;
            return std::make_unique<nodetest::ScriptedEngine>(script);
        };
        factories.isForegroundWindow = [this](int64_t) { return foreground.load(); };
        factories.engineOpenWait = nodetest::kOpenEndsWithinTheCall;
        node = std::make_shared<VideoSourceNode>(pool, factories);
        node->setListener(wake);
        node->setSourceListener(events);
    }
    std::shared_ptr<VideoFrame> next()
    {
        return std::dynamic_pointer_cast<VideoFrame>(node->processOutput());
    }

    std::shared_ptr<FixedSizeMemoryPoolImp> pool;
    std::shared_ptr<EngineScript> script;
    std::shared_ptr<nodetest::RecordingListener> wake = std::make_shared<nodetest::RecordingListener>();
    std::shared_ptr<SourceEvents> events = std::make_shared<SourceEvents>();
    std::shared_ptr<VideoSourceNode> node;
    std::atomic<bool> foreground{true};
    bool exists = true;
    int created = 0;
};

} // namespace

// The engine is set up for the content size in 32-bit colour, keeping the aspect ratio, 33 to
// 1000 ms apart; each update gives one frame of the full size with the picture top-left and the
// padding black although the reused chunk held an older picture there.
TEST(SourceNode, PadsThePictureIntoTheFullStreamSize)
{
    struct Case {
        UPStreamDescription description;
        int pictureWidth, pictureHeight;
    };
    for (const Case& c : {Case{{1920, 1088, 0, 8}, 1920, 1080}, Case{{1296, 720, 16, 0}, 1280, 720},
                          Case{{640, 368, 8, 8}, 632, 360}}) {
        SCOPED_TRACE(c.description.width);
        SourceFixture f;
        ASSERT_TRUE(f.node->setContentSource(1, 1));
        ASSERT_TRUE(f.node->setStreamDescription(c.description));
        EXPECT_EQ(f.script->outputResolution, (content_source::Size{c.pictureWidth, c.pictureHeight}));
        EXPECT_EQ(f.script->outputFormat, content_source::ARGB_32BPP_X888);
        EXPECT_EQ(f.script->aspectMode, content_source::KeepAspectRatio);
        EXPECT_EQ(f.script->minimumInterval, 33);
        EXPECT_EQ(f.script->maximumInterval, 1000);
        EXPECT_EQ(f.script->state, content_source::IContentSource::Opened);
        ASSERT_TRUE(f.node->start());
        EXPECT_EQ(f.script->state, content_source::IContentSource::Started);

        { // dirty the chunk the frame will reuse
            auto dirty = f.pool->allocate();
            std::memset(dirty.get(), 0x77, size_t(f.pool->getChunkSize()));
        }
        EXPECT_FALSE(f.node->hasOutput());
        f.script->deliver(nodetest::solidFrame(c.pictureWidth, c.pictureHeight, 0x00336699));
        EXPECT_EQ(f.wake->hasOutput.load(), 1);
        ASSERT_TRUE(f.node->hasOutput());
        auto frame = f.next();
        ASSERT_TRUE(frame && frame->data);
        EXPECT_FALSE(f.node->hasOutput());
        EXPECT_EQ(frame->width, c.description.width);
        EXPECT_EQ(frame->height, c.description.height);
        int wrong = 0;
        for (int y = 0; y < frame->height; ++y)
            for (int x = 0; x < frame->width; ++x) {
                const bool inside = x < c.pictureWidth && y < c.pictureHeight;
                wrong += nodetest::pixelAt(*frame, x, y) != (inside ? 0x00336699u : 0u);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// The description the Base Unit answers usually asks for the size the engine was opened with: the
// open engine is kept (opening one costs seconds on a busy machine); another size opens it again.
TEST(SourceNode, KeepsTheOpenEngineWhenTheDescriptionKeepsItsSize)
{
    SourceFixture f;
    ASSERT_TRUE(f.node->setContentSource(1, 1)); // no description yet: the native 1920x1080
    EXPECT_EQ(f.script->opens, 1);
    const int closes = f.script->closes;
    ASSERT_TRUE(f.node->setStreamDescription({1920, 1088, 0, 8}));
    EXPECT_EQ(f.script->opens, 1);
    EXPECT_EQ(f.script->closes, closes);
    EXPECT_EQ(f.script->state, content_source::IContentSource::Opened);
    ASSERT_TRUE(f.node->setStreamDescription({1296, 720, 16, 0}));
    EXPECT_EQ(f.script->opens, 2);
    EXPECT_EQ(f.script->outputResolution, (content_source::Size{1280, 720}));
    ASSERT_TRUE(f.node->start());
    f.script->deliver(nodetest::solidFrame(1280, 720, 0x00336699));
    auto frame = f.next();
    ASSERT_TRUE(frame && frame->data);
    EXPECT_EQ(frame->width, 1296);
    EXPECT_EQ(frame->height, 720);
}

// Frames the node cannot use are refused with the reason, each time it is asked.
TEST(SourceNode, RefusesFramesOfAnotherSizeOrFormat)
{
    LogCapture::instance().clear();
    SourceFixture f;
    ASSERT_TRUE(f.node->setContentSource(1, 5));
    EXPECT_EQ(f.script->outputResolution, (content_source::Size{1920, 1080})); // no description: native size
    f.script->deliver(nodetest::solidFrame(1920, 1080, 1));
    EXPECT_FALSE(f.next());
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::processOutput] Incorrect size. Type : 1 ID : 5"), 1);
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::processOutput] Target size: -1x-1"), 1);
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::processOutput] Real size:1920x1080"), 1);
    EXPECT_TRUE(f.node->hasOutput()) << "the update stays for the next pass";

    f.node->setStreamDescription({640, 360, 0, 0});
    f.script->deliver(nodetest::solidFrame(640, 360, 0, content_source::RGB_24BPP_888, 3));
    EXPECT_FALSE(f.next());
    EXPECT_EQ(LogCapture::instance().count(
                  "[upserver::VideoSourceNode::processOutput] Unsupported pixel size: 3, Color format: RGB_24BPP_888"),
              1);
    f.script->deliver(nullptr);
    EXPECT_FALSE(f.next());
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::processOutput] Frame is null. Type : 1 ID : 5"), 1);

    // A pool whose chunks cannot hold the stream size: logged, nothing passed on.
    SourceFixture small(64);
    ASSERT_TRUE(small.node->setContentSource(1, 1));
    small.node->setStreamDescription({640, 360, 0, 0});
    small.script->deliver(nodetest::solidFrame(640, 360, 5));
    EXPECT_FALSE(small.next());
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::processOutput] The memory pool failed"), 1);
}

// A window in the foreground without the pointer drawn: onFrameUpdated for every frame; leaving
// the foreground: the pointer counts as in the picture (told once, no frame events); back: told
// once again.
TEST(SourceNode, WindowPointerFollowsTheForeground)
{
    SourceFixture f;
    ASSERT_TRUE(f.node->setContentSource(2, 4242));
    f.node->setStreamDescription({320, 240, 0, 0});
    f.node->start();
    const auto frame = [&] {
        f.script->deliver(nodetest::solidFrame(320, 240, 9, content_source::ARGB_32BPP_X888, 4, 2, 4242));
        ASSERT_TRUE(f.next());
    };
    frame();
    frame();
    EXPECT_EQ(f.events->cursor, (std::vector<bool>{false}));
    EXPECT_EQ(f.events->frames.size(), 2u);
    EXPECT_EQ(f.events->frames[0].first, (content_source::Rect{10, 20, 320, 240}));
    EXPECT_EQ(f.events->modes[0], 2);
    f.foreground = false;
    frame();
    frame();
    EXPECT_EQ(f.events->cursor, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.events->frames.size(), 2u);
    f.foreground = true;
    frame();
    frame();
    EXPECT_EQ(f.events->cursor, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.events->frames.size(), 4u);
}

// Source events go to the listener with the engine's type and id; a factory that makes nothing
// leaves the node without a source.
TEST(SourceNode, SourceEventsAndMissingSources)
{
    LogCapture::instance().clear();
    SourceFixture f;
    ASSERT_TRUE(f.node->setContentSource(2, 77));
    auto listener = f.script->lockListener();
    ASSERT_TRUE(listener);
    listener->onSourceLost();
    listener->onSourceMinimized();
    listener->onNativeResolutionChanged(800, 600);
    EXPECT_EQ(f.events->lost, (std::vector<std::pair<int, int64_t>>{{2, 77}}));
    EXPECT_EQ(f.events->minimized, (std::vector<std::pair<int, int64_t>>{{2, 77}}));
    EXPECT_EQ(f.events->native, (std::vector<std::pair<int, int>>{{8000600, 2077}}));
    EXPECT_EQ(f.node->getSourceType(), 2);
    EXPECT_EQ(f.node->getNativeSize().width, 1920);

    f.exists = false;
    EXPECT_FALSE(f.node->setContentSource(2, 78));
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::setContentSource] source not exist ID:78"), 1);
    EXPECT_FALSE(f.node->start());
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoSourceNode::start] SourceNotExist."), 1);
    EXPECT_EQ(f.node->getSourceType(), 4);
    EXPECT_EQ(f.node->getNativeSize().width, 0);
    EXPECT_FALSE(f.next());
}

// A window whose engine does not open leaves the engine before it in place (it starts again with
// the stream) and is reported; a window that opens replaces it.
TEST(SourceNode, AWindowThatCannotBeOpenedLeavesTheEngineBefore)
{
    SourceFixture f;
    ASSERT_TRUE(f.node->setContentSource(1, 1));
    const std::shared_ptr<EngineScript> screen = f.script;
    f.script = std::make_shared<EngineScript>();
    f.script->openFails = true;
    EXPECT_FALSE(f.node->setContentSource(2, 78));
    EXPECT_EQ(f.events->notCapturable, (std::vector<std::pair<int, int64_t>>{{2, 78}}));
    EXPECT_EQ(f.node->getSourceType(), 1);
    EXPECT_TRUE(f.node->start());
    EXPECT_EQ(screen->starts, 1);
    EXPECT_EQ(f.script->starts, 0);
    f.node->stop();

    f.script = std::make_shared<EngineScript>();
    EXPECT_TRUE(f.node->setContentSource(2, 79));
    EXPECT_EQ(f.node->getSourceType(), 2);
    EXPECT_EQ(f.events->notCapturable.size(), 1u);
}

// The capture rectangle reaches the engine at once and on start; stop clears it.
TEST(SourceNode, CaptureRectangleUntilStop)
{
    SourceFixture f;
    ASSERT_TRUE(f.node->setContentSource(1, 1));
    f.node->setCaptureRect(10, 20, 300, 200);
    EXPECT_EQ(f.script->crop, (content_source::Rect{10, 20, 300, 200}));
    f.script->crop = {};
    f.node->start();
    EXPECT_EQ(f.script->crop, (content_source::Rect{10, 20, 300, 200}));
    f.node->stop();
    f.script->crop = {};
    f.node->start();
    EXPECT_EQ(f.script->crop, (content_source::Rect{}));
    f.node->setCaptureRect(-1, 0, 10, 10);
    EXPECT_EQ(f.script->crop, (content_source::Rect{}));
}

// An engine's open that takes as long as the test likes holds up neither the stream's thread (it
// serves the data connection) nor a start: the engine starts when its open ends. Whatever the
// open ends in, the lane's thread ends with it and no engine but the current one stays.
TEST(SourceNode, AnOpenAtWorkHoldsNothingUpAndLeavesNothingBehind)
{
    enum class Then { Ends, Replaced, WindowRefused, FirstWindow, Stopped };
    struct Case {
        const char* name;
        Then then;
    };
    const Case cases[] = {{"the open ends", Then::Ends},
                          {"another source while it opens", Then::Replaced},
                          {"a window that cannot be opened, found out late", Then::WindowRefused},
                          {"a window as the first source", Then::FirstWindow},
                          {"the share stops while it opens", Then::Stopped}};
    // Far above the stream thread's short wait for an open, far below the held open.
    constexpr auto kReturnsWithin = std::chrono::milliseconds(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int64_t, std::shared_ptr<EngineScript>> scripts;
        NodeFactories factories;
        factories.contentSource = nodetest::scriptedEngines(scripts);
        factories.isForegroundWindow = [](int64_t) { return true; };
        auto gate = std::make_shared<nodetest::Gate>();
        const auto threadsBefore = testsupport::threadIds();
        auto events = std::make_shared<SourceEvents>();
        auto node = std::make_shared<VideoSourceNode>(std::make_shared<FixedSizeMemoryPoolImp>(320 * 240 * 4), factories);
        node->setSourceListener(events);
        node->setStreamDescription({320, 240, 0, 0});
        // The slow engine: source 5 (a desktop), or window 9 in front of the running desktop 1.
        const bool window = c.then == Then::WindowRefused || c.then == Then::FirstWindow;
        const int64_t slow = window ? 9 : 5;
        scripts[slow] = std::make_shared<EngineScript>();
        scripts[slow]->beforeOpen = [gate] { gate->pass(); };
        scripts[slow]->openFails = c.then == Then::WindowRefused;
        if (c.then == Then::WindowRefused) {
            ASSERT_TRUE(node->setContentSource(1, 1));
            ASSERT_TRUE(node->start());
        }

        auto began = std::chrono::steady_clock::now();
        EXPECT_TRUE(node->setContentSource(window ? 2 : 1, slow));
        EXPECT_LT(std::chrono::steady_clock::now() - began, kReturnsWithin);
        ASSERT_TRUE(gate->waitForArrival(std::chrono::seconds(20)));
        EXPECT_TRUE(node->start()) << "a start while it opens is kept for its end";
        began = std::chrono::steady_clock::now();
        EXPECT_TRUE(node->setStreamDescription({320, 240, 0, 0})) << "the size it opens for";
        EXPECT_LT(std::chrono::steady_clock::now() - began, kReturnsWithin);
        if (c.then == Then::WindowRefused) {
            EXPECT_EQ(node->getSourceType(), 1) << "the desktop goes on while the window opens";
            EXPECT_EQ(scripts[1]->state, content_source::IContentSource::Started);
        }
        if (c.then == Then::Replaced) {
            began = std::chrono::steady_clock::now();
            node->setContentSource(1, 6);
            EXPECT_LT(std::chrono::steady_clock::now() - began, kReturnsWithin);
            EXPECT_TRUE(node->start());
        }
        if (c.then == Then::Stopped) {
            began = std::chrono::steady_clock::now();
            node->stop();
            EXPECT_LT(std::chrono::steady_clock::now() - began, kReturnsWithin);
        }
        gate->release();
        ASSERT_TRUE(node->waitForEngine(std::chrono::seconds(20)));

        auto& s = *scripts[slow];
        EXPECT_EQ(s.opens, 1) << "opened again for the size it was opening for";
        switch (c.then) {
        case Then::Ends:
            EXPECT_EQ(s.state, content_source::IContentSource::Started);
            EXPECT_EQ(s.outputResolution.width, 320);
            break;
        case Then::Replaced:
            EXPECT_EQ(s.starts, 0);
            EXPECT_EQ(s.destroyed, 1);
            EXPECT_EQ(s.state, content_source::IContentSource::Closed);
            EXPECT_EQ(scripts[6]->state, content_source::IContentSource::Started);
            break;
        case Then::WindowRefused:
            EXPECT_EQ(s.destroyed, 1);
            EXPECT_EQ(node->getSourceType(), 1);
            EXPECT_EQ(scripts[1]->state, content_source::IContentSource::Started);
            EXPECT_EQ(events->notCapturable, (std::vector<std::pair<int, int64_t>>{{2, 9}}));
            break;
        case Then::FirstWindow:
            EXPECT_EQ(node->getSourceType(), 2);
            EXPECT_EQ(s.state, content_source::IContentSource::Started);
            EXPECT_TRUE(events->notCapturable.empty());
            break;
        case Then::Stopped:
            EXPECT_EQ(s.starts, 0) << "the stop came before the open's end";
            EXPECT_NE(s.state, content_source::IContentSource::Started);
            break;
        }
        // The threads the node started for the open have ended (a thread of the case before may
        // end meanwhile: it is not counted).
        EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::threadsStartedSince(threadsBefore) == 0; }))
            << testsupport::threadsStartedSince(threadsBefore) << " threads started since still run";
        node.reset();
        for (const auto& [id, script] : scripts)
            EXPECT_EQ(script->destroyed, 1) << "engine " << id;
    }
}
