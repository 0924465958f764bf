// Pause, as a person uses it, through the whole session on a private X server against the in-process
// test Base Unit and its data-plane half: while paused the room gets no new picture (counted at the
// Base Unit, every received frame decoded), whatever is painted meanwhile and whatever happens to the
// connection; on resume its first new frame shows the screen as it is now, also when the screen has
// been still since the last paint. A paused share looked at each paint: the test waits for the
// pictures it held back, never for a time.
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerDataPlane.h"
#include "PeerSession.h"

#include "DataPortClient.h"
#include "StreamTestLog.h"

#include "upserver/UPServer.h"
#include "upserver/pipeline/UPThreadChangeElement.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPMouseGrabber.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using sessiontest::spinUntil;
using sessiontest::testCa;

using Rgb = std::array<int, 3>;

struct Paint {
    const char* name;
    Rgb rgb;
};
const Paint kLive{"#ff0000", {255, 0, 0}};
const std::vector<Paint> kPaintedWhilePaused{
    {"#0000ff", {0, 0, 255}}, {"#00ff00", {0, 255, 0}}, {"#ff00ff", {255, 0, 255}}, {"#00ffff", {0, 255, 255}}};
const Paint kSecondRound{"#ffff00", {255, 255, 0}};
const Paint kPrePause{"#404040", {64, 64, 64}};

bool near(const Rgb& a, const Rgb& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 60)
            return false;
    return true;
}

std::string name(const Rgb& c)
{
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
}

// The centre colour of every frame of the H.264 file, in order.
std::vector<Rgb> centreColours(const std::string& file)
{
    const auto run = testsupport::runProcess(
        "ffmpeg", {"-v", "error", "-i", file, "-vf", "crop=16:16:iw/2-8:ih/2-8,scale=1:1", "-f", "rawvideo",
                   "-pix_fmt", "rgb24", "-"},
        "", 60000);
    std::vector<Rgb> colours;
    for (size_t i = 0; i + 3 <= run.output.size(); i += 3)
        colours.push_back({uint8_t(run.output[i]), uint8_t(run.output[i + 1]), uint8_t(run.output[i + 2])});
    return colours;
}

// What happens to the share while it is paused.
// What happens to the share while it is paused; ShareEnded: instead of a resume, the share is
// stopped and shared again, which must be live.
enum class WhilePaused { Nothing, SessionDropped, DataConnectionDropped, SourceSetAgain, PausedAgain, ShareEnded };

// The stream strategy that carries the share: the element pipeline alone (1), mixed with a second
// content (2), or the Base Unit's two streams over node pipelines (4).
enum class Strategy { Simple = 1, Mixed = 2, MultiStream = 4 };

struct PauseCase {
    const char* name;
    WhilePaused event;
    int rounds; // pause, paint, resume: this many times in a row
    Strategy strategy = Strategy::Simple;
};

