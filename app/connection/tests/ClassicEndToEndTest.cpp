// The classic path end to end against tests/peers/classic/fake_classic_baseunit.py on 127.0.0.1:
// the core connection, the screen server dialling the peer's receivers, H.264 frames captured from
// a private X server decoded by ffprobe, remote mouse input checked with xdotool, the Button's
// audio commands, and a Base Unit that accepts and then stays silent.
#include "button/tests/RecordingDongleConnection.h"
#include "connection/tests/ClassicPeer.h"
#include "connection/ClassicProtocol.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "content_source/DisplayHelper.h"
#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSServer.h"
#include "streamcrypto/StreamCrypto.h"

#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace di = edscommon::desktopinterface;

namespace {

using namespace classictest;

// Commands of one kind the Button was asked to run, with their payloads.
QList<QByteArray> dongleCommands(const RecordingDongleConnection& dongle, uint8_t command)
{
    QList<QByteArray> out;
    for (const QByteArray& m : dongle.sentCommands())
        if (!m.isEmpty() && uint8_t(m[0]) == command)
            out << m.mid(5);
    return out;
}

} // namespace

TEST(ClassicEndToEnd, SharesToTwoReceiversWithInputAudioAndRedial)
{
    if (!havePrograms())
        GTEST_SKIP() << "ffprobe, xdotool or python3-cryptography is not installed";
    testsupport::Xvfb xvfb("1920x1080x24");
    ASSERT_TRUE(xvfb.isRunning());
    xvfb.exportDisplay();
    DesktopReset reset;
    di::setFunctions(di::Functions());
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
    ASSERT_TRUE(streamcrypto::setSymmetricEncryptionIv(QByteArray::fromHex(kIv)));

    testsupport::TempDir dir;
    ClassicPeer peer(QString::fromStdString(dir.path()));
    ASSERT_NE(peer.port(), 0) << peer.errors().toStdString();

    EDSNetworkConnectionClient client;
    RecordingDongleConnection dongle;
    ClassicProtocol protocol(&client, &dongle, QStringLiteral("l'atelier <r&d>"), peer.address());
    QSignalSpy product(&protocol, &Protocol::sgBaseUnitProductNameChanged);
    QSignalSpy connected(&protocol, &Protocol::sgBaseUnitConnected);
    QSignalSpy ready(&protocol, &Protocol::sgReadyToShare);
    protocol.mpConnect();

    // The core connection: descriptor, handshake, status; the prefix and the first status.
    ASSERT_TRUE(peer.waitForEvent("prefix-result")) << peer.errors().toStdString();
    EXPECT_EQ(peer.events("core").first()["first"].toString(), "000e636f7265636f6e6e656374696f6e");
    const QJsonObject handshake = peer.events("handshake").first();
    EXPECT_EQ(handshake["root"].toString(), "Velto");
    EXPECT_EQ(handshake["userName"].toString(), "l'atelier <r&d>");
    EXPECT_EQ(handshake["version"].toString(), "04.32.00.0013");
    EXPECT_EQ(peer.events("prefix-result").first()["executed"].toString(), "true");
    EXPECT_EQ(peer.events("prefix-result").first()["prefix"].toString(), "ab12");
    ASSERT_TRUE(waitFor([&] { return ready.count() == 1; }));
    EXPECT_EQ(product.first().first().toString(), "LPC-7");
    EXPECT_EQ(connected.count(), 1);
    ScreenGrabber* server = protocol.screenServer();
    EXPECT_EQ(server->core()->mpGetEncoderType(), EDSCodecTypeH264);

    // The screen server dials the peer's receiver behind the prefix.
    ASSERT_TRUE(peer.waitForEvent("authenticated", 0)) << peer.errors().toStdString();
    EXPECT_EQ(peer.events("admin", 0).first()["descriptor"].toString(), "ab12/<AdminConnection/>");
    const QString firstSession = peer.events("authenticated", 0).first()["sessionID"].toString();
    EXPECT_EQ(peer.events("authenticated", 0).first()["executed"].toString(), "true");
    ASSERT_TRUE(peer.waitForEvent("settings", 0));
    EXPECT_EQ(peer.events("data", 0).first()["descriptor"].toString(), "ab12/<DataConnection sessionID=\"R\"/>");
    // After DataConnectionActive: metadata (4) and the encoder type (3, H.264), then the settings.
    auto blockTypes = [&] {
        QStringList seen;
        for (const QJsonObject& b : peer.events("block", 0))
            seen << QString::number(b["type"].toInt()) +
                        (b["type"].toInt() == 3 ? ":" + QString::number(b["value"].toInt()) : QString());
        return seen.join(' ');
    };
    EXPECT_TRUE(waitFor([&] { return blockTypes().contains("4 3:2"); }, 10000)) << blockTypes().toStdString();

    // A second receiver at the same peer.
    auto targets = server->mpGetOutgoingConnections();
    targets.append(qMakePair(peer.address(), QStringLiteral("second")));
    server->mpSetOutgoingConnections(targets);
    ASSERT_TRUE(peer.waitForEvent("settings", 1)) << peer.errors().toStdString();

    // Sharing: both receivers get the same frames, which decode at 1920x1080.
    protocol.startScreenCapturing(25.0f, false);
    ASSERT_TRUE(waitFor([&] { return peer.events("frame", 0).size() >= 10 && peer.events("frame", 1).size() >= 10; },
                        60000))
        << peer.events("frame", 0).size() << " " << peer.events("frame", 1).size();
    QList<qint64> first, second;
    for (const QJsonObject& f : peer.events("frame", 0))
        first << qint64(f["timestamp"].toDouble());
    for (const QJsonObject& f : peer.events("frame", 1))
        second << qint64(f["timestamp"].toDouble());
    const int start = first.indexOf(second.first());
    ASSERT_GE(start, 0);
    const int common = std::min(first.size() - start, second.size());
    EXPECT_EQ(first.mid(start, common), second.mid(0, common));
    for (int i : {0, 1}) {
        const auto probe = testsupport::runProcess(
            "ffprobe", {"-loglevel", "error", "-f", "h264", "-show_frames", "-show_entries", "frame=width,height", "-of",
                        "csv=p=0", dir.file("receiver" + std::to_string(i) + ".h264")});
        ASSERT_EQ(probe.exitCode, 0) << probe.error;
        EXPECT_EQ(probe.output.rfind("1920,1080", 0), 0u) << probe.output.substr(0, 200);
    }

    // Remote mouse input once keyboard and mouse control is allowed.
    server->mpSetKeyboardMouseControlAllowed(true);
    ASSERT_TRUE(waitFor([&] {
        peer.command("mouse 0 10 20");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return testsupport::runProcess("xdotool", {"getmouselocation"}).output.find("x:10 y:20 ") != std::string::npos;
    }));

    // Audio over the Button for the first receiver session.
    protocol.startAudio();
    ASSERT_TRUE(waitFor([&] { return !dongleCommands(dongle, 19).isEmpty(); }));
    EXPECT_EQ(dongleCommands(dongle, 19).last(), QByteArray("ab12/<AudioConnection sessionID=\"R\">"));
    const int closesBefore = dongleCommands(dongle, 20).size();

    // The second receiver leaves: the audio connection is closed, its session dialled again, not
    // before 3000 ms, with a new session ID.
    peer.command("close-admin 1");
    ASSERT_TRUE(peer.waitForEvent("admin-closed", 1));
    ASSERT_TRUE(waitFor([&] { return dongleCommands(dongle, 20).size() > closesBefore; }));
    ASSERT_TRUE(peer.waitForEvent("authenticated", 2, 1, 20000)) << peer.errors().toStdString();
    EXPECT_GE(peer.events("admin", 2).first()["t"].toInt() - peer.events("admin-closed", 1).first()["t"].toInt(), 2950);
    const QString redialled = peer.events("authenticated", 2).first()["sessionID"].toString();
    EXPECT_NE(redialled, peer.events("authenticated", 1).first()["sessionID"].toString());
    EXPECT_NE(redialled, firstSession);

    protocol.mpDisconnect();
}

