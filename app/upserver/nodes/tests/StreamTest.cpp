// The video streams over scripted capture engines, the real encoder and a loopback data-plane peer.
#include "DataPlanePeer.h"
#include "NodeTestSupport.h"

#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoMixedStream.h"
#include "upserver/nodes/VideoMixerNodeInput.h"
#include "upserver/nodes/VideoSourceNodeListenerImp.h"
#include "upserver/nodes/VideoStream.h"
#include "upserver/streaming/ContentLayout.h"

#include "codecs/EDSTimerTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"

#include "testsupport/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace upserver;
using nodetest::EngineScript;
using pipelinetest::DataPlanePeer;
using pipelinetest::LoopbackConnectionClient;
using pipelinetest::waitUntil;
using testsupport::LogCapture;

namespace {

struct StreamFixture {
    StreamFixture()
    {
        factories.contentSource = nodetest::scriptedEngines(engines, [this] { ++created; });
        factories.engineOpenWait = nodetest::kOpenEndsWithinTheCall;
        factories.isForegroundWindow = [](int64_t) { return true; };
    }
    template <class Stream>
    std::unique_ptr<Stream> make()
    {
        return std::make_unique<Stream>("127.0.0.1", &client, &proxy, factories);
    }
    bool connect(VideoStreamBase& stream)
    {
        stream.connect("S/1/1/video", peer.encryptionKey, peer.authenticationKey);
        return waitUntil([&] { return stream.isConnected(); }, 10000);
    }
    // The engine of source `id` delivers one picture of its current output size.
    void deliver(int64_t id, uint32_t colour = 0x00806040)
    {
        auto& s = *engines.at(id);
        s.deliver(nodetest::solidFrame(s.outputResolution.width, s.outputResolution.height, colour));
    }

    // Delivers the pictures until the peer has a frame: a source keeps delivering while it runs, and a
    // picture that meets a pipeline still starting on a busy machine is not kept for later.
    bool deliverUntilSent(const std::vector<std::pair<int64_t, uint32_t>>& pictures, int timeoutMs)
    {
        auto next = std::chrono::steady_clock::now();
        return waitUntil(
            [&] {
                if (!peer.frames.empty())
                    return true;
                if (std::chrono::steady_clock::now() >= next) {
                    for (const auto& p : pictures)
                        deliver(p.first, p.second);
                    next = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                }
                return false;
            },
            timeoutMs);
    }

    DataPlanePeer peer{DataPlanePeer::Acks::EveryFrame};
    LoopbackConnectionClient client{peer.port()};
    EDSTimerTimestampProvider clock;
    EDSTimestampProxy proxy{&clock};
    NodeFactories factories;
    std::map<int64_t, std::shared_ptr<EngineScript>> engines;
    int created = 0;
};

struct Counting : VideoSourceNodeListener {
    void onFrameUpdated(const content_source::Rect&, const content_source::Rect&, int) override {}
    void onDataContainsCursor(bool) override {}
    void onSourceLost(int, int64_t id) override { lost.push_back(id); }
    void onSourceMinimized(int, int64_t) override {}
    void onNativeResolutionChanged(int, int, int, int64_t) override {}
    std::vector<int64_t> lost;
};

int startsLogged()
{
    return LogCapture::instance().count("startPipeline] restart encoder sessionID:S/1/1/video");
}

} // namespace

