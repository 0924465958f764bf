// The retry and time-out rules of the connection manager, behind the real manager and connection
// thread, with a scripted adapter (through the variant factory) and a manual clock.
#include "ManagerFixture.h"

#include "FakeProtocol.h"
#include "connection/BaseUnitConnectionThread.h"

using connectiontest::FakeProtocol;
using connectiontest::journal;
using connectiontest::script;

namespace managertest {
namespace {

// Tests speak for the Base Unit by emitting the adapter's signals, and the time-outs come from the
// manual clock. Only the hand-over between threads takes real time.
class Retry : public ManagerFixture {
protected:
    void SetUp() override
    {
        // The fake variant must be in place before a test connects, since each new connection
        // thread gets its adapter from the factory. The script and the journal are shared by all
        // tests, so both are reset here.
        connectiontest::installFakeVariants();
        script() = connectiontest::VariantScript();
        script().connectOnRequest = false; // silent unless a test makes it speak
        journal().take();
        ManagerFixture::SetUp();
    }
    void TearDown() override
    {
        // The manager ends while the fake variant is still installed; the factory is removed only
        // after that.
        ManagerFixture::TearDown();
        client::setVariantFactory(nullptr);
    }

    // Counts the journal entries that are exactly "mpConnect", one for each adapter told to
    // connect since SetUp emptied the journal.
    int attempts() { return journal().snapshot().count("mpConnect"); }

    // The adapter of attempt n, once its thread has made it (real time).
    FakeProtocol* adapter(int n)
    {
        // Waits in real time for the nth connect request. The adapter returned is the latest one
        // made, so n should be the current attempt. The script holds it only weakly and the caller
        // gets a plain pointer, valid as long as the connection thread keeps the adapter.
        EXPECT_TRUE(spinUntil([&] { return attempts() >= n; })) << "attempt " << n;
        auto p = script().last.lock();
        return p.get();
    }

    // Runs f on the adapter in its own (connection) thread.
    static void in(FakeProtocol* p, std::function<void(FakeProtocol*)> f)
    {
        // Returns before f has run. Calls for one adapter run in the order they were made, and
        // signals emitted within one f keep their order, so tests put signals that belong together
        // into a single call.
        QMetaObject::invokeMethod(p, [p, f] { f(p); }, Qt::QueuedConnection);
    }

    // Looks for any "established" in events, so a test that connects more than once must clear
    // events in between, or this returns on the old entry.
    void connectedAt(FakeProtocol* p)
    {
        in(p, [](FakeProtocol* a) {
            a->connected = true;
            emit a->sgBaseUnitConnected();
        });
        ASSERT_TRUE(spinUntil([&] { return events.join(';').contains("established"); }));
    }
};

TEST_F(Retry, FourSilentAttemptsByAddressEndInOneTimeoutError)
{
    ASSERT_TRUE(manager->connectByName("10.0.0.9"));
    for (int n = 1; n <= 4; ++n) {
        // The clock may move only after the attempt's thread has made its connect request, so that
        // every attempt is seen before it is timed out.
        adapter(n);
        EXPECT_EQ(count(QStringLiteral("[BaseUnitNetworkConnectionManager::createBaseUnitConnection] baseunit IP: "
                                       "10.0.0.9, attempt %1/4")
                            .arg(n)
                            .toStdString()),
                  1);
        // Checks the limit to the millisecond: after 5999 ms the attempt still stands, and the one
        // more makes 6000 and ends it.
        clock->advance(5999);
        EXPECT_EQ(attempts(), n);
        clock->advance(1);
    }
    // Of the four time-outs the first three start another attempt and the fourth gives up, hence
    // three lines of one kind and one of the other.
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onConnectionTimeOut] try to reconnect"), 3);
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onConnectionTimeOut] connect failed"), 1);
    EXPECT_EQ(outcomes(), QStringList{"connectionError(Network connection timeout)"});
    EXPECT_EQ(events.count("connecting"), 4);
    EXPECT_FALSE(manager->baseUnitConnectionThread());
    clock->advance(6000);
    // A new attempt would show only once its thread had run, so some real time has to pass besides
    // the manual clock.
    spinUntil([] { return false; }, 200);
    clock->advance(12000);
    EXPECT_EQ(outcomes(), QStringList{"connectionError(Network connection timeout)"});
    EXPECT_EQ(attempts(), 4);
}

