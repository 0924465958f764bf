// Whole shares through the session against the in-process test Base Unit, each in a network
// namespace of its own on a private split X desktop (2560x1080: a 1920x1080 primary monitor and a
// 640x480 one beside it): the default capture (the Tolvi engine, then one window, then the desktop
// again), the mixed stream, the multi-stream and the ultrawide receiver.
#include "BaseUnitPeer.h"
#include "PeerDataPlane.h"

#include "DataPortClient.h"
#include "StreamTestLog.h"

#include "upserver/UPServer.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "content_source/grabkit/DisplayState.h"
#include "content_source/grabkit/HookLibrary.h"

#include "testsupport/NamespacedTest.h"
#include "testsupport/Pictures.h"
#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"
#include "testsupport/TempDir.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace {

using sessiontest::spinUntil;
using sessiontest::testCa;

const char kMarker[] = "LUMA_STRATEGY_SHARE_NETNS";
constexpr int kWait = 30000;
// The first frame of a share waits for the capture engine, the encoder and the peer to start, each a
// process or thread that a busy machine may not run for many seconds.
constexpr int kStartWait = 120000;

// One picture of a dump as packed BGR0 rows of width x height (the padding rows cut off).
std::string decodeFrame(const std::string& file, int index, int width, int height)
{
    const std::string filter = "select=eq(n\\," + std::to_string(index) + "),crop=" + std::to_string(width) + ":" +
                               std::to_string(height) + ":0:0";
    return testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-vf", filter, "-vsync", "0", "-frames:v",
                                              "1", "-f", "rawvideo", "-pix_fmt", "bgr0", "-"},
                                   "", 60000)
        .output;
}

std::string decodeErrors(const std::string& file)
{
    const auto r = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, "", 120000);
    return r.exitCode == 0 ? r.output + r.error : "exit " + std::to_string(r.exitCode) + ": " + r.error;
}

// A rectangle of a BGR0 picture, as BGR0 rows.
std::string region(const std::string& picture, int width, int x, int y, int w, int h)
{
    std::string out;
    for (int row = y; row < y + h; ++row)
        out.append(picture, (size_t(row) * width + x) * 4, size_t(w) * 4);
    return out;
}

uint32_t bgr(const std::string& picture, int width, int x, int y)
{
    const size_t at = (size_t(y) * width + x) * 4;
    return uint32_t(uint8_t(picture[at])) | uint32_t(uint8_t(picture[at + 1])) << 8 |
           uint32_t(uint8_t(picture[at + 2])) << 16;
}

bool near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 24)
            return false;
    return true;
}

// Runs `work` (ffmpeg) on a thread of its own while this thread's event loop goes on. The test Base
// Unit and its data plane live on this thread: left unserved while ffmpeg runs on a busy machine,
// they send no alive messages, and the client drops the data connection after a few seconds.
template <class Work> auto serving(Work work) -> decltype(work())
{
    auto result = std::async(std::launch::async, std::move(work));
    spinUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 600000);
    return result.get();
}

