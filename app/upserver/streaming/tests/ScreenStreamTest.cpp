// The screen grabber thread end to end on a private X server: capture, pad 1080 -> 1088, encode,
// send over the encrypted data plane to a loopback peer under the pool's window of 10 frames,
// reconnect after a drop with a key frame first; and the thumbnail grabber's JPEG pictures.
#include "DataPlanePeer.h"
#include "StreamTestLog.h"

#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPWindowContentCaptureElement.h"
#include "upserver/streaming/UPScreenGrabberThread.h"
#include "upserver/streaming/UPThumbnailGrabber.h"
#include "upserver/streaming/UPThumbnailGrabberThread.h"
#include "upserver/streaming/UPThumbnailGrabberWorker.h"

#include "codecs/EDSTimerTimestampProvider.h"
#include "content_source/grabkit/CGrabKit.h"
#include "codecs/EDSTimestampProxy.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using pipelinetest::DataPlanePeer;
using pipelinetest::LoopbackConnectionClient;
using pipelinetest::waitUntil;

namespace {

// Changes the root window's plaid pattern every 50 ms, so that every frame differs.
class Animation {
public:
    Animation()
    {
        mvThread = std::thread([this] {
            int i = 0;
            while (!mvStop.load()) {
                const std::vector<std::string> args = {"-mod", std::to_string(2 + i % 13), std::to_string(3 + i % 7),
                                                       "-fg", i % 2 ? "orange" : "navy", "-bg",
                                                       i % 3 ? "white" : "darkgreen"};
                testsupport::runProcess("xsetroot", args, "", 2000);
                ++i;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~Animation()
    {
        mvStop.store(true);
        mvThread.join();
    }

private:
    std::atomic<bool> mvStop{false};
    std::thread mvThread;
};

class ScreenStream : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        logToConsoleWhenAsked();
        sXvfb = new testsupport::Xvfb("1920x1080x24");
        sXvfb->exportDisplay();
        sAnimation = new Animation();
    }
    static void TearDownTestSuite()
    {
        delete sAnimation;
        delete sXvfb;
    }

    void SetUp() override
    {
        ASSERT_TRUE(sXvfb->isRunning());
        parameters.screenId = 1;
        parameters.captureRect = QRect(0, 0, 1920, 1080);
        parameters.actualStreamDescription = UPStreamDescription(1920, 1088, 0, 8);
        parameters.captureEngineType = 1;
        parameters.framesPerSecond = 30.0f;
        parameters.encryptionKey = QString::fromStdString(peer.encryptionKey);
        parameters.authenticationKey = QString::fromStdString(peer.authenticationKey);
    }

    void startGrabber(upserver::grabber_factory::CaptureElementMaker maker = {})
    {
        grabber = std::make_unique<UPScreenGrabberThread>(&proxy, false, std::move(maker));
        grabber->setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
        grabber->setDescriptor(QStringLiteral("S1/1/1/video"));
        grabber->start();
        grabber->setScreenGrabberParameters(parameters);
        grabber->resume();
    }

    static testsupport::Xvfb* sXvfb;
    static Animation* sAnimation;
    EDSTimerTimestampProvider clock;
    EDSTimestampProxy proxy{&clock};
    DataPlanePeer peer{DataPlanePeer::Acks::EveryFrame};
    LoopbackConnectionClient client{peer.port()};
    UPScreenGrabberParameters parameters;
    std::unique_ptr<UPScreenGrabberThread> grabber;
};

testsupport::Xvfb* ScreenStream::sXvfb = nullptr;
Animation* ScreenStream::sAnimation = nullptr;

// Waits until no frame arrived for `quietMs`; false when frames still flow after `timeoutMs`.
bool waitUntilQuiet(DataPlanePeer& peer, int quietMs, int timeoutMs)
{
    size_t seen = peer.frames.size();
    QElapsedTimer quiet;
    quiet.start();
    return waitUntil(
        [&] {
            if (peer.frames.size() != seen) {
                seen = peer.frames.size();
                quiet.restart();
            }
            return quiet.elapsed() >= quietMs;
        },
        timeoutMs);
}

std::string ffprobe(const std::string& file, const std::string& entries)
{
    const auto result = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries", entries, "-of",
                    "default=noprint_wrappers=1", file},
        "", 60000);
    return result.output;
}

} // namespace

