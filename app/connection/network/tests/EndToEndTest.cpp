// The whole network road against the test Base Unit: manager → connection thread → network
// variant → adapter → session over TLS. The peer takes the Base Unit's fixed port 6542 on
// 127.0.0.1, so each test runs again inside a network namespace of its own (real time).
#include "../../tests/LogLines.h"
#include "BaseUnitPeer.h"
#include "PeerSession.h"
#include "PeerSharingFeatures.h"
#include "connection/BaseUnitConnectionThread.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSAbstractConnectionTLSChannel.h"
#include "connection/network/BaseUnitConnectionNetwork.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "upserver/UPServer.h"
#include "wlan/NullWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <testsupport/NamespacedTest.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <testsupport/TrustedTestPki.h>

#include <QCoreApplication>

#include <sys/stat.h>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// SetUp and runInner must use the same marker, as it is how both tell the run inside the namespace
// from the one outside it.
const char* const kMarker = "LUMA_CONNECTION_NETWORK_NETNS";
// The peer demands this passcode, and PasscodeOverTls later searches the whole log for it, so it
// has to be a digit string that no ordinary log line contains by chance.
const char* const kPasscode = "739154";

// The argument must be the full gtest name, suite and test, and has to be changed by hand when a
// test is renamed. On false the test body returns at once, before it touches the manager.
bool runInner(const std::string& test) { return testsupport::runsInOwnNetworkNamespace(test, kMarker); }

// Each signal becomes one text entry in events, so a test can check both what happened and in
// which order. Slow steps are waited for with spinUntil and the manager's log is read through
// lines().
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Outside the namespace nothing is built and manager stays null. Every test therefore
        // begins with runInner and returns when that gives false.
        if (!testsupport::insideTestNamespace(kMarker))
            return;
        // Drops the log lines an earlier test left behind, so that the exact counts below start
        // from zero.
        connectiontest::takeLines();
        trust = std::make_unique<testsupport::TrustedTestPki>(); // the deployment trusts the test CA
        EDSAbstractConnectionTLSChannel::initResources();
        // The variant factory outlives a single test, so one left over is removed before the
        // network variant goes in.
        client::setVariantFactory(nullptr);
        client::installNetworkVariant();
        // The list model is empty, so a name given to connectByName matches no item and is tried
        // as an address. With the null WLAN manager there is no Wi-Fi to take an address from
        // either.
        manager = std::make_unique<client::BaseUnitNetworkConnectionManager>(
            std::make_shared<BaseunitListModel>(),
            std::make_shared<client::WlanManagerProxy>(std::make_shared<client::NullWlanManager>()));
        using M = client::BaseUnitNetworkConnectionManager;
        M* m = manager.get();
        QObject::connect(m, &M::connectingWithBaseunit, [this] { events << "connecting"; });
        QObject::connect(m, &M::authenticationAskForPasscode, [this](int, int) { events << "askForPasscode"; });
        QObject::connect(m, &M::authenticationSucceeded, [this] { events << "succeeded"; });
        QObject::connect(m, &M::authenticationFailed, [this](unifiedprotocol::ErrorCodes c) {
            events << QStringLiteral("failed(%1)").arg(int(c));
        });
        QObject::connect(m, &M::baseunitConnectionEstablished,
                         [this](QString n, QString a) { events << "established(" + n + "," + a + ")"; });
        QObject::connect(m, &M::connectionThreadFinished, [this] { events << "threadFinished"; });
        QObject::connect(m, &M::connectionError, [this](QString e) { events << "connectionError(" + e + ")"; });
        QObject::connect(m, &M::askForWiFiSwitch, [this](QString s) { events << "askForWiFiSwitch(" + s + ")"; });
        QObject::connect(m, &M::baseUnitConnectionLost,
                         [this](int c) { events << QStringLiteral("lost(%1)").arg(c); });
    }
    void TearDown() override
    {
        // The manager must go first: its signals write into events, which is declared after it and
        // would otherwise be destroyed before it.
        manager.reset();
        client::setVariantFactory(nullptr);
    }

    // Call this after connectByName, since the thread to watch exists only from then on, and
    // before spinning, so that the signal is not missed. The ASSERT ends only this helper, not the
    // calling test.
    void watchReady()
    {
        auto thread = manager->baseUnitConnectionThread();
        ASSERT_TRUE(thread);
        QObject::connect(thread.get(), &BaseUnitConnectionThread::sgReadyToShare, [this] { events << "ready"; });
    }

    // Runs the test thread's event loop until the condition holds, which is what delivers signals
    // queued from the connection thread. The condition is checked first, so one that already holds
    // returns true without waiting; false means the time ran out.
    bool spinUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents returns as soon as no event is pending, so without this pause the loop
            // would keep a processor busy.
            QThread::msleep(2);
        }
        return true;
    }
    // The condition never holds, so this always takes the full time. It is used to show that
    // nothing more happens while events are still being delivered.
    void spinFor(int ms)
    {
        spinUntil([] { return false; }, ms);
    }
    // Matches a whole entry, arguments included: "failed(" is not found here even when "failed(7)"
    // is in the list. Tests that know only the start of an entry search the joined text instead.
    bool has(const QString& e) const { return events.contains(e); }
    // takeLines hands over only what came since the last call, so the lines are gathered in
    // logged. A count taken on the result covers the whole test up to now, not just the latest
    // step.
    std::vector<std::string> lines()
    {
        const auto more = connectiontest::takeLines();
        logged.insert(logged.end(), more.begin(), more.end());
        return logged;
    }

    // Held by pointer so that a test can end the trust early, as
    // AnUntrustedCertificateIsNamedAsTheCause does.
    std::unique_ptr<testsupport::TrustedTestPki> trust;
    std::unique_ptr<client::BaseUnitNetworkConnectionManager> manager;
    QStringList events;
    std::vector<std::string> logged;
};

