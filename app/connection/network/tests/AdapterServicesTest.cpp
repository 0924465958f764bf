// What the UnifiedProtocol adapter hands out and passes on beyond the basic relay: the session's
// media events, moderation against the test Base Unit, the per-connection room-dock manager, the
// second-content and content-view services (usable from other threads, inert once the adapter is
// gone), the audio grabber and the Button's crypto provider.
#include "../../tests/LogLines.h"
#include "BaseUnitPeer.h"
#include "PeerModeration.h"
#include "PeerSession.h"
#include "PeerSharingFeatures.h"
#include "connection/ContentView.h"
#include "roomdock/RoomDockSessionManager.h"
#include "connection/network/SecondContentControl.h"
#include "connection/DongleCryptoProvider.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/network/UnifiedProtocol.h"
#include "upserver/AudioGrabber.h"
#include "upserver/DongleCryptoProviderNull.h"
#include "upserver/UPCryptoProvider.h"
#include "upserver/AudioGrabberFactory.h"
#include "upserver/UPServer.h"
#include "upserver/streaming/UPConnectionMonitor.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPSessionMedia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include "testsupport/EventLoop.h"
#include "testsupport/TrustedTestPki.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs the shared wait helper under a local name. Callers assert its result, so a wait that runs
// out fails at the step that stalled.
bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    return testsupport::spinUntil(done, timeoutMs);
}

// Builds an adapter that by default is a plain network session without a Button or an audio
// grabber. The client is only borrowed, so each caller declares it before the adapter and it is
// destroyed after it.
std::unique_ptr<UnifiedProtocol> makeAdapter(EDSConnectionClient* client, const QString& address,
                                             bool carriedByButton = false,
                                             std::shared_ptr<donglecontroller::CryptoProvider> provider = nullptr,
                                             upserver::AudioGrabberFactory factory = upserver::AudioGrabberFactory())
{
    if (!provider)
        provider = std::make_shared<upserver::DongleCryptoProviderNull>();
    // The empty certificate selects the default Base Unit CA from TrustAnchors, so a test that
    // really connects keeps a TrustedTestPki in scope.
    return std::make_unique<UnifiedProtocol>(client, provider, address, carriedByButton, BaseUnitConnectionSettings(),
                                             QByteArray(), std::move(factory));
}

// Member order matters here: members are destroyed in reverse, so the adapter goes before the
// client it borrows and before the test trust. Tests that reset the adapter early merely leave a
// null pointer behind.
class AdapterServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Throws away lines logged by earlier tests, so that later counts cover this test alone.
        connectiontest::takeLines();
        // No test of this fixture calls mpConnect, so the address is just a well-formed
        // placeholder; connections are imitated by emitting the session's signals.
        adapter = makeAdapter(&client, QStringLiteral("127.0.0.1:1"));
    }
    testsupport::TrustedTestPki trust; // the sessions trust the test Base Unit
    EDSNetworkConnectionClient client;
    std::unique_ptr<UnifiedProtocol> adapter;
};

TEST_F(AdapterServices, MediaEventsAreRelayed)
{
    QStringList events;
    UnifiedProtocol* a = adapter.get();
    QObject::connect(a, &Protocol::sgCapturedScreenLost,
                     [&](EDSExtendedDesktopMode m) { events << QStringLiteral("lost(%1)").arg(int(m)); });
    QObject::connect(a, &Protocol::sgContentSourceEventNotify, [&](QString e) { events << "source(" + e + ")"; });
    QObject::connect(a, &Protocol::sgNativeResolutionChanged,
                     [&](QSize s) { events << QStringLiteral("native(%1x%2)").arg(s.width()).arg(s.height()); });
    upserver::UPSessionMedia* media = adapter->session()->media();
    // The media signal carries a plain number and the Protocol signal an EDSExtendedDesktopMode;
    // casting back to int shows that 2 arrives as 2.
    emit media->sgCapturedScreenLost(2);
    emit media->sgContentSourceEventNotify(QStringLiteral("{\"event\":\"closed\"}"));
    emit media->sgNativeResolutionOfReceiverChanged(QSize(3840, 2160));
    // Compared without running the event loop, so the relay has to happen inside each emit and
    // keep the order of the three signals.
    EXPECT_EQ(events, (QStringList{"lost(2)", "source({\"event\":\"closed\"})", "native(3840x2160)"}));

    // The opposite direction: the JSON text is parsed on the way to the session's media, where
    // type and number are read back as Window and 7.
    adapter->setContentSourceRequest(QStringLiteral("{\"sourceType\": \"Window\", \"sourceID\": 7}"));
    EXPECT_EQ(media->sourceType(), upserver::UPSessionMedia::Window);
    EXPECT_EQ(media->sourceId(), 7);
}