TEST_F(Retry, FourSilentAttemptsOffTheBaseUnitsWiFiAskForTheSwitch)
{
    // The laptop is on another Wi-Fi and the item has an SSID, so the last time-out can offer a
    // switch. The wired address is tried four times first.
    onWiFi("Office");
    addItem("Room B", "BU-B", "10.2.2.2");
    wiredRoutes["10.2.2.2"] = true;
    ASSERT_TRUE(manager->connectByName("Room B"));
    for (int n = 1; n <= 4; ++n) {
        adapter(n);
        clock->advance(6000);
    }
    EXPECT_EQ(outcomes(), QStringList{"askForWiFiSwitch(BU-B)"});
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onConnectionTimeOut] ask for switching to the baseunit WiFi"), 1);
    clock->advance(20000);
    EXPECT_EQ(outcomes(), QStringList{"askForWiFiSwitch(BU-B)"});
}

TEST_F(Retry, FourSilentAttemptsWithoutAWiFiAdapterEndWithTheError)
{
    // The same item as in the test before, but with no Wi-Fi to switch to, so the request ends
    // with an error instead of a question.
    addItem("Room B", "BU-B", "10.2.2.2"); // no adapter scripted: the laptop has no Wi-Fi at all
    ASSERT_TRUE(manager->connectByName("Room B"));
    for (int n = 1; n <= 4; ++n) {
        adapter(n);
        clock->advance(6000);
    }
    EXPECT_EQ(outcomes(), QStringList{"connectionError(Network connection timeout)"});
    EXPECT_EQ(attempts(), 4);
}

// The session's failed attempts (its connection errors) are its own to retry: the manager keeps
// the thread, and each error starts the silence time-out over. The session's give-up is the one
// outcome: the last error's text without a code, the loss with one.
TEST_F(Retry, SessionErrorsKeepTheThreadAndItsGiveUpIsTheOneOutcome)
{
    // count() covers both rounds and X1 to X3 are logged in each, so the second round has to wait
    // for a count of 2. Waiting for 1 would succeed at once on the first round's line.
    int round = 0;
    for (const int code : {0, 5002}) {
        ++round;
        events.clear();
        // The journal is not emptied between the rounds, so the attempts are counted from here:
        // adapter 1 in the first round, adapter 2 in the second.
        const int before = attempts();
        manager->connectByIP("10.0.0.7");
        FakeProtocol* session = adapter(before + 1);
        for (int error = 1; error <= 3; ++error) {
            in(session, [error](FakeProtocol* a) { emit a->sgConnectionError(QStringLiteral("X%1").arg(error)); });
            // The error must have reached the manager before the clock moves, since it is the
            // error that restarts the 6000 ms. Three steps of 5000 ms then make 15000 ms without a
            // time-out.
            ASSERT_TRUE(spinUntil([&] {
                return count(QStringLiteral("[BaseUnitNetworkConnectionManager::onConnectionError] error: X%1")
                                 .arg(error)
                                 .toStdString()) >= round;
            }));
            clock->advance(5000); // past 6000 ms since the request, never 6000 ms of silence
            EXPECT_EQ(attempts(), before + 1);
        }
        EXPECT_TRUE(manager->isConnectionTimerActive());
        in(session, [code](FakeProtocol* a) { emit a->sgGivingUpOnConnection(code); });
        ASSERT_TRUE(spinUntil([&] { return !outcomes().isEmpty(); }));
        // Code 0 gives no reason of its own, so the last error, X3, is reported. Code 5002 is
        // passed on as the loss and the error texts are not used.
        EXPECT_EQ(outcomes(), QStringList{code ? QStringLiteral("baseUnitConnectionLost(5002)") : QStringLiteral("connectionError(X3)")});
        EXPECT_EQ(events.count("connecting"), 1);
        EXPECT_FALSE(manager->isConnectionTimerActive());
        EXPECT_FALSE(manager->baseUnitConnectionThread());
        clock->advance(30000);
        spinUntil([] { return false; }, 200);
        EXPECT_EQ(outcomes().size(), 1);
        EXPECT_EQ(attempts(), before + 1);
    }
    EXPECT_EQ(count("trying to reconnect"), 0);
}

