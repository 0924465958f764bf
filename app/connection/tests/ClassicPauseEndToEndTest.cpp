// Pausing a classic share, end to end against tests/peers/classic/fake_classic_baseunit.py: the
// person pauses, the screen changes, the receiver leaves and comes back, they pause and resume
// twice in a row. The receiver's frames are counted and decoded (ffmpeg): nothing painted during
// a pause reaches it, the pause holds through the receiver's return, and the first picture after
// a resume is the screen as it is then, also when it has been still since the pause.
#include "connection/ClassicProtocol.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/tests/ClassicPeer.h"
#include "content_source/DisplayHelper.h"
#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"
#include "streamcrypto/StreamCrypto.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Pictures.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace classictest;

std::string hex(uint32_t colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", colour & 0xffffff);
    return text;
}

bool paintRoot(uint32_t colour)
{
    return testsupport::runProcess("xsetroot", {"-solid", hex(colour)}).exitCode == 0;
}

class ClassicPause : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::LogCapture::instance().clear(); // the grabber's pause lines of this test alone
        if (!havePrograms() || testsupport::findProgram("ffmpeg").empty() ||
            testsupport::findProgram("xsetroot").empty())
            GTEST_SKIP() << "ffmpeg, ffprobe, xsetroot, xdotool or python3-cryptography is not installed";
        xvfb = std::make_unique<testsupport::Xvfb>("1280x720x24");
        ASSERT_TRUE(xvfb->isRunning());
        xvfb->exportDisplay();
        // The pointer away from the centre, where the pictures are read.
        testsupport::runProcess("xdotool", {"mousemove", "0", "0"});
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
        content_source::helper::setDisplay(nullptr);
        edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
        ASSERT_TRUE(streamcrypto::setSymmetricEncryptionIv(QByteArray::fromHex(kIv)));
        peer = std::make_unique<ClassicPeer>(QString::fromStdString(dir.path()));
        ASSERT_NE(peer->port(), 0) << peer->errors().toStdString();
    }
    void TearDown() override
    {
        protocol.reset();
        peer.reset();
    }

    int frames(int receiver) { return peer->events("frame", receiver).size(); }
    // The stamp (the share's own clock, which its frames carry) at which the grabber took the
    // share's `n`-th pause, from its log line; -1 before it.
    int64_t pauseStamp(int n)
    {
        const auto lines = testsupport::LogCapture::instance().matching("Pausing screen grabber at timestamp ");
        if (int(lines.size()) <= n)
            return -1;
        const std::string& line = lines[size_t(n)].second;
        return std::stoll(line.substr(line.find("timestamp ") + 10));
    }
    // Of the frames a receiver got so far (`got`), how many were grabbed before the stamp: those the
    // share had taken before its pause, wherever they were on their way (a busy machine holds some in
    // the encoder's queue, and the peer reads them late).
    struct Got {
        int frames = 0;
        int grabbedBefore = 0;
    };
    Got framesGrabbedBefore(int receiver, int64_t stamp)
    {
        Got got;
        for (const QJsonObject& frame : peer->events("frame", receiver)) {
            ++got.frames;
            if (stamp >= 0 && frame["timestamp"].toVariant().toLongLong() < stamp)
                ++got.grabbedBefore;
        }
        return got;
    }
    // The colour at the centre of each picture a receiver got so far.
    std::vector<uint32_t> pictures(int receiver)
    {
        const std::string file = dir.file("receiver" + std::to_string(receiver) + ".h264");
        std::vector<uint32_t> colours;
        // The peer writes a frame before it reports it: the file holds at least the reported ones.
        const int reported = frames(receiver);
        EXPECT_TRUE(waitFor([&] {
            colours = testsupport::ffmpegCentreColours(file, "h264");
            return int(colours.size()) >= reported;
        }))
            << colours.size() << " pictures decoded of " << reported;
        return colours;
    }
    // Waits until a receiver got `count` frames.
    bool waitForFrames(int receiver, int count) { return waitFor([&] { return frames(receiver) >= count; }, 60000); }
    // Paints each colour in turn while paused, each for as long as the running share took for
    // `kWindowFrames` frames: long enough that a share which does not hold the pause would send
    // some. A slow machine can only make the window longer, never make a fault appear.
    void paintWhilePaused(const std::vector<uint32_t>& colours)
    {
        for (uint32_t colour : colours) {
            ASSERT_TRUE(paintRoot(colour));
            testsupport::spinFor(int(std::max<qint64>(m_window, 500)));
        }
    }
    // Paints the screen, connects and shares it until the first receiver got three frames.
    void startSharing(uint32_t colour)
    {
        ASSERT_TRUE(paintRoot(colour));
        protocol = std::make_unique<ClassicProtocol>(&client, nullptr, QStringLiteral("user"), peer->address());
        protocol->mpConnect();
        ASSERT_TRUE(peer->waitForEvent("settings", 0)) << peer->errors().toStdString();
        protocol->startScreenCapturing(25.0f, false);
        ASSERT_TRUE(waitForFrames(0, 3));
    }
    // Shares until `kWindowFrames` more frames came, measuring how long that took.
    void measureWindow(int receiver)
    {
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(waitForFrames(receiver, frames(receiver) + kWindowFrames));
        m_window = clock.elapsed();
    }

    static constexpr int kWindowFrames = 10;
    // Frames grabbed after the pause point (the share's own stamp of its pause) that may still reach
    // the receiver: the grab under way and one in each stage after it (scaling, encoding, sending).
    static constexpr int kPastThePausePoint = 4;
    std::unique_ptr<testsupport::Xvfb> xvfb;
    testsupport::TempDir dir;
    std::unique_ptr<ClassicPeer> peer;
    EDSNetworkConnectionClient client;
    std::unique_ptr<ClassicProtocol> protocol;
    qint64 m_window = 0;
};