// A new manager per connection; its stream reports reach the adapter's thread, and none after the
// adapter is gone even though the core may still hold the manager.
TEST_F(AdapterServices, RoomDockManagerPerConnection)
{
    EXPECT_FALSE(adapter->getRoomDockSessionManager());
    QStringList seen;
    QObject::connect(adapter.get(), &UnifiedProtocol::sgAppRoomDockAudioStateChanged,
                     [&](bool started) { seen << (started ? "started" : "stopped"); });
    // Emitting the session's signal by hand is enough to make the adapter create a manager, and it
    // must exist by the time emit returns.
    emit adapter->session()->sgConnected();
    const auto first = adapter->getRoomDockSessionManager();
    ASSERT_TRUE(first);
    // The thread holds its own shared pointer to the manager. Device type 0 is the speakerphone,
    // the device whose reports become sgAppRoomDockAudioStateChanged.
    std::thread roomDock([first] {
        first->streamStarted(lpconference::RoomDockSession::DeviceType(0));
        first->streamStopped(lpconference::RoomDockSession::DeviceType(0));
    });
    roomDock.join();
    // Both reports have been made, yet nothing is seen, because they wait as posted events. A
    // direct call would have filled the list from the other thread; joining first also keeps this
    // read free of a race.
    EXPECT_TRUE(seen.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{"started", "stopped"}));

    emit adapter->session()->sgConnected();
    const auto second = adapter->getRoomDockSessionManager();
    // The first manager is still held here, so its address cannot be reused and the two pointers
    // differ only if a new object was made.
    EXPECT_NE(second, first);
    adapter.reset();
    // Cleared after the reset, so that the final check covers only the report made through the
    // surviving manager.
    seen.clear();
    second->streamStarted(lpconference::RoomDockSession::DeviceType(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.isEmpty());
}

// Commands from another thread run in the session's thread, in order; after the adapter is gone
// the services still held do nothing.
TEST_F(AdapterServices, SecondContentAndContentViewFromAnotherThread)
{
    const auto secondContent = adapter->getSecondContentControl();
    const auto contentView = adapter->getContentViewControl();
    ASSERT_TRUE(secondContent);
    ASSERT_TRUE(contentView);
    // The call returns before the session has the setting: it is posted, and takes effect when
    // this thread runs its event loop below.
    std::thread gui([secondContent] { secondContent->setUsingMixedStreamV2(true); });
    gui.join();
    QCoreApplication::processEvents();
    // Drops whatever was logged while the posted setting was delivered, so the count below belongs
    // to setNumberOfStreams alone.
    connectiontest::takeLines();
    // The stream count makes the session log its choice of stream mode. One line about Mixed
    // Stream V2 proves that the flag set in the other thread had arrived.
    adapter->session()->media()->streams()->setNumberOfStreams(1);
    EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(), "Switching to Mixed Stream V2"), 1);
    EXPECT_FALSE(contentView->isContentViewStarted()); // not connected: nothing started

    // The two services are still held by this test and by the late thread, so they outlive the
    // session they used to command.
    adapter.reset();
    std::thread late([secondContent, contentView] {
        secondContent->setSecondContentCrop(QRect(0, 0, 10, 10));
        secondContent->removeSecondContentFromDisplay();
        contentView->startContentView();
        contentView->stopContentView();
    });
    late.join();
    // Runs the loop in case one of the late calls was posted after all; it would then be carried
    // out here, with the adapter already destroyed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(contentView->isContentViewStarted());
}