// The session, the test Base Unit and its data plane on loopback.
struct Rig {
    explicit Rig(baseunitpeer::PeerOptions peerOptions = {}) : options(std::move(peerOptions))
    {
        options.passcode = "4711";
        options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
        options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
        peer = std::make_unique<baseunitpeer::BaseUnitPeer>(options);
        dataPlane = std::make_unique<baseunitpeer::PeerDataPlane>(options.encryptionKey, options.authenticationKey,
                                                                  QString::fromStdString(file));
        dataPlane->setSecondVideoOutputFile(QString::fromStdString(secondFile));
    }
    bool connect()
    {
        if (!peer->listen() || !dataPlane->listen(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        server = std::make_unique<UPServer>(peer->address(), QStringLiteral("4.0.0"), false,
                                            std::make_shared<DataPortClient>(dataPlane->port()), testCa());
        QObject::connect(server.get(), &UPServer::sgAuthenticationAskForPasscode,
                         [this](int, int) { server->replyForPasscode(QStringLiteral("4711")); });
        QObject::connect(server.get(), &UPServer::sgReadyToShare, [this] { ready = true; });
        QObject::connect(server.get(), &UPServer::sgIsOnDisplay, [this](upserver::StreamType t) { ++shown[int(t)]; });
        QObject::connect(server.get(), &UPServer::sgIsNotOnDisplay,
                         [this](upserver::StreamType t, unifiedprotocol::ErrorCodes) { ++hidden[int(t)]; });
        server->media()->setCapturingEngineType(3); // the client's default: the Tolvi engine, ADVANCED
        QObject::connect(server->media(), &upserver::UPSessionMedia::sgContentSourceEventNotify,
                         [this](QString e) { events.append(e); });
        server->connectToBaseUnit();
        return spinUntil([this] { return ready; }, kStartWait);
    }
    upserver::StreamsDelegate* streams() const { return server->media()->streams(); }
    bool shareDesktop()
    {
        server->media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
        server->media()->addToDisplay(false);
        return spinUntil([this] { return shown[0] > 0 && dataPlane->frameCount() >= 1; }, kStartWait);
    }
    // A static screen's stream falls silent once its picture has converged: waits until no frame
    // came for a second and a half and answers the index of the last one.
    int settledFrame()
    {
        int seen = dataPlane->frameCount();
        QElapsedTimer quiet;
        quiet.start();
        spinUntil(
            [&] {
                if (dataPlane->frameCount() != seen) {
                    seen = dataPlane->frameCount();
                    quiet.restart();
                }
                return quiet.elapsed() >= 1500;
            },
            kWait);
        return dataPlane->frameCount() - 1;
    }
    // The settled frame that shows `expected` (PSNR at least `minimum`), or the last settled one when
    // none does within the wait. After a change of source the stream can fall silent for longer
    // than the settling time before the new source's first frame (the capture engine starts again,
    // the encoder restarts), so a silence alone does not say the new picture has arrived.
    int settledFrameShowing(const std::string& expected, double minimum)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const int frame = settledFrame();
            const double shown = serving(
                [&] { return testsupport::psnr(decodeFrame(file, frame, 1920, 1080), expected, 4, 3); });
            const int remaining = kWait - int(clock.elapsed());
            if (shown >= minimum || remaining <= 0 ||
                !spinUntil([&] { return dataPlane->frameCount() > frame + 1; }, remaining))
                return frame;
        }
    }
    // The latest frame whose picture (BGR0, width x height) `shows`, or the last one when none does
    // within the wait. Frames are picked by what they show, not by their number: on a busy machine
    // frames captured before a change of layout or source can still be arriving after it.
    int frameWhere(const std::function<bool(const std::string&)>& shows, int width = 1920, int height = 1080)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            spinUntil([&] { return dataPlane->frameCount() > 0; }, kWait);
            const int frame = dataPlane->frameCount() - 1;
            const bool ok = serving([&] { return shows(decodeFrame(file, frame, width, height)); });
            const int remaining = kWait - int(clock.elapsed());
            if (ok || remaining <= 0 || !spinUntil([&] { return dataPlane->frameCount() > frame + 1; }, remaining))
                return frame;
        }
    }
    // Frames that arrive from now on: waits for `count` of them and answers the index of the last.
    int framesFromNow(int count)
    {
        const int from = dataPlane->frameCount();
        spinUntil([&] { return dataPlane->frameCount() >= from + count; }, kWait);
        return dataPlane->frameCount() - 1;
    }

    testsupport::TempDir dir;
    std::string file = dir.file("content.h264");
    std::string secondFile = dir.file("second.h264");
    baseunitpeer::PeerOptions options;
    std::unique_ptr<baseunitpeer::BaseUnitPeer> peer;
    std::unique_ptr<baseunitpeer::PeerDataPlane> dataPlane;
    std::unique_ptr<UPServer> server;
    bool ready = false;
    int shown[2] = {0, 0};
    int hidden[2] = {0, 0};
    QStringList events;
};

} // namespace

