// A whole share through the session on a private X server: TLS to the in-process test Base Unit,
// passcode, "ready to share", share the desktop, the frames arrive on the peer's data-plane port as
// decodable 1920x1088 H.264 beginning with a key frame; unsharing stops them.
#include "BaseUnitPeer.h"
#include "PeerCompositor.h"
#include "PeerDataPlane.h"
#include "PeerModeration.h"
#include "PeerSession.h"
#include "PeerSharingFeatures.h"

#include "DataPortClient.h"
#include "StreamTestLog.h"

#include "upserver/UPServer.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "connection/EDSNetworkConnectionClient.h"

#include "testsupport/NamespacedTest.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

using sessiontest::spinUntil;
using sessiontest::testCa;

} // namespace

// controlPort and dataPort 0: any free port, the data connection redirected to the peer's port;
// fixed ports only inside a network namespace of our own.
void shareDesktop(quint16 controlPort, quint16 dataPort, int shareMs, bool withThumbnails)
{
    logToConsoleWhenAsked();
    testsupport::Xvfb xvfb("1920x1080x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    testsupport::runProcess("xsetroot", {"-mod", "5", "7", "-fg", "orange", "-bg", "navy"}, "", 5000);

    testsupport::TempDir dir;
    const std::string file = dir.file("out.h264");
    baseunitpeer::PeerOptions options;
    options.passcode = "4711";
    // A Salsa20 key of 32 bytes and a VMAC key of 16, base64.
    options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
    options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
    options.port = controlPort;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString::fromStdString(file));
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), dataPort));
    std::shared_ptr<EDSConnectionClient> client = dataPort == 6545
                                                      ? std::make_shared<EDSNetworkConnectionClient>()
                                                      : std::make_shared<DataPortClient>(dataPlane.port());
    UPServer server(peer.address(), QStringLiteral("4.0.0"), false, client, testCa());
    bool ready = false, onDisplay = false, offDisplay = false;
    QObject::connect(&server, &UPServer::sgAuthenticationAskForPasscode,
                     [&](int, int) { server.replyForPasscode(QStringLiteral("4711")); });
    QObject::connect(&server, &UPServer::sgReadyToShare, [&] { ready = true; });
    QObject::connect(&server, &UPServer::sgIsOnDisplay, [&](upserver::StreamType t) { onDisplay = t == upserver::Content; });
    QObject::connect(&server, &UPServer::sgIsNotOnDisplay,
                     [&](upserver::StreamType t, unifiedprotocol::ErrorCodes) { offDisplay = t == upserver::Content; });
    server.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 20000)) << "not ready to share";
    ASSERT_EQ(server.media()->streams()->streamsType(), 1);

    server.media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
    server.media()->addToDisplay(false);
    ASSERT_TRUE(spinUntil([&] { return onDisplay; }, 15000)) << "not on display";
    ASSERT_TRUE(spinUntil([&] { return dataPlane.frameCount() >= 1; }, 20000)) << "no frames";
    spinUntil([] { return false; }, shareMs);
    EXPECT_GE(dataPlane.frameCount(), 3);

    server.media()->removeFromDisplay();
    EXPECT_FALSE(offDisplay) << "off the display before the room answered the take-back";
    ASSERT_TRUE(spinUntil([&] { return offDisplay; }, 10000)) << "the room's answer to the take-back never came";
    EXPECT_EQ(peer.lastSession()->compositor()->record().unshares.size(), 1u);
    spinUntil([] { return false; }, 1500); // frames already in the chain
    const int afterStop = dataPlane.frameCount();
    spinUntil([] { return false; }, 1000);
    EXPECT_EQ(dataPlane.frameCount(), afterStop) << "frames after the share ended";

    ASSERT_FALSE(dataPlane.descriptors().empty());
    EXPECT_EQ(dataPlane.descriptors().front(), server.sessionID() + "/1/1/video");
    ASSERT_FALSE(dataPlane.records().empty());
    EXPECT_EQ(dataPlane.records().front().type, 1) << "first frame is not a key frame";
    EXPECT_EQ(dataPlane.records().front().width, 1920);
    EXPECT_EQ(dataPlane.records().front().height, 1088);
    if (withThumbnails) {
        // A moderator appears and the Base Unit asks for 640x360 JPEG thumbnails every second.
        baseunitpeer::PeerSession* session = peer.lastSession();
        ASSERT_NE(session, nullptr);
        ASSERT_NE(session->sharingFeatures(), nullptr);
        ASSERT_NE(session->sharingFeatures()->moderation(), nullptr);
        ASSERT_NE(session->compositor(), nullptr);
        session->sharingFeatures()->moderation()->sendState(unifiedprotocol::ES_ENABLED);
        spinUntil([] { return false; }, 300);
        unifiedprotocol::RegisterSourceForThumbnailParams request;
        request.sourceID = "1";
        request.horResolution = 640;
        request.verResolution = 360;
        request.timeInterval = 1000;
        request.mimeType = unifiedprotocol::MIME_JPG;
        QElapsedTimer clock;
        clock.start();
        session->compositor()->requestThumbnails(request);
        const auto& thumbnails = session->compositor()->record().thumbnails;
        std::vector<qint64> arrivals;
        EXPECT_TRUE(spinUntil(
            [&] {
                while (arrivals.size() < thumbnails.size())
                    arrivals.push_back(clock.elapsed());
                return thumbnails.size() >= 3;
            },
            20000))
            << thumbnails.size() << " thumbnails";
        // Sent at least 1000 ms apart (timers may fire a little early): the i-th cannot arrive
        // before i intervals have passed since the request. Counted from the request, not between
        // arrivals, as a busy machine only delays an arrival, which would shorten the next gap.
        for (size_t i = 1; i < arrivals.size(); ++i)
            EXPECT_GE(arrivals[i], qint64(900 * i)) << i;
        for (const auto& t : thumbnails) {
            const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(t.second.data()),
                                                    int(t.second.size()), "JPEG");
            EXPECT_EQ(picture.size(), QSize(640, 360));
            EXPECT_EQ(t.first.horResolution, 640u);
        }
    }
    server.disconnectFromBaseUnit();

    const auto probeRun = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height,nb_read_frames", "-of", "default=noprint_wrappers=1", file},
        "", 60000);
    EXPECT_NE(probeRun.output.find("width=1920"), std::string::npos) << probeRun.output;
    EXPECT_NE(probeRun.output.find("height=1088"), std::string::npos) << probeRun.output;
    EXPECT_NE(probeRun.output.find("nb_read_frames=" + std::to_string(dataPlane.frameCount())), std::string::npos)
        << probeRun.output;
    const auto decode = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, "", 60000);
    EXPECT_EQ(decode.output + decode.error, "");
}

TEST(Share, DesktopReachesTheBaseUnitAsH264AndStopsWithTheShare)
{
    shareDesktop(0, 0, 1000, true);
}

// The same share on the system's own ports (control 6542, data plane 6545), in a network namespace
// that the test makes for itself by running its own program again inside one.
TEST(Share, OnTheFixedPortsInsideANetworkNamespace)
{
    if (!testsupport::runsInOwnNetworkNamespace("Share.OnTheFixedPortsInsideANetworkNamespace", "LUMA_SHARE_IN_NETNS"))
        return;
    shareDesktop(6542, 6545, 4000, false);
}
