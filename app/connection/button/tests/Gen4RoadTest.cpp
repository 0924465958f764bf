// The Ruz4 Uzeriv road end to end: connection thread (method 1) → Button choice → Gen4 variant →
// dongle manager (its factories: a control link into the in-process Button, a real device sync, and
// as data link the network comms stack's TCP connection) → data pump → python3 relay
// (tests/peers/datapump/datapump_relay.py, one TCP connection to 127.0.0.1 per channel) → the test
// Base Unit on its fixed port 6542, TLS inside the channel. The fixed ports (6542, and 2345 for the
// relay) make each test run again inside a network namespace of its own.
#include "BaseUnitPeer.h"
#include "Gen4RigHelpers.h"
#include "PeerSession.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"
#include "connection/network/BaseUnitConnectionNetwork.h"

#include <networkcommsstack/NetworkConnection.h>

#include <testsupport/EventLoop.h>
#include <testsupport/NamespacedTest.h>
#include <testsupport/Process.h>
#include <testsupport/TrustedTestPki.h>

#include <QPointer>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const char* const kMarker = "LUMA_CONNECTION_BUTTON_GEN4_NETNS";
constexpr quint16 kRelayPort = 2345;

bool runInner(const std::string& test) { return testsupport::runsInOwnNetworkNamespace(test, kMarker); }

class Gen4Road : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::insideTestNamespace(kMarker))
            return;
        trust = std::make_unique<testsupport::TrustedTestPki>();
        EDSAbstractConnectionTLSChannel::initResources();
        rig = std::make_unique<gen4test::Gen4Rig>();
        rig->button.connectionEntry4 = "abc";
        rig->makeDataLink = [] {
            return std::make_unique<networkcommsstack::NetworkConnection>("127.0.0.1", kRelayPort);
        };
        client::setVariantFactory(nullptr);
        client::setButtonProtocolCreators({});
        client::installButtonVariants();
        client::setButtonFinder([] {
            USBDeviceMetaData gen4;
            gen4.connectionType = 2;
            return QList<USBDeviceMetaData>{gen4};
        });
    }
    void TearDown() override
    {
        if (thread)
            thread->mpDelete(true);
        testsupport::spinUntil([&] { return thread.isNull(); }, 10000);
        if (relay.state() != QProcess::NotRunning) {
            relay.kill();
            relay.waitForFinished(5000);
        }
        rig.reset();
        client::setVariantFactory(nullptr);
        client::setButtonFinder(nullptr);
    }

    void startThread()
    {
        BaseUnitConnectionSettings settings;
        settings.userName = QStringLiteral("Ada");
        settings.correlationIdCount = 3;
        thread = new BaseUnitConnectionThread(1, QString(), 0, settings);
        using T = BaseUnitConnectionThread;
        QObject::connect(thread.data(), &T::correlationIdReceived, [this](QString id) { events << "correlation " + id; });
        QObject::connect(thread.data(), &T::sgReadyToShare, [this] { events << "ready"; });
        QObject::connect(thread.data(), &T::sgNeedRepairButton, [this] { events << "needs repair"; });
        QObject::connect(thread.data(), &T::sgOnSSIDNotFound, [this](QString room) { events << "ssid not found " + room; });
        QObject::connect(thread.data(), &T::sgDongleConnectionEstablished, [this] { events << "established"; });
        QObject::connect(thread.data(), &T::sgProtocolTypeChanged,
                         [this](BaseUnitConnection::ProtocolType t) { events << QStringLiteral("protocol %1").arg(int(t)); });
        QObject::connect(thread.data(), &T::sgDisconnected, [this](int c) { events << QStringLiteral("disconnected %1").arg(c); });
    }
    bool startRelay()
    {
        relay.setProcessChannelMode(QProcess::SeparateChannels);
        relay.start(QStringLiteral("/usr/bin/python3"),
                    {QString::fromStdString(testsupport::sourceDir() + "/tests/peers/datapump/datapump_relay.py"),
                     QStringLiteral("--port"), QString::number(kRelayPort)});
        return testsupport::spinUntil([&] { return relayOutput().contains("port 2345"); }, 20000);
    }
    QString relayOutput()
    {
        relayText += QString::fromUtf8(relay.readAllStandardOutput());
        return relayText;
    }
    bool waitFor(const QString& event, int ms = 30000)
    {
        return testsupport::spinUntil([&] { return events.contains(event); }, ms);
    }
    QString journal() const { return events.join(QStringLiteral(" | ")); }

    std::unique_ptr<testsupport::TrustedTestPki> trust;
    std::unique_ptr<gen4test::Gen4Rig> rig;
    QPointer<BaseUnitConnectionThread> thread;
    QProcess relay;
    QString relayText;
    QStringList events;
};

} // namespace