// The pipeline runs only while connected and not paused; repeated pause or resume change nothing.
TEST(VideoStream, RunsOnlyWhileConnectedAndResumed)
{
    LogCapture::instance().clear();
    StreamFixture f;
    auto stream = f.make<VideoStream>();
    stream->setSharingContent(1, 1);
    stream->setStreamingDescription({320, 240, 0, 0});
    EXPECT_TRUE(stream->isPaused());
    EXPECT_FALSE(stream->isConnected());
    struct Step {
        const char* action;
        bool running;
        int starts;
    };
    const std::vector<Step> steps = {{"connect", false, 0}, {"resume", true, 1}, {"resume", true, 1},
                                     {"pause", false, 1},   {"pause", false, 1}, {"resume", true, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        const std::string action = s.action;
        if (action == "connect")
            ASSERT_TRUE(f.connect(*stream));
        else if (action == "resume")
            stream->resume();
        else
            stream->pause();
        EXPECT_EQ(stream->isPipelineRunning(), s.running);
        EXPECT_EQ(startsLogged(), s.starts);
    }
    ASSERT_TRUE(f.deliverUntilSent({{1, 0x00806040}}, 60000));
    EXPECT_EQ(f.peer.frames[0].header.word2, 1) << "the first frame is a key frame";
    EXPECT_EQ(f.peer.frames[0].header.word3, 320);
    EXPECT_EQ(f.peer.descriptors, (std::vector<QString>{"S/1/1/video"}));
    // The same content again is no change; another one restarts.
    stream->setSharingContent(1, 1);
    EXPECT_EQ(f.created, 1);
    EXPECT_EQ(startsLogged(), 2);
    stream->setSharingContent(1, 2);
    EXPECT_EQ(f.created, 2);
    EXPECT_EQ(startsLogged(), 3);
    // Sizes of zero or the stored one are ignored.
    stream->setStreamingDescription({0, 240, 0, 0});
    stream->setStreamingDescription({320, 240, 0, 0});
    EXPECT_EQ(startsLogged(), 3);
}

// A larger size brings a new pool and new nodes once (listener kept); a smaller one keeps that pool.
TEST(VideoStream, GrowsItsPoolButNeverShrinksIt)
{
    StreamFixture f;
    auto stream = f.make<VideoStream>();
    auto listener = std::make_shared<Counting>();
    stream->setVideoSourceNodeListener(listener);
    stream->setSharingContent(1, 1);
    EXPECT_EQ(stream->getPool()->getChunkSize(), VideoStreamBase::kInitialPoolChunkSize);
    auto firstEncoder = stream->getEncoderNode();
    stream->setStreamingDescription({1920, 1088, 0, 8});
    EXPECT_EQ(stream->getEncoderNode(), firstEncoder);
    stream->setStreamingDescription({3840, 2160, 0, 0});
    auto big = stream->getPool();
    EXPECT_EQ(big->getChunkSize(), 3840 * 2160 * 4);
    EXPECT_NE(stream->getEncoderNode(), firstEncoder);
    EXPECT_EQ(f.engines.at(1)->outputResolution, (content_source::Size{3840, 2160}));
    stream->setStreamingDescription({1280, 720, 0, 0});
    EXPECT_EQ(stream->getPool(), big);
    EXPECT_EQ(f.engines.at(1)->outputResolution, (content_source::Size{1280, 720}));
    f.engines.at(1)->lockListener()->onSourceLost();
    EXPECT_EQ(listener->lost, (std::vector<int64_t>{1}));
}

// Frames the output node still holds when a larger size replaces the pool stay valid and are sent.
TEST(VideoStream, FramesOfTheOldPoolOutliveIt)
{
    StreamFixture f;
    auto stream = f.make<VideoStream>();
    stream->setSharingContent(1, 1);
    stream->setStreamingDescription({320, 240, 0, 0});
    ASSERT_TRUE(f.connect(*stream));
    stream->resume();
    auto output = stream->getOutputNode();
    f.deliver(1);
    // This thread runs the output node: without its event loop the frame stays queued there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output->queuedCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(output->queuedCount(), 1);
    std::weak_ptr<FixedSizeMemoryPool> oldPool = stream->getPool();
    stream->setStreamingDescription({3840, 2160, 0, 0});
    EXPECT_TRUE(oldPool.expired());
    ASSERT_TRUE(waitUntil([&] { return f.peer.frames.size() == 1; }, 10000));
    EXPECT_EQ(f.peer.frames[0].header.word3, 320);
    EXPECT_GT(f.peer.frames[0].data.size(), 4u);
    EXPECT_EQ(f.peer.frames[0].data[0], 0);
    EXPECT_EQ(f.peer.frames[0].data[3], 1) << "an H.264 start code from the old pool's chunk";
}

// A stream whose source does not start stays stopped; a mixed stream starts its pipeline anyway.
TEST(VideoStream, ASourceThatFailsToStart)
{
    LogCapture::instance().clear();
    StreamFixture f;
    f.engines[1] = std::make_shared<EngineScript>();
    f.engines[1]->startFails = true;
    auto single = f.make<VideoStream>();
    single->setSharingContent(1, 1);
    single->setStreamingDescription({320, 240, 0, 0});
    ASSERT_TRUE(f.connect(*single));
    single->resume();
    EXPECT_FALSE(single->isPipelineRunning());
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoStream::startPipeline] source start failed sessionID:S/1/1/video"), 1);

    auto mixed = f.make<VideoMixedStream>();
    mixed->setSharingContent(1, 1);
    mixed->setStreamingDescription({320, 240, 0, 0});
    ASSERT_TRUE(f.connect(*mixed));
    mixed->resume();
    EXPECT_TRUE(mixed->isPipelineRunning());
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoMixedStream::startPipeline] source start failed"), 1);
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoMixedStream::startPipeline] second source start failed"), 1);
}