TEST_F(EndToEnd, PasscodeOverTls)
{
    if (!runInner("EndToEnd.PasscodeOverTls"))
        return;
    baseunitpeer::PeerOptions options;
    // The manager dials this fixed port and takes no other, so the peer has to listen exactly
    // there.
    options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
    options.passcode = kPasscode;
    baseunitpeer::BaseUnitPeer peer(options);
    // The peer must listen before the request is made, or the first session attempt would be
    // refused and the test would include a retry.
    ASSERT_TRUE(peer.listen());

    // The right passcode: authenticated, established and ready to share, over TLS.
    ASSERT_TRUE(manager->connectByName(QStringLiteral("127.0.0.1")));
    watchReady();
    ASSERT_TRUE(spinUntil([&] { return has("askForPasscode"); }, 20000)) << events.join(';').toStdString();
    EXPECT_EQ(connectiontest::countContaining(lines(), "[BaseUnitNetworkConnectionManager::createBaseUnitConnection] "
                                                       "baseunit IP: 127.0.0.1, attempt 1/4"),
              1);
    manager->replyForAuthenticationPasscode(QString::fromLatin1(kPasscode));
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 20000)) << events.join(';').toStdString();
    // Only the first three events have a fixed order here. "established" and "ready" are looked up
    // without regard to their place.
    EXPECT_EQ(events.mid(0, 3), (QStringList{"connecting", "askForPasscode", "succeeded"}));
    // The name and the address are the same because no list item supplies a room name or an SSID,
    // so the name falls back to the address.
    EXPECT_TRUE(has("established(127.0.0.1,127.0.0.1)"));
    EXPECT_TRUE(peer.lastSession()->channel()->inherits("EDSAbstractConnectionTLSChannel"));

    manager->disconnectFromBaseUnit();
    // Waits for the old thread's end before events is cleared; otherwise its "threadFinished"
    // could land among the events of the second request.
    ASSERT_TRUE(spinUntil([&] { return has("threadFinished"); }, 10000));

    // A wrong passcode: the peer's refusal, and no new attempt.
    events.clear();
    ASSERT_TRUE(manager->connectByName(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(spinUntil([&] { return has("askForPasscode"); }, 20000)) << events.join(';').toStdString();
    manager->replyForAuthenticationPasscode(QStringLiteral("000000"));
    // The test does not fix the error code, so it waits for the start of the entry. The check
    // below only rules out code 0.
    ASSERT_TRUE(spinUntil([&] { return events.join(';').contains("failed("); }, 20000)) << events.join(';').toStdString();
    const QString failed = events.filter("failed(").first();
    EXPECT_NE(failed, QStringLiteral("failed(0)"));
    spinFor(7000); // past the attempt's 6000 ms
    // events was cleared before this request, so one "connecting" means that the refusal led to no
    // further attempt, even after the time-out would have run out.
    EXPECT_EQ(events.count("connecting"), 1) << events.join(';').toStdString();
    EXPECT_FALSE(events.join(';').contains("connectionError"));
    EXPECT_EQ(connectiontest::countContaining(lines(), "attempt 2/4"), 0);
    // The log gathered here spans both requests, so neither the right passcode nor the wrong one
    // may have been written at any point.
    EXPECT_EQ(connectiontest::countContaining(lines(), kPasscode), 0);
    EXPECT_EQ(connectiontest::countContaining(lines(), "000000"), 0);
}

// The established thread hands out the session's services (fetched in the connection thread) and
// carries moderation both ways.
TEST_F(EndToEnd, SessionServicesThroughTheThread)
{
    if (!runInner("EndToEnd.SessionServicesThroughTheThread"))
        return;
    baseunitpeer::PeerOptions options;
    options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    ASSERT_TRUE(manager->connectByName(QStringLiteral("127.0.0.1")));
    watchReady();
    // No passcode is set in the peer's options, so the session gets to "ready" without a reply
    // from the test.
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 20000)) << events.join(';').toStdString();
    auto thread = manager->baseUnitConnectionThread();
    ASSERT_TRUE(thread);
    EXPECT_TRUE(thread->getHostRoleControl());
    EXPECT_TRUE(thread->getRoomDockSessionManager());
    EXPECT_TRUE(thread->getSecondContentControl());
    EXPECT_TRUE(thread->getContentViewControl());
    // A queued call returns true once a method with this name and argument type is found. The
    // check therefore covers the thread's callable interface, not the outcome of the request.
    EXPECT_TRUE(QMetaObject::invokeMethod(thread.get(), "setContentSourceRequest", Qt::QueuedConnection,
                                          Q_ARG(QString, QStringLiteral("{\"sourceType\":\"Desktop\",\"sourceID\":1}"))));

    QObject::connect(thread.get(), &BaseUnitConnectionThread::sgStartModerationAccepted, [this] { events << "accepted"; });
    QObject::connect(thread.get(), &BaseUnitConnectionThread::sgStopModerationReply, [this] { events << "stopped"; });
    // "ready" on this side does not mean that the peer has its moderation feature yet, so the test
    // waits for it before sending the start request.
    ASSERT_TRUE(spinUntil([&] { return peer.lastSession()->sharingFeatures()->moderation() != nullptr; }, 5000));
    thread->mpStartModeration();
    ASSERT_TRUE(spinUntil([&] { return has("accepted"); }, 10000)) << events.join(';').toStdString();
    thread->mpStopModeration();
    ASSERT_TRUE(spinUntil([&] { return has("stopped"); }, 10000)) << events.join(';').toStdString();
    // Gives up the test's own share, so that it does not keep the thread object alive past the
    // disconnect.
    thread.reset();
    manager->disconnectFromBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return has("threadFinished"); }, 10000)) << events.join(';').toStdString();
}