// With the data link down the variant keeps trying; once the relay is up the session runs over a
// data-pump channel to port 6542 with TLS inside, reaches ready to share, and the attempts stop.
// The correlation id is the Button's own id with the count, which the Base Unit receives. An SSID report names the Button's meeting room.
TEST_F(Gen4Road, ReadyToShareOverTheDataPump)
{
    if (!runInner("Gen4Road.ReadyToShareOverTheDataPump"))
        return;
    baseunitpeer::PeerOptions options;
    options.port = 6542;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());

    startThread();
    ASSERT_TRUE(waitFor("established")) << journal().toStdString();
    ASSERT_TRUE(testsupport::spinUntil([&] { return rig->dataLinksMade >= 3; }, 20000));
    EXPECT_TRUE(events.filter(QStringLiteral("protocol")).isEmpty()) << "no protocol without the data link";
    EXPECT_FALSE(events.contains("ready"));

    ASSERT_TRUE(startRelay()) << relay.readAllStandardError().toStdString();
    ASSERT_TRUE(waitFor("ready")) << journal().toStdString() << "\n" << relayOutput().toStdString();
    const int attempts = rig->dataLinksMade;
    testsupport::spinFor(1500);
    EXPECT_EQ(rig->dataLinksMade, attempts) << "no attempt once the data link is up";

    // The Button reports its id while the variant starts, before the connection counts as made:
    // the one correlation id emitted is already the Button's, and the Base Unit receives the same.
    EXPECT_EQ(events.filter(QStringLiteral("correlation ")), QStringList{"correlation ButtonGen4-abc/3"})
        << journal().toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("protocol %1").arg(int(BaseUnitConnection::Unified))))
        << journal().toStdString();
    ASSERT_GE(peer.sessionCount(), 1);
    ASSERT_FALSE(peer.lastSession()->record().connectRequests.empty());
    const std::string sentId = peer.lastSession()->record().connectRequests.front().correlationID;
    EXPECT_EQ(sentId, "ButtonGen4-abc/3");
    EXPECT_TRUE(peer.lastSession()->channel()->inherits("EDSAbstractConnectionTLSChannel"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("open \\d+ \\S* 6542")).match(relayOutput()).hasMatch())
        << relayOutput().toStdString();

    rig->sendReport({{"Message", "Wi-Fi Network SSID Not Found"}});
    ASSERT_TRUE(waitFor("ssid not found Room 1")) << journal().toStdString();
}

// An unpaired Button asks for repair and never starts a protocol: no channel, no Base Unit session.
TEST_F(Gen4Road, UnpairedButtonNeedsRepair)
{
    if (!runInner("Gen4Road.UnpairedButtonNeedsRepair"))
        return;
    baseunitpeer::PeerOptions options;
    options.port = 6542;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    ASSERT_TRUE(startRelay());
    rig->button.paired = 0;

    startThread();
    ASSERT_TRUE(waitFor("needs repair")) << journal().toStdString();
    testsupport::spinFor(1500);
    EXPECT_TRUE(events.filter(QStringLiteral("protocol")).isEmpty()) << journal().toStdString();
    EXPECT_FALSE(events.contains("ready"));
    EXPECT_EQ(peer.sessionCount(), 0);
    EXPECT_FALSE(relayOutput().contains("open ")) << relayOutput().toStdString();
}