class PausedShare : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PausedShare, TheRoomGetsNoNewPictureUntilResumedAndThenTheCurrentOne)
{
    const PauseCase c = GetParam();
    logToConsoleWhenAsked();
    testsupport::LogCapture::instance().clear();
    testsupport::Xvfb xvfb("1280x720x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    const auto paint = [](const Paint& p) { testsupport::runProcess("xsetroot", {"-solid", p.name}, "", 5000); };
    paint(kLive);

    testsupport::TempDir dir;
    const std::string file = dir.file("out.h264");
    baseunitpeer::PeerOptions options;
    if (c.strategy == Strategy::MultiStream)
        options.takeTwoStreams();
    options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
    options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString::fromStdString(file));
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 0));
    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<DataPortClient>(dataPlane.port()),
                    testCa());
    server.setAttemptInterval(20);
    bool ready = false;
    int connects = 0;
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    QObject::connect(&server, &UPServer::sgConnected, [&] { ++connects; });
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 20000)) << "not ready to share";
    baseunitpeer::PeerSession* owner = peer.lastSession();
    ASSERT_NE(owner, nullptr);

    if (c.strategy != Strategy::Simple)
        server.media()->streams()->setSecondContentCapturing(true); // a meeting started: the other strategy
    ASSERT_EQ(server.media()->streams()->streamsType(), int(c.strategy));
    const QString desktop = QStringLiteral(R"({"sourceType":"Desktop"})");
    server.media()->setContentSource(desktop);
    server.media()->addToDisplay(false);
    const auto roomShows = [&](const Rgb& rgb) {
        const auto colours = centreColours(file);
        return !colours.empty() && near(colours.back(), rgb);
    };
    ASSERT_TRUE(spinUntil([&] { return dataPlane.frameCount() >= 1 && roomShows(kLive.rgb); }, 20000))
        << "the live screen never reached the room";

    for (int round = 1; round <= c.rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int roundStart = dataPlane.frameCount();
        server.setGrabbingPaused(true);
        EXPECT_TRUE(server.isGrabbingPaused());
        // The pause point: the first picture held back (the pause reaches the grabber's thread a
        // moment after the call: a paint before may still go out). At most two items were past it.
        std::vector<Paint> paints = kPaintedWhilePaused;
        if (round % 2 == 0)
            std::swap(paints.front(), paints.back());
        // The element pipelines hold pictures back at their thread change; the node pipelines stop.
        const bool nodes = c.strategy == Strategy::MultiStream;
        const auto pausedNodes = [] { return testsupport::LogCapture::instance().count("Pause all streams."); };
        uint64_t heldBack = UPThreadChangeElement::heldBackTotal();
        bool pausePoint = false;
        if (nodes) {
            ASSERT_TRUE(spinUntil([&] { return pausedNodes() >= round; }, 20000)) << "the streams never paused";
            paint(paints.front());
            pausePoint = true;
        }
        for (int attempt = 0; attempt < 6 && !pausePoint; ++attempt) {
            const int frames = dataPlane.frameCount();
            paint(attempt % 2 ? kPrePause : paints.front());
            ASSERT_TRUE(spinUntil(
                [&] { return UPThreadChangeElement::heldBackTotal() > heldBack || dataPlane.frameCount() > frames; },
                20000))
                << "the share never looked at the paint";
            pausePoint = UPThreadChangeElement::heldBackTotal() > heldBack;
        }
        ASSERT_TRUE(pausePoint) << "the pause never held a picture back";
        const uint32_t firstHeldBack = UPThreadChangeElement::firstHeldBackFrame();
        const int pauseConnection = dataPlane.connectionCount();
        ASSERT_NE(server.media()->mouseGrabber(), nullptr);
        EXPECT_FALSE(server.media()->mouseGrabber()->isStarted()) << "the pointer is still followed while paused";
        int atPause = dataPlane.frameCount();

        for (size_t i = 1; i < paints.size(); ++i) {
            if (i == 2) {
                switch (c.event) {
                case WhilePaused::SessionDropped:
                    owner->drop();
                    ASSERT_TRUE(spinUntil([&] { return owner->record().resumes >= round && connects == round + 1; }, 20000))
                        << "not resumed";
                    break;
                case WhilePaused::DataConnectionDropped: {
                    const int connections = dataPlane.connectionCount();
                    dataPlane.dropConnection();
                    ASSERT_TRUE(spinUntil([&] { return dataPlane.connectionCount() > connections; }, 20000))
                        << "the data connection did not come back";
                    break;
                }
                case WhilePaused::SourceSetAgain:
                    server.media()->setContentSource(desktop);
                    server.media()->addToDisplay(false);
                    break;
                case WhilePaused::PausedAgain:
                    server.setGrabbingPaused(true);
                    break;
                case WhilePaused::Nothing:
                case WhilePaused::ShareEnded:
                    break;
                }
                EXPECT_TRUE(server.isGrabbingPaused());
            }
            heldBack = UPThreadChangeElement::heldBackTotal();
            paint(paints[i]);
            if (!nodes)
                ASSERT_TRUE(spinUntil([&] { return UPThreadChangeElement::heldBackTotal() > heldBack; }, 20000))
                    << "the paused share never looked at paint " << paints[i].name;
        }
        EXPECT_FALSE(server.media()->mouseGrabber()->isStarted()) << "the pointer is followed again while paused";
        // The screen stands still now. Nothing painted while paused reached the room.
        const int atResume = dataPlane.frameCount();
        if (!nodes) {
            // A frame let through before the pause point may be read by the Base Unit only after it
            // (up to the acknowledgement window in flight on a busy machine): it counts as before.
            const auto& records = dataPlane.records();
            for (size_t i = size_t(atPause); i < records.size() && i < size_t(atResume); ++i) {
                if (records[i].connection != pauseConnection || records[i].number >= firstHeldBack)
                    break;
                atPause = int(i) + 1;
            }
        }
        EXPECT_LE(atResume, atPause + 2) << "frames reached the room while paused";
        const auto beforeResume = centreColours(file);
        for (size_t i = size_t(roundStart); i < beforeResume.size(); ++i)
            for (size_t k = 1; k < paints.size(); ++k)
                EXPECT_FALSE(near(beforeResume[i], paints[k].rgb))
                    << "frame " << i << " shows " << paints[k].name << ", painted while paused";
        ASSERT_FALSE(beforeResume.empty());

        if (c.event == WhilePaused::ShareEnded) {
            const size_t unshares = owner->compositor()->record().unshares.size();
            server.media()->removeFromDisplay();
            EXPECT_FALSE(server.isGrabbingPaused()) << "the pause outlived its share";
            // Shared again once the room has taken the first share back, as the window allows.
            ASSERT_TRUE(spinUntil([&] { return owner->compositor()->record().unshares.size() > unshares; }, 20000))
                << "the room never took the share back";
            server.media()->addToDisplay(false);
        } else {
            server.setGrabbingPaused(false);
        }
        EXPECT_FALSE(server.isGrabbingPaused());
        // The node pipelines stop at the pause with nothing counting what they had already sent: a frame
        // of the picture shown before the pause (the live screen, or the last round's) may reach the
        // room after the frames were counted at the resume. It shows nothing of the pause; the first
        // frame after such ones must be the last paint.
        const Rgb shownBeforePause = round == 1 ? kLive.rgb : kSecondRound.rgb;
        size_t first = size_t(atResume);
        std::vector<Rgb> afterResume;
        ASSERT_TRUE(spinUntil(
            [&] {
                if (dataPlane.frameCount() <= int(first))
                    return false;
                afterResume = centreColours(file);
                while (nodes && first < afterResume.size() && near(afterResume[first], shownBeforePause))
                    ++first;
                return first < afterResume.size();
            },
            20000))
            << "resumed, the still screen sent nothing";
        EXPECT_TRUE(near(afterResume[first], paints.back().rgb))
            << "the first frame after resume shows " << name(afterResume[first]) << ", not the last paint "
            << paints.back().name;

        EXPECT_TRUE(server.media()->mouseGrabber()->isStarted()) << "the pointer is not followed after the resume";
        // Live again: a new paint reaches the room.
        paint(kSecondRound);
        EXPECT_TRUE(spinUntil([&] { return roomShows(kSecondRound.rgb); }, 20000)) << "not live after resume";
    }
    server.disconnectFromBaseUnit();
    const auto decode = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, "", 60000);
    EXPECT_EQ(decode.output + decode.error, "");
}