// Nobody listens on the Base Unit's port: one connection thread, whose session makes its six
// attempts a second apart, then one connectionError with the socket's text; no new thread.
TEST_F(EndToEnd, NothingListening)
{
    if (!runInner("EndToEnd.NothingListening"))
        return;
    ASSERT_TRUE(manager->connectByName(QStringLiteral("127.0.0.1")));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(spinUntil([&] { return events.join(';').contains("connectionError"); }, 40000))
        << events.join(';').toStdString();
    // Five pauses of a second lie between the six attempts.
    EXPECT_GE(clock.elapsed(), 5 * 1000 - 50);
    const auto log = lines();
    EXPECT_EQ(connectiontest::countContaining(log, "baseunit IP: 127.0.0.1, attempt 1/4"), 1);
    // Two counters are in play: "n/4" counts the manager's connection threads, "n/6" the session's
    // tries inside one thread. Six tries of the session must still be the manager's first attempt.
    EXPECT_EQ(connectiontest::countContaining(log, "baseunit IP: 127.0.0.1, attempt 2/4"), 0);
    EXPECT_EQ(connectiontest::countContaining(log, "[UPServer::createBaseUnitConnection] Attempt 6/6"), 1);
    EXPECT_EQ(connectiontest::countContaining(log, "[UPServer::createBaseUnitConnection] Attempt 7/6"), 0);
    // Longer than the manager's 6000 ms time-out, so a timer left running would show up as a
    // second "connecting" or a second error.
    spinFor(6500);
    EXPECT_EQ(events.filter("connectionError").size(), 1) << events.join(';').toStdString();
    EXPECT_EQ(events.count("connecting"), 1);
    EXPECT_FALSE(events.join(';').contains("askForWiFiSwitch"));
}