TEST(StrategyShare, DefaultCaptureFollowsTheSourceDescriptions)
{
    if (!testsupport::runsInOwnNetworkNamespace("StrategyShare.DefaultCaptureFollowsTheSourceDescriptions", kMarker))
        return;
    logToConsoleWhenAsked();
    testsupport::SplitDesktop desktop(false);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    testsupport::WindowPeer windows({"plain", "Green", "200", "150", "640", "480", "20c040"}, false);
    ASSERT_TRUE(windows.ok());
    const qint64 green = qint64(windows.window("Green"));
    grabkit::resetDisplayState();
    grabkit::stopCaptureHelper(false);

    Rig rig;
    ASSERT_TRUE(rig.connect());
    ASSERT_TRUE(rig.shareDesktop()) << "shown " << rig.shown[0] << ", frames " << rig.dataPlane->frameCount();
    const std::string screen = serving([&] { return desktop.x11grab(0, 0, 1920, 1080); });
    const int desktopFrame = rig.settledFrameShowing(screen, 30.0);

    // One window, fitted on black: 640x480 becomes 1440x1080 in the middle.
    rig.server->media()->setContentSource(QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":%1}").arg(green));
    ASSERT_TRUE(spinUntil([&] { return rig.events.filter("onFrameUpdated").size() >= 3; }, kWait));
    // A still window: its first frames (and their refinement) go, then the stream falls silent.
    const std::string fitted =
        serving([&] { return desktop.x11grab(200, 150, 640, 480, "scale=1440:1080,pad=1920:1080:240:0:black"); });
    const int windowFrame =
        rig.frameWhere([&](const std::string& picture) { return testsupport::psnr(picture, fitted, 4, 3) >= 30.0; });

    const int beforeBack = rig.dataPlane->frameCount();
    rig.server->media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
    ASSERT_TRUE(spinUntil([&] { return rig.dataPlane->frameCount() > beforeBack; }, kWait)) << "no desktop frame";
    const int backFrame = rig.settledFrameShowing(screen, 30.0);

    const grabkit::DisplayStateRecord during = grabkit::displayStateRecord();
    EXPECT_GE(during.compositionSaves, 1);
    EXPECT_GE(during.compositionRestores, 1); // ADVANCED puts the saved state back
    EXPECT_EQ(during.wantedEmulationOnly, 1u);
    EXPECT_TRUE(grabkit::HookLibrary::enabled());
    rig.server->media()->removeFromDisplay();
    rig.server->disconnectFromBaseUnit();
    rig.server.reset();
    EXPECT_EQ(grabkit::displayStateRecord().wantedEmulationOnly, 0u) << "the saved value is not back";

    ASSERT_FALSE(rig.dataPlane->records().empty());
    EXPECT_EQ(rig.dataPlane->records().front().width, 1920);
    EXPECT_EQ(rig.dataPlane->records().front().height, 1088);
    EXPECT_EQ(decodeErrors(rig.file), "");
    const QJsonObject event = QJsonDocument::fromJson(rig.events.filter("onFrameUpdated").last().toUtf8()).object();
    const QJsonObject param = event["param"].toObject();
    for (const char* key : {"coordinate", "rect", "size", "id", "result"})
        EXPECT_TRUE(param.contains(QLatin1String(key))) << key;
    EXPECT_EQ(param["id"].toVariant().toLongLong(), green);

    const double desktopPsnr = testsupport::psnr(decodeFrame(rig.file, desktopFrame, 1920, 1080), screen, 4, 3);
    const double windowPsnr = testsupport::psnr(decodeFrame(rig.file, windowFrame, 1920, 1080), fitted, 4, 3);
    const double backPsnr = testsupport::psnr(decodeFrame(rig.file, backFrame, 1920, 1080), screen, 4, 3);
    EXPECT_GE(desktopPsnr, 30.0);
    EXPECT_GE(windowPsnr, 30.0);
    EXPECT_GE(backPsnr, 30.0);
}