INSTANTIATE_TEST_SUITE_P(Sequences, PausedShare,
                         ::testing::Values(PauseCase{"PaintedWhilePaused", WhilePaused::Nothing, 1},
                                           PauseCase{"TwiceInARow", WhilePaused::Nothing, 2},
                                           PauseCase{"PausedAgainWhilePaused", WhilePaused::PausedAgain, 1},
                                           PauseCase{"ThroughADroppedAndResumedSession", WhilePaused::SessionDropped, 1},
                                           PauseCase{"ThroughADroppedDataConnection",
                                                     WhilePaused::DataConnectionDropped, 1},
                                           PauseCase{"ThroughTheSourceSetAgain", WhilePaused::SourceSetAgain, 1},
                                           PauseCase{"EndsWithItsShare", WhilePaused::ShareEnded, 1},
                                           PauseCase{"MixedStream", WhilePaused::Nothing, 1, Strategy::Mixed},
                                           PauseCase{"MixedStreamTwiceInARow", WhilePaused::Nothing, 2, Strategy::Mixed},
                                           PauseCase{"MultiStream", WhilePaused::Nothing, 1, Strategy::MultiStream},
                                           PauseCase{"MultiStreamTwiceInARow", WhilePaused::Nothing, 2,
                                                     Strategy::MultiStream},
                                           PauseCase{"MultiStreamThroughADroppedDataConnection",
                                                     WhilePaused::DataConnectionDropped, 1, Strategy::MultiStream}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

} // namespace
