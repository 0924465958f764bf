// The UnifiedProtocol adapter over a real sharing session, driven by the session's own signals.
#include "../../tests/LogLines.h"
#include "BaseUnitPeer.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/network/UnifiedProtocol.h"
#include "upserver/DongleCryptoProviderNull.h"
#include "upserver/UPServer.h"

#include <testsupport/TrustedTestPki.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Records the adapter's signals as short texts in one list, so that a single comparison checks
// which signals came, with what values and in what order.
class Adapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        connectiontest::takeLines();
        client = std::make_unique<EDSNetworkConnectionClient>();
        BaseUnitConnectionSettings settings;
        settings.userName = QStringLiteral("Ann");
        // Certificate and grabber factory are left at their defaults, so the session uses the Null
        // grabber and has no audio source of its own.
        adapter = std::make_unique<UnifiedProtocol>(client.get(), std::make_shared<upserver::DongleCryptoProviderNull>(),
                                                    QStringLiteral("127.0.0.1:1"), false, settings);
        UnifiedProtocol* a = adapter.get();
        QObject::connect(a, &Protocol::sgUserMessage, [this](QString m, QString id, int d) {
            events << QStringLiteral("message(%1,%2,%3)").arg(m, id).arg(d);
        });
        QObject::connect(a, &Protocol::sgIsNotOnDisplay, [this](upserver::StreamType t, Protocol::ErrorCodes c) {
            events << QStringLiteral("notOnDisplay(%1,%2)").arg(int(t)).arg(int(c));
        });
        QObject::connect(a, &Protocol::sgBaseUnitConnected, [this] { events << "connected"; });
        QObject::connect(a, &Protocol::sgBaseUnitDisconnected, [this] { events << "disconnected"; });
        QObject::connect(a, &Protocol::sgGivingUpOnConnection,
                         [this](int c) { events << QStringLiteral("givingUp(%1)").arg(c); });
        QObject::connect(a, &Protocol::sgReadyToShare, [this] { events << "ready"; });
        QObject::connect(a, &Protocol::sgConnectionIDChanged, [this](QString id) { events << "id(" + id + ")"; });
    }
    // The adapter goes first: it borrows the client, and its signal handlers write into the event
    // list, which as the last member would otherwise be destroyed before it.
    void TearDown() override
    {
        adapter.reset();
        client.reset();
    }
    // Counts and also consumes the log, so each call reports only the updates since the previous
    // call.
    int grabberUpdates()
    {
        return connectiontest::countContaining(connectiontest::takeLines(), "[UnifiedProtocol::mpUpdateScreenGrabberState]");
    }

    std::unique_ptr<EDSNetworkConnectionClient> client;
    std::unique_ptr<UnifiedProtocol> adapter;
    QStringList events;
};

TEST_F(Adapter, ConnectionQualityBecomesAUserMessage)
{
    // Zero duration marks the values that give no judgement; for these the user gets no message.
    // Loss of the connection, -2, is shown as long as poor quality.
    const struct {
        int quality;
        const char* text;
        int duration;
    } table[] = {{1, "Quality: Good", 3000}, {2, "Quality: Fine", 3000}, {3, "Quality: Fair", 5000},
                 {4, "Quality: Poor", 8000}, {-2, "Disconnect", 8000},   {0, "", 0},
                 {-1, "", 0}};
    for (const auto& row : table) {
        events.clear();
        adapter->mpOnConnectionQualityChanged(row.quality);
        const auto lines = connectiontest::takeLines();
        // The log line is expected for silent values too: quality 0 logs an empty text with
        // duration 0 ms, although no signal follows.
        EXPECT_EQ(connectiontest::countContaining(
                      lines, QStringLiteral("[UnifiedProtocol::mpOnConnectionQualityChanged] %1 duration %2 ms")
                                 .arg(row.text)
                                 .arg(row.duration)
                                 .toStdString()),
                  1)
            << row.quality;
        if (row.duration)
            EXPECT_EQ(events, QStringList{QStringLiteral("message(%1,connectquality,%2)").arg(row.text).arg(row.duration)});
        else
            EXPECT_TRUE(events.isEmpty()) << row.quality;
    }
}

TEST_F(Adapter, NotOnDisplayCodesAreMapped)
{
    UPServer* session = adapter->session();
    // The room's own codes go on as they came (the window names their reason); numbers outside the
    // protocol's numbering become 10000, but for the session's own 10001.
    const std::pair<int, int> table[] = {{0, 0},       {1000, 1000},   {2001, 2001},   {3001, 3001},
                                         {3004, 3004}, {3006, 3006},   {3007, 3007},   {5003, 5003},
                                         {9999, 9999}, {10000, 10000}, {10001, 10001}, {10002, 10000},
                                         {-3, 10000},  {70000, 10000}};
    for (const auto& row : table) {
        events.clear();
        // The casts allow numbers that no enumerator names, as a Base Unit might send them. For
        // example 10002 goes in and 10000 comes out, while 10001 stays.
        emit session->sgIsNotOnDisplay(upserver::TalkingHeads, unifiedprotocol::ErrorCodes(row.first));
        EXPECT_EQ(events, QStringList{QStringLiteral("notOnDisplay(1,%1)").arg(row.second)}) << row.first;
    }
}

TEST_F(Adapter, SessionEventsAreRelayed)
{
    UPServer* session = adapter->session();
    emit session->sgConnected();
    EXPECT_TRUE(adapter->mpIsConnected());
    emit session->sgSessionIDChanged(QStringLiteral("s-1"));
    emit session->sgReadyToShare();
    // One session signal becomes two Protocol signals, sgBaseUnitDisconnected first and then
    // sgGivingUpOnConnection with the numeric code, here 5001.
    emit session->sgDisconnected(unifiedprotocol::EC_USER_IS_LOCKED);
    EXPECT_FALSE(adapter->mpIsConnected());
    EXPECT_EQ(events, (QStringList{"connected", "id(s-1)", "ready", "disconnected", "givingUp(5001)"}));
}