// A provider that reports itself as an available Button but never calls a completion. Anything
// waiting for a certificate or signature would wait forever, so it suits only sessions that are
// not connected.
struct RecordingButton : donglecontroller::CryptoProvider {
    void getCertificate(CertificateCompletion) override { ++asked; }
    void getSessionVerificationKey(const uint8_t*, uint32_t, ResultCompletion) override { ++asked; }
    void signEcdsaData(const uint8_t*, uint32_t, ResultCompletion) override { ++asked; }
    bool isAvailable() override { return true; }
    void signHmacData(const uint8_t*, uint32_t, ResultCompletion) override { ++asked; }
    void getPinnedCertificate(CertificateCompletion) override { ++asked; }
    bool isButtonBacked() override { return true; }
    std::atomic<int> asked{0};
};

// Behaves like the Null grabber but for an unusual timeout, by which a test can recognise that the
// session uses this very grabber.
struct MarkedGrabber : upserver::NullAudioGrabber {
    int64_t getConnectTimeout() override { return 4321; }
};

// The variant's grabber is made once, with the session's clock; the Button's provider reaches a
// session carried by the Button only.
TEST(AdapterPlatform, AudioGrabberAndButtonProvider)
{
    EDSNetworkConnectionClient client;
    int made = 0;
    EDSTimestampProvider* clock = nullptr;
    // Captures by reference, so the count and the clock can be checked in the test after the
    // adapter's constructor has called it.
    auto factory = [&](EDSTimestampProvider* c) -> std::unique_ptr<upserver::AudioGrabber> {
        ++made;
        clock = c;
        return std::make_unique<MarkedGrabber>();
    };
    auto plain = makeAdapter(&client, QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(plain->session()->connectTimeoutMs(), UPServer::kDefaultConnectTimeoutMs);
    auto withGrabber = makeAdapter(&client, QStringLiteral("127.0.0.1:1"), false, nullptr, factory);
    EXPECT_EQ(made, 1);
    EXPECT_NE(clock, nullptr);
    // The session takes its connect timeout from its grabber: 4321 here, against the default for
    // the adapter built without a factory.
    EXPECT_EQ(withGrabber->session()->connectTimeoutMs(), 4321);

    EXPECT_FALSE(withGrabber->session()->isConnectionMonitorStarted()); // that grabber has no audio

    // The same kind of Button-backed provider is passed in both rounds, so the result can only
    // follow the carriedByButton flag: false gives no Button provider, true gives one.
    for (const bool carriedByButton : {false, true}) {
        auto button = std::make_shared<RecordingButton>();
        auto adapter = makeAdapter(&client, QStringLiteral("127.0.0.1:1"), carriedByButton, button);
        EXPECT_EQ(adapter->session()->cryptoProvider()->isButtonProvider(), carriedByButton);
    }
}

// A session whose grabber delivers audio starts the process-wide connection monitor for its Base
// Unit; the monitor's judgement reaches the adapter through the session.
TEST(AdapterPlatform, AudioSessionStartsTheConnectionMonitor)
{
    EDSNetworkConnectionClient client;
    auto adapter = makeAdapter(&client, QStringLiteral("127.0.0.1:6543"), false, nullptr, [](EDSTimestampProvider* c) {
        return upserver::grabber_factory::createWinAudioGrabber(c);
    });
    ASSERT_TRUE(adapter->session()->isConnectionMonitorStarted());
    UPConnectionMonitor* monitor = UPConnectionMonitor::existingInstance();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->baseUnitAddress().toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(monitor->baseUnitPort(), 6543);
    QList<int> qualities;
    // Listens on the session, the middle of the path from monitor to adapter; the adapter's own
    // end is checked through its log line.
    QObject::connect(adapter->session(), &UPServer::sgConnectionQualityChanged, [&](int q) { qualities << q; });
    connectiontest::takeLines();
    emit monitor->sgQualityChanged();
    const int expected = monitor->quality();
    ASSERT_EQ(qualities.size(), 1);
    // The test does not control the measured quality, so it works out the expected value: 1 to 4
    // and -2 pass unchanged and the rest become 0, so 3 stays 3 and -1 turns into 0.
    EXPECT_EQ(qualities.first(), ((expected >= 1 && expected <= 4) || expected == -2) ? expected : 0);
    EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(), "[UnifiedProtocol::mpOnConnectionQualityChanged]"), 1);
    adapter.reset();
    EXPECT_EQ(UPConnectionMonitor::existingInstance(), monitor); // stopped, not gone: it is the process's
}