TEST_F(ScreenStream, SendsDecodablePaddedH264WhileResumed)
{
    // Deadlines are for a busy machine, where a 1080p frame can take a second and more.
    startGrabber();
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() >= 3; }, 60000)) << "no steady flow of frames";
    const qint64 firstAt = peer.frames.front().atMs;
    grabber->pause();
    // Frames already in the chain may still arrive; then nothing more.
    ASSERT_TRUE(waitUntilQuiet(peer, 1500, 30000)) << "frames go on after pausing";

    ASSERT_EQ(peer.descriptors.size(), 1u);
    EXPECT_EQ(peer.descriptors[0], "S1/1/1/video");
    EXPECT_EQ(client.requests.at(0).second, "127.0.0.1:6545");
    // The rate (at least 2 per second) is the benchmark's to measure; under a loaded test run only
    // a steady flow is checked.
    EXPECT_GE(peer.frames.size(), 3u) << "frames over " << (peer.frames.back().atMs - firstAt) << " ms";
    EXPECT_EQ(peer.frames.front().header.word2, 1) << "first frame is not a key frame";
    EXPECT_EQ(peer.frames.front().header.word3, 1920);
    EXPECT_EQ(peer.frames.front().header.word4, 1088);

    testsupport::TempDir dir;
    const std::string file = dir.path() + "/out.h264";
    testsupport::writeFile(file, peer.h264());
    const std::string probe = ffprobe(file, "stream=width,height,nb_read_frames");
    EXPECT_NE(probe.find("width=1920"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=1088"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=" + std::to_string(peer.frames.size())), std::string::npos) << probe;
    const auto decode = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, "", 60000);
    EXPECT_EQ(decode.output + decode.error, "");
}

TEST_F(ScreenStream, TenFramesInFlightAtMostAndAnAckResumes)
{
    peer.acknowledge = false;
    startGrabber();
    // Under load a changing 1080p screen can go at a third of a frame per second.
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() >= 10; }, 120000));
    waitUntil([] { return false; }, 1500);
    EXPECT_EQ(peer.frames.size(), 10u);
    peer.ack(peer.frames.front().header.value2);
    EXPECT_TRUE(waitUntil([&] { return peer.frames.size() >= 11; }, 30000));
}

TEST_F(ScreenStream, ReconnectsASecondAfterADropAndStartsWithAKeyFrame)
{
    // A 1080p frame can take a second and more on a busy machine: the deadlines wait for frames.
    startGrabber();
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() >= 5; }, 60000));
    peer.drop();
    ASSERT_TRUE(waitUntil([&] { return peer.connections >= 2; }, 30000));
    // The client waits about a second before it connects again; the upper bound only says that it
    // does come back (what a busy machine adds is not the client's rule).
    const qint64 gap = peer.connectionTimes.at(1) - peer.dropTimes.at(0);
    EXPECT_GE(gap, 900);
    EXPECT_LE(gap, 5000);
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& f : peer.frames)
                if (f.connection == 2)
                    return true;
            return false;
        },
        30000));
    for (const auto& f : peer.frames)
        if (f.connection == 2) {
            EXPECT_EQ(f.header.word2, 1) << "first frame after reconnecting is not a key frame";
            break;
        }
}

TEST_F(ScreenStream, ThumbnailsAreSpacedJpegPictures)
{
    UPThumbnailGrabberThread thumbnails(&proxy, false);
    QSignalSpy sent(&thumbnails, &UPThumbnailGrabberThread::sgSendThumbnail);
    // Emission times, taken in the grabber thread (arrival here adds event-loop delays).
    std::mutex timesMutex;
    std::vector<std::chrono::steady_clock::time_point> emitted;
    QObject::connect(
        thumbnails.worker()->grabber(), &UPThumbnailGrabber::sgSendThumbnail, thumbnails.worker()->grabber(),
        [&](QByteArray, QSize, int) {
            std::lock_guard<std::mutex> lock(timesMutex);
            emitted.push_back(std::chrono::steady_clock::now());
        },
        Qt::DirectConnection);
    thumbnails.setScreenGrabberParameters(parameters);
    thumbnails.start();
    thumbnails.updateThumbnailResolution(QSize(640, 360));
    thumbnails.updateThumbnailTimeInterval(1000);
    thumbnails.setThumbnailType(0);
    thumbnails.resume();
    ASSERT_TRUE(waitUntil([&] { return sent.size() >= 3; }, 15000));
    {
        std::lock_guard<std::mutex> lock(timesMutex);
        for (size_t i = 1; i < emitted.size(); ++i)
            EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(emitted[i] - emitted[i - 1]).count(), 1000);
    }
    const QByteArray bytes = sent.at(0).at(0).toByteArray();
    EXPECT_EQ(sent.at(0).at(1).toSize(), QSize(640, 360));
    QBuffer buffer(const_cast<QByteArray*>(&bytes));
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.read().size(), QSize(640, 360));
    thumbnails.pause();
}