TEST(StrategyShare, MixedStreamPutsTheSecondContentBesideTheDesktop)
{
    if (!testsupport::runsInOwnNetworkNamespace("StrategyShare.MixedStreamPutsTheSecondContentBesideTheDesktop", kMarker))
        return;
    logToConsoleWhenAsked();
    testsupport::SplitDesktop desktop(false);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    testsupport::WindowPeer windows({"plain", "Meeting", "1950", "0", "600", "450", "d02020"}, false);
    ASSERT_TRUE(windows.ok());
    const qint64 meeting = qint64(windows.window("Meeting"));

    Rig rig;
    ASSERT_TRUE(rig.connect());
    ASSERT_EQ(rig.streams()->streamsType(), 1);
    ASSERT_TRUE(rig.shareDesktop()) << "shown " << rig.shown[0] << ", frames " << rig.dataPlane->frameCount();
    // The meeting starts while the desktop is shared: the share goes on in the mixed stream.
    rig.streams()->setSecondContentCapturing(true);
    ASSERT_EQ(rig.streams()->streamsType(), 2);
    const int beforeSwitch = rig.dataPlane->connectionCount();
    ASSERT_TRUE(spinUntil([&] { return rig.dataPlane->connectionCount() > beforeSwitch; }, kWait));
    rig.framesFromNow(3);
    rig.shown[1] = 0;
    rig.streams()->addSecondContentToDisplay(QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":%1}").arg(meeting));
    EXPECT_EQ(rig.shown[1], 1) << "the second content is not reported shown at once";
    const std::string screen = serving([&] { return desktop.x11grab(0, 0, 1920, 1080, "scale=1280:720"); });
    const auto showsMixed = [&](const std::string& picture) {
        return picture.size() == size_t(1920) * 1080 * 4 &&
               testsupport::psnr(region(picture, 1920, 0, 180, 1280, 720), screen, 4, 3) >= 25.0 &&
               near(bgr(picture, 1920, 640, 60), 0) && near(bgr(picture, 1920, 1600, 540), 0xd02020) &&
               near(bgr(picture, 1920, 1600, 100), 0);
    };
    const int mixedFrame = rig.frameWhere(showsMixed);

    rig.streams()->removeSecondContentFromDisplay();
    EXPECT_EQ(rig.hidden[1], 1);
    const std::string whole = serving([&] { return desktop.x11grab(0, 0, 1920, 1080); });
    const int fullFrame = rig.frameWhere(
        [&](const std::string& picture) { return testsupport::psnr(picture, whole, 4, 3) >= 25.0; });
    rig.server->media()->removeFromDisplay();
    rig.server->disconnectFromBaseUnit();

    for (const QString& descriptor : rig.dataPlane->descriptors())
        EXPECT_TRUE(descriptor.endsWith(QLatin1String("/1/1/video"))) << descriptor.toStdString();
    EXPECT_EQ(rig.dataPlane->secondConnectionCount(), 0);
    EXPECT_EQ(decodeErrors(rig.file), "");
    const std::string mixed = decodeFrame(rig.file, mixedFrame, 1920, 1080);
    ASSERT_EQ(mixed.size(), size_t(1920) * 1080 * 4);
    // Left two thirds: the desktop fitted into 1280x1080 (1280x720 from row 180).
    EXPECT_GE(testsupport::psnr(region(mixed, 1920, 0, 180, 1280, 720), screen, 4, 3), 25.0);
    EXPECT_TRUE(near(bgr(mixed, 1920, 640, 60), 0)) << "black above the fitted desktop";
    // Right third: the window fitted into 640x1080 (640x480 from row 300).
    EXPECT_TRUE(near(bgr(mixed, 1920, 1600, 540), 0xd02020));
    EXPECT_TRUE(near(bgr(mixed, 1920, 1600, 100), 0));
    const std::string full = decodeFrame(rig.file, fullFrame, 1920, 1080);
    EXPECT_GE(testsupport::psnr(full, whole, 4, 3), 25.0);
}