// Mixer inputs follow the contents; with both, each source is set to its rectangle. A larger size
// rebuilds the nodes with the contents, listeners, enabled inputs and layouts they had.
// The stream's thread serves its data connection and is the thread that sets the content: an
// engine whose open takes 6 s must not silence the connection. The Base Unit drops a client it has
// not heard for 4 s; it hears an alive at least every 1.5 s here, and the first frame comes once
// the engine is open.
TEST(VideoStream, AliveRhythmHoldsWhileTheEngineTakesSixSecondsToOpen)
{
    constexpr auto kOpenTakes = std::chrono::milliseconds(6000);
    constexpr qint64 kLongestSilenceMs = 1500;
    StreamFixture f;
    auto slow = std::make_shared<EngineScript>();
    slow->beforeOpen = [kOpenTakes] { std::this_thread::sleep_for(kOpenTakes); };
    f.engines[7] = slow;
    f.factories.engineOpenWait = {}; // the node's own short wait
    auto stream = f.make<VideoStream>();
    stream->setStreamingDescription({320, 240, 0, 0});
    ASSERT_TRUE(f.connect(*stream));
    stream->resume();
    const qint64 asked = f.peer.clock.elapsed();
    stream->setSharingContent(1, 7);
    EXPECT_LT(f.peer.clock.elapsed() - asked, 2000) << "the content change waited for the open";
    // The engine delivers while it runs, as a real one does.
    ASSERT_TRUE(waitUntil(
        [&] {
            bool started = false;
            {
                std::lock_guard<std::mutex> lock(slow->mutex);
                started = slow->state == content_source::IContentSource::Started;
            }
            if (started)
                f.deliver(7);
            return !f.peer.frames.empty();
        },
        60000))
        << "no frame after the open";
    const qint64 firstFrameAt = f.peer.frames.front().atMs;
    EXPECT_GE(firstFrameAt - asked, kOpenTakes.count() - 100);
    qint64 last = asked;
    int alives = 0;
    for (const auto& [type, at] : f.peer.clientMessages) {
        if (at < asked || at > firstFrameAt)
            continue;
        alives += type == 5;
        EXPECT_LE(at - last, kLongestSilenceMs) << "silent from " << last - asked << " ms to " << at - asked;
        last = at;
    }
    EXPECT_LE(firstFrameAt - last, kLongestSilenceMs);
    EXPECT_GE(alives, 4) << "alives while the engine opened";
    EXPECT_EQ(f.peer.connections, 1);
    EXPECT_EQ(f.peer.frames.front().header.word2, 1) << "the first frame is a key frame";
}