namespace {

// The X11 screen engine, whose open takes as long as it does on a machine under heavy load.
class SlowOpeningEngine : public grabkit::CGrabKit {
public:
    SlowOpeningEngine(std::chrono::milliseconds openTakes, std::shared_ptr<std::atomic<int>> opens)
        : mOpenTakes(openTakes), mOpens(std::move(opens))
    {
    }
    int Open(grabkit::ImageBlockCallback callback, void* user, int width, int height) override
    {
        ++*mOpens;
        std::this_thread::sleep_for(mOpenTakes);
        return grabkit::CGrabKit::Open(callback, user, width, height);
    }

private:
    std::chrono::milliseconds mOpenTakes;
    std::shared_ptr<std::atomic<int>> mOpens;
};

} // namespace

// The Tolvi engine takes 6 s to open: the data connection, which the output element serves on a
// thread of its own, comes up meanwhile and the Base Unit hears an alive at least every 1.5 s (it
// drops a client silent for 4 s); the first frame follows the open. The session's later parameter
// updates (each enables the elements again) leave the running engine alone: one open per share.
TEST_F(ScreenStream, AliveRhythmHoldsWhileTheTolviEngineTakesSixSecondsToOpen)
{
    constexpr auto kOpenTakes = std::chrono::milliseconds(6000);
    constexpr qint64 kLongestSilenceMs = 1500;
    auto opens = std::make_shared<std::atomic<int>>(0);
    parameters.captureEngineType = 3;
    const qint64 shareAsked = peer.clock.elapsed();
    startGrabber([kOpenTakes, opens](const UPScreenGrabberParameters& p, float, EDSTimestampProxy* timestamps,
                                     upserver::UPContentSourceListener* listener, bool) -> UPCapturingElementBase* {
        const QRect& r = p.captureRect;
        return new upserver::UPWindowContentCaptureElement(
            3, timestamps, p.screenId, r.left(), r.top(), r.right(), r.bottom(), p.rotation, 3, listener, {},
            [kOpenTakes, opens] { return std::make_unique<SlowOpeningEngine>(kOpenTakes, opens); });
    });
    ASSERT_TRUE(waitUntil([&] { return !peer.frames.empty(); }, 90000)) << "no frame after the open";
    const qint64 firstFrameAt = peer.frames.front().atMs;
    ASSERT_FALSE(peer.connectedTimes.empty());
    const qint64 connectedAt = peer.connectedTimes.front();
    EXPECT_GE(firstFrameAt - shareAsked, kOpenTakes.count() - 100) << "a frame before the engine was open";
    EXPECT_LT(connectedAt - shareAsked, kOpenTakes.count() - 2 * kLongestSilenceMs)
        << "the data connection came up only once the engine was open";
    // Everything the client sent from the accept until the first frame: alives only, none late.
    qint64 last = connectedAt;
    int alives = 0;
    for (const auto& [type, at] : peer.clientMessages) {
        if (at < connectedAt || at > firstFrameAt)
            continue;
        if (type == 5)
            ++alives;
        EXPECT_LE(at - last, kLongestSilenceMs) << "silent from " << last - shareAsked << " ms to " << at - shareAsked;
        last = at;
    }
    EXPECT_LE(firstFrameAt - last, kLongestSilenceMs);
    EXPECT_GE(alives, 3) << "alives while the engine opened";
    EXPECT_EQ(peer.frames.front().header.word2, 1) << "the first frame is a key frame";

    parameters.framesPerSecond = 25.0f; // the Base Unit's limit arrives while sharing
    grabber->setScreenGrabberParameters(parameters);
    grabber->setScreenGrabberParameters(parameters);
    const size_t framesBefore = peer.frames.size();
    ASSERT_TRUE(waitUntil([&] { return peer.frames.size() >= framesBefore + 3; }, 60000));
    EXPECT_EQ(opens->load(), 1) << "the engine opened again within the share";
    EXPECT_EQ(peer.connections, 1) << "the connection held";
}