TEST(ClassicEndToEnd, SilentBaseUnitIsLostAfterEightSecondsAndDialledAgain)
{
    if (!havePrograms())
        GTEST_SKIP() << "python3-cryptography is not installed";
    testsupport::TempDir dir;
    ClassicPeer peer(QString::fromStdString(dir.path()), true);
    ASSERT_NE(peer.port(), 0) << peer.errors().toStdString();
    testsupport::LogCapture& log = testsupport::LogCapture::instance();
    log.clear();
    EDSNetworkConnectionClient client;
    ClassicProtocol protocol(&client, nullptr, QStringLiteral("user"), peer.address());
    QSignalSpy connected(&protocol, &Protocol::sgBaseUnitConnected);
    protocol.mpConnect();
    ASSERT_TRUE(peer.waitForEvent("core", -1, 2, 30000));
    const int closed = peer.events("core-closed").at(0)["t"].toInt();
    const int again = peer.events("core").at(1)["t"].toInt();
    // More than eight seconds of silence, by the client's own clock from its connection on (its
    // line says how long it heard nothing): the peer's stamps begin only once it read the
    // connection's first bytes, late on a busy machine.
    const auto lost = log.matching("No 'Alive' message received from base unit for ");
    ASSERT_FALSE(lost.empty());
    const std::string& line = lost.front().second;
    EXPECT_GT(std::stol(line.substr(line.find(" for ") + 5)), 8000) << line;
    EXPECT_GE(again - closed, 1000 - 50);
    EXPECT_EQ(connected.count(), 0);
    protocol.mpDisconnect();
}