TEST(VideoMixedStream, InputsLayoutsAndRebuild)
{
    StreamFixture f;
    auto stream = f.make<VideoMixedStream>();
    auto first = std::make_shared<Counting>(), second = std::make_shared<Counting>();
    stream->setVideoSourceNodeListener(first);
    stream->setSecondVideoSourceNodeListener(second);
    stream->setStreamingDescription({1920, 1080, 0, 0});
    auto mixer = stream->getMixerNode();
    stream->setSharingContent(1, 0); // a desktop without id names no source
    EXPECT_FALSE(mixer->getInput1()->isEnabled());
    stream->setSharingContent(4, 3);
    EXPECT_FALSE(mixer->getInput1()->isEnabled());
    stream->setSharingContent(2, 11);
    EXPECT_TRUE(mixer->getInput1()->isEnabled());
    EXPECT_EQ(f.engines.at(11)->outputResolution, (content_source::Size{1920, 1080})) << "alone: the stream's size";
    stream->setSecondSharingContent(2, 22);
    EXPECT_TRUE(mixer->getInput2()->isEnabled());
    EXPECT_EQ(f.engines.at(11)->outputResolution, (content_source::Size{1280, 1080}));
    EXPECT_EQ(f.engines.at(22)->outputResolution, (content_source::Size{640, 1080}));

    ContentLayout l1{0, 0.0, 0.0, 0.5, 1.0}, l2{1, 0.5, 0.0, 0.5, 0.5};
    stream->setLayouts(l1, l2);
    EXPECT_EQ(f.engines.at(22)->outputResolution, (content_source::Size{960, 540}));
    ContentLayout bad{0, 0.0, 0.0, 1.5, 1.0};
    stream->setLayouts(bad, l2);
    EXPECT_EQ(f.engines.at(11)->outputResolution, (content_source::Size{960, 1080})) << "refused layouts change nothing";

    stream->setStreamingDescription({3840, 2160, 0, 0});
    auto rebuilt = stream->getMixerNode();
    ASSERT_NE(rebuilt, mixer);
    EXPECT_TRUE(rebuilt->getInput1()->isEnabled());
    EXPECT_TRUE(rebuilt->getInput2()->isEnabled());
    EXPECT_EQ(rebuilt->getLayout2().h, 0.5);
    EXPECT_TRUE(rebuilt->getContentLayoutRect2() == (VideoMixerNode::Rect{1920, 0, 1920, 1080}));
    EXPECT_EQ(f.engines.at(11)->outputResolution, (content_source::Size{1920, 2160}));
    EXPECT_EQ(f.engines.at(22)->outputResolution, (content_source::Size{1920, 1080}));
    f.engines.at(11)->lockListener()->onSourceLost();
    f.engines.at(22)->lockListener()->onSourceLost();
    EXPECT_EQ(first->lost, (std::vector<int64_t>{11}));
    EXPECT_EQ(second->lost, (std::vector<int64_t>{22}));

    // Two sources composed and sent.
    ASSERT_TRUE(f.connect(*stream));
    stream->resume();
    ASSERT_TRUE(f.deliverUntilSent({{11, 0x00FF0000}, {22, 0x000000FF}}, 60000));
    EXPECT_EQ(f.peer.frames[0].header.word3, 3840);
    EXPECT_EQ(f.peer.frames[0].header.word2, 1);
}

// The source events as the session and the strategy take them.
TEST(VideoSourceNodeListenerImp, EventTexts)
{
    VideoSourceNodeListenerImp listener;
    QSignalSpy events(&listener, &VideoSourceNodeListenerImp::sgContentSourceEventNotify);
    QSignalSpy cursor(&listener, &VideoSourceNodeListenerImp::sgDataContainsCursor);
    listener.onFrameUpdated({1, 2, 3, 4}, {5, 6, 7, 8}, 1);
    listener.onFrameUpdated({1, 2, 3, 4}, {5, 6, 7, 8}, 2);
    listener.onSourceLost(1, 3);
    listener.onSourceMinimized(2, 77);
    listener.onSourceLost(4, 3);
    listener.onSourceLost(0, 3);
    listener.onDataContainsCursor(true);
    const QStringList expected = {
        R"({"param":{"coordinate":{"height":4,"width":3,"x":1,"y":2},"coordinateCalculateMode":0,"rect":{"height":8,"width":7,"x":5,"y":6}},"type":"onFrameUpdated"})",
        R"({"param":{"coordinate":{"height":4,"width":3,"x":1,"y":2},"coordinateCalculateMode":2,"rect":{"height":8,"width":7,"x":5,"y":6}},"type":"onFrameUpdated"})",
        R"({"SourceID":"3","SourceType":"Desktop","type":"onSourceLost"})",
        R"({"SourceID":"77","SourceType":"Window","type":"onSourceMinimized"})",
    };
    ASSERT_EQ(events.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events.at(i).at(0).toString(), expected.at(i));
    ASSERT_EQ(cursor.size(), 1);
    EXPECT_TRUE(cursor.at(0).at(0).toBool());
}