TEST_F(Retry, ErrorAfterAuthenticationFailureOnlyLogs)
{
    manager->connectByIP("10.0.0.7");
    in(adapter(1), [](FakeProtocol* a) {
        emit a->sgAuthenticationFailed(unifiedprotocol::EC_UNDEFINED_AUTHENTICATION_ERROR);
        emit a->sgConnectionError("X");
    });
    // The error leaves no entry in events, so its log line is the only sign that the manager has
    // handled it.
    ASSERT_TRUE(spinUntil([&] { return count("[BaseUnitNetworkConnectionManager::onConnectionError] error: X") == 1; }));
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(outcomes(), QStringList{"authenticationFailed(5003)"});
    EXPECT_EQ(count("trying to reconnect"), 0);
    clock->advance(30000);
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(outcomes(), QStringList{"authenticationFailed(5003)"});
}

TEST_F(Retry, AskingForThePasscodeStopsTheTimeout)
{
    manager->connectByIP("10.0.0.7");
    in(adapter(1), [](FakeProtocol* a) { emit a->sgAuthenticationAskForPasscode(1, 4); });
    ASSERT_TRUE(spinUntil([&] { return !outcomes().isEmpty(); }));
    EXPECT_EQ(manager->attemptCount(), 0);
    // Ten times the time-out: a user may take any time to type the passcode without the manager
    // starting a new attempt.
    clock->advance(60000);
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(outcomes(), QStringList{"authenticationAskForPasscode(1,4)"});
}

// The prompt left until the session's time-out: the session tells that the passcode expired, then
// gives up without a code; the request's one error names the expiry, not a network failure (the
// Base Unit was reached and asked for the passcode).
TEST_F(Retry, APromptLeftUntilTheTimeOutEndsAsAnExpiredPasscode)
{
    manager->connectByIP("10.0.0.7");
    in(adapter(1), [](FakeProtocol* a) {
        emit a->sgAuthenticationAskForPasscode(1, 4);
        emit a->sgAuthenticationPasscodeExpired();
        emit a->sgGivingUpOnConnection(0);
    });
    ASSERT_TRUE(spinUntil([&] { return events.join(';').contains("connectionError"); }));
    // The give-up carries code 0 and no socket error came before it, so the text can only stem
    // from the expiry. The exact list also shows that the expiry is passed on before the final
    // error.
    EXPECT_EQ(outcomes(), (QStringList{"authenticationAskForPasscode(1,4)", "authenticationPasscodeExpired",
                                       QStringLiteral("connectionError(%1)")
                                           .arg(QLatin1String(client::BaseUnitNetworkConnectionManager::kPasscodeExpiredError))}));
    EXPECT_EQ(attempts(), 1);
}

// One row for the name shown once connected: what the list holds, what is asked for and what is
// expected. With room and ssid both empty no item is added at all.
struct NameCase {
    const char* room;
    const char* ssid;
    const char* request;
    const char* expected;
};

class EstablishedName : public Retry, public ::testing::WithParamInterface<NameCase> {};