// A Base Unit whose certificate does not chain to the CA this deployment trusts: the request ends
// with the certificate named as the cause, not as a connection closed while it was set up, after
// one attempt (the next would meet the same certificate).
TEST_F(EndToEnd, AnUntrustedCertificateIsNamedAsTheCause)
{
    if (!runInner("EndToEnd.AnUntrustedCertificateIsNamedAsTheCause"))
        return;
    // Ends the trust set up in SetUp, so that the CA comes from the configuration file written
    // below.
    trust.reset();
    testsupport::TempDir machine;
    ::mkdir(machine.file("Velto").c_str(), 0700);
    testsupport::writeFile(machine.file("Velto/Lumaportal Installer.conf"),
                           "[General]\nBaseUnitCACertificate=" + testsupport::sourceDir() + "/tests/pki/selfsigned.pem\n");
    testsupport::ScopedEnv env;
    // Must be set before connectByName, as the session can find the configuration only through
    // this search path.
    env.set("XDG_CONFIG_DIRS", machine.path());
    baseunitpeer::PeerOptions options;
    options.port = client::BaseUnitNetworkConnectionManager::kBaseUnitPort;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());

    ASSERT_TRUE(manager->connectByName(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(spinUntil([&] { return events.join(';').contains("connectionError"); }, 40000))
        << events.join(';').toStdString();
    // Comparing the whole filtered list checks the text and also that there was exactly one error.
    EXPECT_EQ(events.filter("connectionError"),
              QStringList{QStringLiteral("connectionError(%1)").arg(QLatin1String(UPServer::kCertificateNotTrusted))});
    EXPECT_FALSE(has("askForPasscode"));
    const auto log = lines();
    EXPECT_GE(connectiontest::countContaining(log, "[UPServer::failAttempt] the Base Unit's certificate was refused"), 1);
    EXPECT_EQ(connectiontest::countContaining(log, "[UPServer::createBaseUnitConnection] Attempt 1/6"), 1);
    EXPECT_EQ(connectiontest::countContaining(log, "[UPServer::createBaseUnitConnection] Attempt 2/6"), 0);
    EXPECT_EQ(connectiontest::countContaining(log, "baseunit IP: 127.0.0.1, attempt 2/4"), 0);
    // Confirms from the peer's side what the log says: only one connection ever reached it.
    EXPECT_EQ(peer.sessionCount(), 1);
}

// A name that resolves to nothing (the namespace has no way out, and ".invalid" names nothing
// anywhere): one attempt, then one connectionError with the socket's text, which the window turns
// into its sentence; no second attempt and no Wi-Fi question.
TEST_F(EndToEnd, ANameThatDoesNotResolveEndsAtOnce)
{
    if (!runInner("EndToEnd.ANameThatDoesNotResolveEndsAtOnce"))
        return;
    // The call returns true although the name cannot be resolved. It only starts the attempt, and
    // the failure arrives later as an event.
    ASSERT_TRUE(manager->connectByName(QStringLiteral("no-such-baseunit.invalid")));
    ASSERT_TRUE(spinUntil([&] { return events.join(';').contains("connectionError"); }, 40000))
        << events.join(';').toStdString();
    EXPECT_EQ(events.filter("connectionError"), QStringList{QStringLiteral("connectionError(HostNotFoundError)")});
    const auto log = lines();
    EXPECT_EQ(connectiontest::countContaining(log, "[UPServer::createBaseUnitConnection] Attempt 1/6"), 1);
    EXPECT_EQ(connectiontest::countContaining(log, "[UPServer::createBaseUnitConnection] Attempt 2/6"), 0);
    EXPECT_EQ(connectiontest::countContaining(log, "failed in a way no retry mends; giving up"), 1);
    // Nothing follows: no new attempt a second later, no second report.
    ASSERT_TRUE(spinUntil([&] { return has("threadFinished"); }, 10000)) << events.join(';').toStdString();
    // The session pauses one second between its attempts, so 1500 ms is long enough for a wrongly
    // planned second one to appear in the log.
    spinFor(1500);
    EXPECT_EQ(connectiontest::countContaining(lines(), "[UPServer::createBaseUnitConnection] Attempt 2/6"), 0);
    EXPECT_EQ(events.filter("connectionError").size(), 1);
    EXPECT_EQ(events.count("connecting"), 1);
    EXPECT_FALSE(events.join(';').contains("askForWiFiSwitch"));
}

} // namespace