// Moderation through the adapter against the test Base Unit: requests go out through the
// session's stream strategy, the handler's answers come back as the Protocol's signals.
TEST(AdapterAgainstPeer, ModerationAndThumbnails)
{
    EDSAbstractConnectionTLSChannel::initResources();
    testsupport::TrustedTestPki trust;
    baseunitpeer::BaseUnitPeer peer{baseunitpeer::PeerOptions()};
    ASSERT_TRUE(peer.listen());
    EDSNetworkConnectionClient client;
    auto adapter = makeAdapter(&client, peer.address());
    // Shortens the pause between connection attempts, so that a repeated attempt still fits into
    // the wait for sgReadyToShare.
    adapter->session()->setAttemptInterval(20);
    QStringList events;
    UnifiedProtocol* a = adapter.get();
    QObject::connect(a, &Protocol::sgReadyToShare, [&] { events << "ready"; });
    QObject::connect(a, &Protocol::sgStartModerationAccepted, [&] { events << "accepted"; });
    QObject::connect(a, &Protocol::sgStartModerationDeclined, [&](int c) { events << QStringLiteral("declined(%1)").arg(c); });
    QObject::connect(a, &Protocol::sgStopModerationReply, [&] { events << "stopped"; });
    QObject::connect(a, &Protocol::sgNewThumbnailReceived,
                     [&](unifiedprotocol::ModerationSendThumbnailParams p, int size, QByteArray image) {
                         events << QStringLiteral("thumbnail(%1,%2,%3)")
                                       .arg(QString::fromStdString(p.moderationSourceID))
                                       .arg(size)
                                       .arg(image.size());
                     });
    adapter->mpConnect();
    // mpConnect only starts the connection; its result arrives through this thread's event loop.
    // On failure the events seen so far are printed.
    ASSERT_TRUE(spinUntil([&] { return events.contains("ready"); }, 15000)) << events.join(';').toStdString();
    EXPECT_TRUE(adapter->mpIsConnected());
    EXPECT_TRUE(adapter->getHostRoleControl());
    EXPECT_TRUE(adapter->getRoomDockSessionManager());
    auto* features = peer.lastSession()->sharingFeatures();
    // The peer's moderation part may appear later than readiness to share, and the steps below
    // dereference it, so the test waits for it.
    ASSERT_TRUE(spinUntil([&] { return features->moderation() != nullptr; }, 5000));

    adapter->mpStartModeration();
    ASSERT_TRUE(spinUntil([&] { return events.contains("accepted"); }, 5000)) << events.join(';').toStdString();
    adapter->mpStopModeration();
    ASSERT_TRUE(spinUntil([&] { return events.contains("stopped"); }, 5000)) << events.join(';').toStdString();
    // Set only after the first start was accepted, so the same request is answered with
    // sgStartModerationAccepted first and with code 6003 the second time.
    features->moderation()->setStartDeclineCode(6003);
    adapter->mpStartModeration();
    ASSERT_TRUE(spinUntil([&] { return events.contains("declined(6003)"); }, 5000)) << events.join(';').toStdString();
    features->moderation()->requestThumbnail("src-1", std::vector<char>(2048, 'j'));
    ASSERT_TRUE(spinUntil([&] { return events.filter("thumbnail(").size() == 1; }, 5000))
        << events.join(';').toStdString();
    // The second number is the size reported with the thumbnail and the third the bytes received;
    // both must equal the 2048 sent.
    EXPECT_EQ(events.filter("thumbnail(").first(), QStringLiteral("thumbnail(src-1,2048,2048)"));
    EXPECT_EQ(features->moderation()->requests().front(), "start");
    // The event list is declared after the adapter and would be destroyed first at the end of the
    // scope. Resetting here keeps a late signal from writing into a dead list.
    adapter.reset();
}

} // namespace