// Connected at the third attempt; the name falls back from room name to SSID to address.
TEST_P(EstablishedName, AtTheThirdAttempt)
{
    const NameCase c = GetParam();
    onWiFi("Office");
    if (QString(c.room).size() || QString(c.ssid).size())
        addItem(c.room, c.ssid, "10.3.3.3");
    wiredRoutes["10.3.3.3"] = true;
    ASSERT_TRUE(manager->connectByName(c.request));
    // Two time-outs of 6000 ms bring the manager to its third attempt, which is the first one
    // whose adapter answers.
    adapter(1);
    clock->advance(6000);
    adapter(2);
    clock->advance(6000);
    connectedAt(adapter(3));
    // A listed item is reached at its wired address, while a request that matches no item is
    // itself the address.
    const QString address = QString(c.room).size() || QString(c.ssid).size() ? "10.3.3.3" : c.request;
    EXPECT_EQ(outcomes(), QStringList{QStringLiteral("established(%1,%2)").arg(c.expected, address)});
    // Success resets the attempt count and stops the time-out; otherwise the 30000 ms that follow
    // would bring further attempts.
    EXPECT_EQ(manager->attemptCount(), 0);
    clock->advance(30000);
    EXPECT_EQ(attempts(), 3);
    EXPECT_EQ(outcomes().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Fallback, EstablishedName,
                         ::testing::Values(NameCase{"Room C", "BU-C", "Room C", "Room C"},
                                           NameCase{"", "BU-C", "BU-C", "BU-C"},
                                           NameCase{"", "", "10.4.4.4", "10.4.4.4"}));

TEST_F(Retry, LossesAreLoggedByCodeAndReported)
{
    const std::pair<int, std::string> cases[] = {
        {5001, "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] Authentication failed, user locked with "
               "errorcode 5001"},
        {5003, "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] Authentication failed, passcode error "
               "with errorcode 5003"},
        {42, "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] Clear Base Unit Connection, unknown error "
             "with errorcode 42"},
    };
    // Attempts add up over the cases and each case makes one, so the adapters are numbers 1, 2 and
    // 3.
    int n = 0;
    for (const auto& c : cases) {
        events.clear();
        manager->connectByIP("10.0.0.8");
        FakeProtocol* p = adapter(++n);
        connectedAt(p);
        const int code = c.first;
        in(p, [code](FakeProtocol* a) { emit a->sgGivingUpOnConnection(code); });
        // The two outcomes are "established" and the loss. The wait relies on events having been
        // cleared at the start of the case.
        ASSERT_TRUE(spinUntil([&] { return outcomes().size() == 2; })) << code;
        EXPECT_EQ(outcomes().last(), QStringLiteral("baseUnitConnectionLost(%1)").arg(code));
        EXPECT_EQ(count(c.second), 1);
        EXPECT_FALSE(manager->baseUnitConnectionThread());
    }
}

// The Base Unit goes away in an established session: its socket errors start no new attempt (the
// thread is the client core's now); the session's end is reported once as the loss.
TEST_F(Retry, ErrorsOfAnEstablishedSessionWaitForItsLoss)
{
    manager->connectByIP("10.0.0.6");
    FakeProtocol* p = adapter(1);
    connectedAt(p);
    // Kept only to compare identity later: the manager must still hold this very thread after the
    // errors.
    BaseUnitConnectionThread* const established = manager->baseUnitConnectionThread().get();
    in(p, [](FakeProtocol* a) {
        emit a->sgConnectionError("RemoteHostClosedError");
        emit a->sgConnectionError("ConnectionRefusedError");
    });
    // The errors arrive in the order they were emitted, so once the second is logged the first has
    // been handled too.
    EXPECT_TRUE(spinUntil([&] { return count("[BaseUnitNetworkConnectionManager::onConnectionError] error: "
                                             "ConnectionRefusedError") == 1; }));
    clock->advance(30000);
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onConnectionError] trying to reconnect"), 0);
    EXPECT_EQ(manager->baseUnitConnectionThread().get(), established);
    EXPECT_EQ(events.count(QStringLiteral("connecting")), 1) << events.join(';').toStdString();

    // Before a session is established, a give-up with code 0 ends in a connectionError; afterwards
    // the same code is reported as a loss.
    in(p, [](FakeProtocol* a) { emit a->sgGivingUpOnConnection(0); });
    ASSERT_TRUE(spinUntil([&] { return outcomes().size() == 2; })) << outcomes().join(';').toStdString();
    EXPECT_EQ(outcomes(), (QStringList{"established(10.0.0.6,10.0.0.6)", "baseUnitConnectionLost(0)"}));
    EXPECT_FALSE(manager->baseUnitConnectionThread());
    EXPECT_EQ(attempts(), 1);
}