TEST(StrategyShare, MultiStreamSendsTheSecondContentAsItsOwnStream)
{
    if (!testsupport::runsInOwnNetworkNamespace("StrategyShare.MultiStreamSendsTheSecondContentAsItsOwnStream", kMarker))
        return;
    logToConsoleWhenAsked();
    testsupport::SplitDesktop desktop(false);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    testsupport::WindowPeer windows({"plain", "Meeting", "1950", "0", "600", "450", "d02020"}, false);
    ASSERT_TRUE(windows.ok());
    const qint64 meeting = qint64(windows.window("Meeting"));

    baseunitpeer::PeerOptions options;
    options.takeTwoStreams(); // what the program's --multistream asks for
    Rig rig(options);
    ASSERT_TRUE(rig.connect());
    ASSERT_EQ(rig.streams()->streamsType(), 1);
    rig.streams()->setSecondContentCapturing(true);
    ASSERT_EQ(rig.streams()->streamsType(), 4);
    ASSERT_TRUE(rig.shareDesktop()) << "shown " << rig.shown[0] << ", frames " << rig.dataPlane->frameCount()
                                    << ", second " << rig.dataPlane->secondRecords().size();
    EXPECT_TRUE(rig.dataPlane->secondRecords().empty()) << "stream 1 sends before it is shown";
    const std::string screen = serving([&] { return desktop.x11grab(0, 0, 1920, 1080); });
    const int desktopFrame = rig.frameWhere(
        [&](const std::string& picture) { return testsupport::psnr(picture, screen, 4, 3) >= 25.0; });

    rig.streams()->addSecondContentToDisplay(QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":%1}").arg(meeting));
    // A still window sends its picture (and refinements of it) and then nothing.
    ASSERT_TRUE(spinUntil([&] { return rig.shown[1] > 0 && rig.dataPlane->secondRecords().size() >= 1; }, kWait));
    rig.streams()->removeSecondContentFromDisplay();
    ASSERT_TRUE(spinUntil([&] { return rig.hidden[1] > 0 || rig.dataPlane->secondRecords().size() > 1000; }, kWait));
    // Frames still in flight arrive; then nothing more.
    size_t settled = rig.dataPlane->secondRecords().size();
    spinUntil([&] {
        const size_t now = rig.dataPlane->secondRecords().size();
        const bool still = now == settled;
        settled = now;
        return still && rig.dataPlane->frameCount() > 0;
    }, 3000);
    const size_t afterOff = rig.dataPlane->secondRecords().size();
    rig.framesFromNow(10); // stream 0 goes on
    EXPECT_EQ(rig.dataPlane->secondRecords().size(), afterOff) << "stream 1 sends while off display";
    // Stream 1's data connection is made once for the share, not for each time it goes on or off
    // display; only a connection that ended (an alive time-out when the machine held the share's
    // thread up for seconds) is made again.
    const int secondConnections = rig.dataPlane->secondConnectionCount();
    const int secondLost = rig.dataPlane->secondConnectionsLost();
    rig.server->media()->removeFromDisplay();
    rig.server->disconnectFromBaseUnit();

    bool first = false, second = false;
    for (const QString& descriptor : rig.dataPlane->descriptors()) {
        first = first || descriptor == rig.server->sessionID() + "/1/1/video";
        second = second || descriptor == rig.server->sessionID() + "/1/2/video";
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(secondConnections, 1 + secondLost) << secondLost << " ended";
    EXPECT_EQ(decodeErrors(rig.file), "");
    EXPECT_EQ(decodeErrors(rig.secondFile), "");

    // Each stream shows its own source: stream 0 the desktop's first screen, stream 1 the meeting
    // window alone (its red fills the middle of the picture), at the sizes ffprobe reads.
    const auto size = [](const std::string& file) {
        return testsupport::runProcess("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                   "stream=width,height", "-of", "csv=p=0", file},
                                       "", 60000)
            .output;
    };
    EXPECT_EQ(size(rig.file), "1920,1088\n");
    const std::string secondSize = size(rig.secondFile);
    const int width = std::atoi(secondSize.c_str());
    const int height = std::atoi(secondSize.c_str() + secondSize.find(',') + 1);
    ASSERT_GT(width, 0) << secondSize;
    ASSERT_GT(height, 0) << secondSize;
    const std::string desktopPicture = decodeFrame(rig.file, desktopFrame, 1920, 1080);
    EXPECT_GE(testsupport::psnr(desktopPicture, screen, 4, 3), 25.0) << "stream 0 does not show the desktop";
    const std::string windowPicture =
        decodeFrame(rig.secondFile, int(rig.dataPlane->secondRecords().size()) - 1, width, height);
    ASSERT_EQ(windowPicture.size(), size_t(width) * height * 4);
    EXPECT_TRUE(near(bgr(windowPicture, width, width / 2, height / 2), 0xd02020)) << "stream 1 does not show the window";
    EXPECT_TRUE(near(bgr(windowPicture, width, width / 3, height / 3), 0xd02020));
    EXPECT_FALSE(near(bgr(desktopPicture, 1920, 960, 540), 0xd02020)) << "the window shows in stream 0";
}