constexpr uint32_t kBefore = 0xc03020, kPausedA = 0x20c040, kPausedB = 0x2040c0, kPausedLast = 0xc0c020,
                   kBeforeReturn = 0x20c0c0, kAfterReturn = 0xc020c0;

TEST_F(ClassicPause, PauseHoldsThroughPaintingAndTheReceiversReturnAndResumeShowsTheScreenAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(startSharing(kBefore));
    measureWindow(0);

    // Pause, twice in a row; three pictures painted while paused reach nobody. The pause point is
    // where the share's own clock says it took the pause: the frames grabbed before it may reach the
    // receiver later however many they are (the peer's count when the pause is asked is not it).
    protocol->mpPauseSharingRequest(true);
    protocol->mpPauseSharingRequest(true);
    paintWhilePaused({kPausedA, kPausedB, kPausedLast});
    const Got firstPause = framesGrabbedBefore(0, pauseStamp(0));
    ASSERT_GE(pauseStamp(0), 0) << "the grabber logged no pause";
    const int atPause = firstPause.grabbedBefore, whilePaused = firstPause.frames;
    EXPECT_LE(whilePaused, atPause + kPastThePausePoint) << "frames grabbed after the pause point sent while paused";

    // Resume, twice in a row: the screen has been still since the last paint; the first new
    // picture shows it.
    protocol->mpPauseSharingRequest(false);
    protocol->mpPauseSharingRequest(false);
    ASSERT_TRUE(waitForFrames(0, whilePaused + 3));
    {
        const std::vector<uint32_t> seen = pictures(0);
        ASSERT_GE(int(seen.size()), whilePaused + 1);
        // A grab already under way when the pause came may show the first paint, made right
        // after the pause was asked.
        for (int i = 0; i < whilePaused; ++i)
            for (uint32_t painted : {kPausedA, kPausedB, kPausedLast})
                if (painted != kPausedA || i >= atPause + kPastThePausePoint)
                    EXPECT_FALSE(testsupport::colourNear(seen[size_t(i)], painted))
                        << "picture " << i << " shows " << hex(seen[size_t(i)]) << ", painted while paused";
        EXPECT_TRUE(testsupport::colourNear(seen[size_t(whilePaused)], kPausedLast))
            << "first picture after the resume shows " << hex(seen[size_t(whilePaused)]);
    }

    // Pause again; the receiver leaves and its session is dialled again: still paused, the new
    // receiver gets nothing, the screen changes meanwhile.
    protocol->mpPauseSharingRequest(true);
    ASSERT_TRUE(paintRoot(kBeforeReturn));
    peer->command("close-admin 0");
    ASSERT_TRUE(peer->waitForEvent("admin-closed", 0));
    ASSERT_TRUE(peer->waitForEvent("settings", 1, 1, 30000)) << peer->errors().toStdString();
    // The new session is fully set up (metadata and encoder type) before the watch begins.
    ASSERT_TRUE(waitFor([&] { return peer->events("block", 1).size() >= 2; }));
    paintWhilePaused({kAfterReturn});
    ASSERT_GE(pauseStamp(1), 0) << "the grabber logged no second pause";
    const Got secondPause = framesGrabbedBefore(0, pauseStamp(1));
    const int atSecondPause = secondPause.grabbedBefore;
    EXPECT_LE(secondPause.frames, atSecondPause + kPastThePausePoint)
        << "frames grabbed after the pause point sent to the leaving receiver while paused";
    {
        const std::vector<uint32_t> left = pictures(0);
        for (size_t i = size_t(atSecondPause); i < left.size(); ++i) {
            EXPECT_FALSE(testsupport::colourNear(left[i], kAfterReturn)) << "picture " << i << " of the leaving receiver";
            if (i >= size_t(atSecondPause + kPastThePausePoint))
                EXPECT_FALSE(testsupport::colourNear(left[i], kBeforeReturn)) << "picture " << i << " of the leaving receiver";
        }
    }
    EXPECT_EQ(frames(1), 0) << "frames sent to the returned receiver while paused";

    // Resume: the returned receiver's first picture decodes and is the screen as it is now.
    const int returnedAtResume = frames(1);
    protocol->mpPauseSharingRequest(false);
    ASSERT_TRUE(waitForFrames(1, returnedAtResume + 3));
    const std::vector<uint32_t> seen = pictures(1);
    ASSERT_GT(int(seen.size()), returnedAtResume);
    for (int i = 0; i < returnedAtResume; ++i)
        EXPECT_FALSE(testsupport::colourNear(seen[size_t(i)], kAfterReturn)) << "picture " << i;
    EXPECT_TRUE(testsupport::colourNear(seen[size_t(returnedAtResume)], kAfterReturn))
        << "first picture after the resume shows " << hex(seen[size_t(returnedAtResume)]);

    // A pause ends with its share: the next share streams.
    protocol->mpPauseSharingRequest(true);
    protocol->stopScreenCapturing();
    const int beforeNextShare = frames(1);
    ASSERT_TRUE(paintRoot(kBefore));
    protocol->startScreenCapturing(25.0f, false);
    EXPECT_TRUE(waitForFrames(1, beforeNextShare + 3)) << "the next share sends nothing";

    protocol->stopScreenCapturing();
    protocol->mpDisconnect();
}

// A receiver that left and came back while paused, the screen still all the while: the resume
// gives it the screen at once (nothing changed since the pause, so only a picture taken anew
// shows it).
TEST_F(ClassicPause, AReceiverBackDuringThePauseGetsTheStillScreenAtTheResume)
{
    ASSERT_NO_FATAL_FAILURE(startSharing(kBefore));

    protocol->mpPauseSharingRequest(true);
    peer->command("close-admin 0");
    ASSERT_TRUE(peer->waitForEvent("admin-closed", 0));
    ASSERT_TRUE(peer->waitForEvent("settings", 1, 1, 30000)) << peer->errors().toStdString();
    ASSERT_TRUE(waitFor([&] { return peer->events("block", 1).size() >= 2; }));
    EXPECT_EQ(frames(1), 0) << "frames sent to the returned receiver while paused";

    protocol->mpPauseSharingRequest(false);
    ASSERT_TRUE(waitForFrames(1, 1)) << "the returned receiver got no picture after the resume";
    const std::vector<uint32_t> seen = pictures(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(testsupport::colourNear(seen[0], kBefore)) << "the first picture shows " << hex(seen[0]);

    protocol->stopScreenCapturing();
    protocol->mpDisconnect();
}

} // namespace