// A thread that another owner still holds after the manager moved on to the next attempt: nothing
// it sends acts on that attempt.
TEST_F(Retry, AReleasedThreadNoLongerReaches)
{
    manager->connectByIP("10.0.0.7");
    FakeProtocol* first = adapter(1);
    // This share keeps the first thread and its adapter alive after the manager lets go of them,
    // so that the signals below really are sent.
    std::shared_ptr<BaseUnitConnectionThread> held = manager->baseUnitConnectionThread();
    clock->advance(6000);
    adapter(2);
    in(first, [](FakeProtocol* a) {
        a->connected = true;
        emit a->sgBaseUnitConnected();
        emit a->sgConnectionError("stale");
        emit a->sgAuthenticationAskForPasscode(1, 4);
        emit a->sgSessionInterruptionChanged(1);
    });
    spinUntil([] { return false; }, 300);
    EXPECT_TRUE(outcomes().isEmpty()) << outcomes().join(';').toStdString();
    EXPECT_EQ(attempts(), 2);
    // The stale connection or passcode request would have stopped this timer, so a running timer
    // shows that neither touched the second attempt.
    EXPECT_TRUE(manager->isConnectionTimerActive());
    // Ends the old thread here, while the manager and the rest of the fixture still exist.
    held.reset();
}

// What interrupts the established session reaches the core through the manager, in the order it
// came and before the passcode request it comes with.
TEST_F(Retry, TheSessionsInterruptionIsPassedOn)
{
    manager->connectByIP("10.0.0.7");
    FakeProtocol* a = adapter(1);
    connectedAt(a);
    // Removes "connecting" and "established", so that the complete list can be compared below.
    events.clear();
    in(a, [](FakeProtocol* p) {
        emit p->sgSessionInterruptionChanged(1);
        emit p->sgSessionInterruptionChanged(2);
        emit p->sgAuthenticationAskForPasscode(1, 6);
        emit p->sgSessionInterruptionChanged(1);
        emit p->sgSessionInterruptionChanged(0);
    });
    ASSERT_TRUE(spinUntil([&] { return events.size() >= 5; }));
    EXPECT_EQ(events, (QStringList{"sessionInterruptionChanged(1)", "sessionInterruptionChanged(2)",
                                   "authenticationAskForPasscode(1,6)", "sessionInterruptionChanged(1)",
                                   "sessionInterruptionChanged(0)"}));
}

TEST_F(Retry, DisconnectEndsTheThread)
{
    manager->connectByIP("10.0.0.7");
    connectedAt(adapter(1));
    manager->disconnectFromBaseUnit();
    // The manager lets go of the thread at once, but the thread itself ends a little later in real
    // time, so its end is waited for.
    EXPECT_FALSE(manager->baseUnitConnectionThread());
    EXPECT_TRUE(spinUntil([&] { return threadsFinished == 1; }));
}

TEST_F(Retry, TheManagersDefaultsReachTheAdapter)
{
    // Changes a copy of the current settings, so all but the user name keep the manager's
    // defaults, which the checks below rely on. They must be set before connecting for the new
    // adapter to receive them.
    client::BaseUnitNetworkConnectionManager::ProtocolSettings settings = manager->protocolSettings();
    settings.connectionSettings.userName = "Ann";
    manager->setProtocolSettings(settings);
    manager->connectByIP("10.0.0.7");
    adapter(1);
    // adapter() waits only for the connect request, so the settings are waited for separately
    // before the journal is read.
    ASSERT_TRUE(spinUntil([&] { return journal().snapshot().contains("mpSetCapturingEngineType(3)"); }));
    const QStringList calls = journal().snapshot();
    EXPECT_TRUE(calls.contains("mpSetUserName(Ann)"));
    EXPECT_TRUE(calls.contains("mpSetSenderSideScalingEnabled(1)"));
    EXPECT_TRUE(calls.contains("mpSetFrameRateControlEnabled(1)"));
    EXPECT_TRUE(calls.contains("mpSetMaximumResolution(1920x1200)"));
}

TEST_F(Retry, AnEmptyNameDoesNothing)
{
    EXPECT_FALSE(manager->connectByName(""));
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::connectByName] Invalidate base unit name"), 1);
    // The request is refused before anything starts, so there is not even a "connecting", and the
    // caller learns of it from the false result alone.
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
} // namespace managertest