TEST_F(Adapter, ScreenCapturingReappliesOnlyOnChange)
{
    connectiontest::takeLines();
    adapter->mpPauseSharingRequest(true); // before capturing: no effect
    EXPECT_FALSE(adapter->session()->isGrabbingPaused());
    // The first start always has something to apply. The repeat below has the same rate and flag
    // and must leave the grabber alone.
    adapter->startScreenCapturing(25.0f, false);
    EXPECT_EQ(grabberUpdates(), 1);
    adapter->startScreenCapturing(25.0f, false);
    EXPECT_EQ(grabberUpdates(), 0);
    adapter->startScreenCapturing(25.0f, true); // the flag alone is a change
    EXPECT_EQ(grabberUpdates(), 1);
    // Starting audio also reapplies the grabber state, but only the first call changes anything,
    // so two calls give one update.
    adapter->startAudio();
    adapter->startAudio();
    EXPECT_EQ(grabberUpdates(), 1);
    // The same request that was ignored before capturing now reaches the session.
    adapter->mpPauseSharingRequest(true);
    EXPECT_TRUE(adapter->session()->isGrabbingPaused());
    adapter->stopScreenCapturing();
    adapter->stopScreenCapturing();
    // The count runs from the audio check, so it covers the pause as well: one update, from the
    // first stop, means that neither the pause nor the second stop reapplied the state.
    EXPECT_EQ(grabberUpdates(), 1);
}

// Room-dock stream reports come from the room-dock thread; the adapter's work runs in its own.
TEST_F(Adapter, RoomDockReportsArePostedIntoTheAdaptersThread)
{
    QStringList seen;
    QThread* ranOn = nullptr;
    QObject::connect(adapter.get(), &UnifiedProtocol::sgAppRoomDockAudioStateChanged, [&](bool started) {
        seen << (started ? "started" : "stopped");
        ranOn = QThread::currentThread();
    });
    // The camera reports lie between the speakerphone's, so a camera report mistaken for audio
    // would show up as extra entries in the list.
    std::thread roomDock([this] {
        adapter->onRoomDockStreamStarted(0);
        adapter->onRoomDockStreamStarted(1); // the camera: host role only
        adapter->onRoomDockStreamStopped(1);
        adapter->onRoomDockStreamStopped(0);
    });
    roomDock.join();
    // After the join the list is still empty, so no handler ran on the room-dock thread; the work
    // waits for this thread's event loop.
    EXPECT_TRUE(seen.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{"started", "stopped"}));
    EXPECT_EQ(ranOn, QThread::currentThread());
}

// Torn down while the session is still trying: the connection hears nothing.
TEST_F(Adapter, DestructionEmitsNothing)
{
    adapter->mpConnect();
    QElapsedTimer t;
    t.start();
    // Keeps the event loop running for about 200 ms so that the session is in the middle of its
    // attempts when it is destroyed.
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Forgets what the attempts themselves reported; from here on, anything in the list comes from
    // the destruction.
    events.clear();
    adapter.reset();
    // Gives signals queued during the destruction a chance to arrive, since they would be missed
    // if the list were checked at once.
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.isEmpty()) << events.join(';').toStdString();
    EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(), "[UnifiedProtocol::~UnifiedProtocol] End"), 1);
}

// Against a Base Unit that wants a passcode (loopback, any port): a network session offers the
// passcode box and asks for it; a session carried by the Button does not offer it.
TEST(AdapterPasscode, OfferedOnTheNetworkOnly)
{
    EDSAbstractConnectionTLSChannel::initResources();
    testsupport::TrustedTestPki trust;
    // Each round gets its own peer, client and adapter, so nothing from the network round carries
    // over to the Button round.
    for (const bool carriedByButton : {false, true}) {
        baseunitpeer::PeerOptions options;
        options.passcode = "482915";
        baseunitpeer::BaseUnitPeer peer(options);
        ASSERT_TRUE(peer.listen());
        EDSNetworkConnectionClient client;
        auto adapter = std::make_unique<UnifiedProtocol>(
            &client, std::make_shared<upserver::DongleCryptoProviderNull>(),
            QStringLiteral("127.0.0.1:%1").arg(peer.port()), carriedByButton, BaseUnitConnectionSettings());
        int asked = 0;
        int ended = 0;
        QObject::connect(adapter.get(), &Protocol::sgAuthenticationAskForPasscode, [&](int, int) { ++asked; });
        // Both ways of ending are counted together, as the wait below needs to know only that the
        // session stopped without asking.
        QObject::connect(adapter.get(), &Protocol::sgAuthenticationFailed, [&](unifiedprotocol::ErrorCodes) { ++ended; });
        QObject::connect(adapter.get(), &Protocol::sgGivingUpOnConnection, [&](int) { ++ended; });
        adapter->mpConnect();
        QElapsedTimer t;
        t.start();
        // Carried by the Button it never offers the passcode box the Base Unit wants: each of the
        // session's attempts a second apart ends in that refusal, and then the session gives up.
        while (asked == 0 && ended == 0 && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(asked, carriedByButton ? 0 : 1) << "carried by the Button: " << carriedByButton;
        if (carriedByButton) {
            // Without this check a session that hung for the whole minute would pass as well, as
            // it would not have asked either.
            EXPECT_GT(ended, 0);
        }
        // The handlers refer to the two counters, which are declared after the adapter and would
        // go out of scope before it.
        adapter.reset();
    }
}

} // namespace