TEST(StrategyShare, UltrawideReceiverGetsTheWholeWidth)
{
    if (!testsupport::runsInOwnNetworkNamespace("StrategyShare.UltrawideReceiverGetsTheWholeWidth", kMarker))
        return;
    logToConsoleWhenAsked();
    testsupport::SplitDesktop desktop(false);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    baseunitpeer::PeerOptions options;
    options.displayWidth = 2560;
    options.displayHeight = 1080;
    Rig rig(options);
    ASSERT_TRUE(rig.connect());
    rig.streams()->setSecondContentCapturing(true);
    ASSERT_EQ(rig.streams()->streamsType(), 2);
    ASSERT_TRUE(rig.shareDesktop()) << "shown " << rig.shown[0] << ", frames " << rig.dataPlane->frameCount();
    const std::string screen = serving([&] { return desktop.x11grab(0, 0, 1920, 1080); });
    const auto showsFitted = [&](const std::string& picture) {
        return picture.size() == size_t(2560) * 1080 * 4 &&
               testsupport::psnr(region(picture, 2560, 320, 0, 1920, 1080), screen, 4, 3) >= 25.0 &&
               near(bgr(picture, 2560, 100, 540), 0);
    };
    const int frame = rig.frameWhere(showsFitted, 2560, 1080);
    EXPECT_EQ(rig.server->media()->parameters().captureRect, QRect(QPoint(0, 0), QPoint(2559, 1079)));
    rig.server->media()->removeFromDisplay();
    rig.server->disconnectFromBaseUnit();
    ASSERT_FALSE(rig.dataPlane->records().empty());
    EXPECT_EQ(rig.dataPlane->records().back().width, 2560);
    EXPECT_EQ(decodeErrors(rig.file), "");
    // The mixing element fits the captured screen (1920x1080) into the 2560-wide picture.
    const std::string picture = decodeFrame(rig.file, frame, 2560, 1080);
    ASSERT_EQ(picture.size(), size_t(2560) * 1080 * 4);
    EXPECT_GE(testsupport::psnr(region(picture, 2560, 320, 0, 1920, 1080), screen, 4, 3), 25.0);
    EXPECT_TRUE(near(bgr(picture, 2560, 100, 540), 0));
}
