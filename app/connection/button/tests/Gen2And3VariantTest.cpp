// The Gen2/Gen3 variant against the python3 Button over the simulated HID link: the protocol made
// from the Button's configuration answer (scripted adapters of every kind), the order of the
// reports to the connection, the identity requests and the hybrid form.
#include "ButtonDevice.h"
#include "FakeProtocol.h"

#include "button/EDSUSBConnectionClient.h"
#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/DongleListener.h"
#include "connection/button/BaseUnitConnectionGen2And3.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>

#include "sslogger/SSUnit.h"

#include <gtest/gtest.h>

using namespace connectiontest;

namespace {

// Runs BaseUnitConnectionGen2And3 against a ButtonDevice that is scripted by command-line options,
// and judges it by what it reports. JournalProxy writes its callbacks to the same journal() as the
// fake adapters, so one list shows how reports to the connection and calls to the adapter
// interleave. The Button's own events go to a RecordingListener instead. The journal and made()
// are shared by the whole process, so a test must empty or reset them before the step it wants to
// observe. Most results arrive through the event loop, which is why checks follow a wait.
struct JournalProxy : client::BaseUnitConnectionProxy {
    void onProtocolCreated() override { journal().add(QStringLiteral("proxy created")); }
    void onProtocolTypeChanged(int type) override { journal().add(QStringLiteral("proxy type %1").arg(type)); }
    void onUpdateState() override { journal().add(QStringLiteral("proxy update")); }
    void onDisconnected(int code) override { journal().add(QStringLiteral("proxy disconnected %1").arg(code)); }
};

// Keeps the argument inside the recorded text, so a single contains("mac ...") checks both the
// event and its value. Overrides with an empty body leave no trace, so a test cannot conclude from
// this list that those events did not happen.
struct RecordingListener : client::DongleListener {
    QStringList events;
    void onDongleConnectionEstablished() override { events << "established"; }
    void onDongleButtonPressed() override {}
    void onDongleButtonReleased() override {}
    void onDongleVersionNumberReceived(QString v) override { events << "version " + v; }
    void onDongleMacAddressReceived(QString v) override { events << "mac " + v; }
    void onDongleSerialNumberReceived(QString v) override { events << "serial " + v; }
    void onDongleCorrelationIdReceived(QString) override {}
    void onDongleSSIDReceived(QString v) override { events << "ssid " + v; }
    void onVersionOfButtonPairingDeviceChanged(QString v) override { events << "pairing " + v; }
    void onButtonErrorStatusUpdate(int c) override { events << QStringLiteral("status %1").arg(c); }
    void onDongleConnectionBroken(bool) override {}
    void onButtonNeedsRepair() override {}
    void onQuickButtonPressed() override {}
    void onErrorReportReceived(QVariantMap) override {}
    // The brackets make an empty room name visible: it is recorded as "ssid not found []".
    void onSSIDNotFound(QString room) override { events << "ssid not found [" + room + "]"; }
    void onButtonErrorOccured(QString, QString) override {}
};

// Scripted adapters that record what they were made from.
struct Made {
    // Stays 0 until a creator has run, since the creators number themselves from 1.
    int kind = 0;
    QString address;
    bool carriedByButton = false;
    bool crypto = false;
};
Made& made()
{
    // One record for all creators: a later adapter overwrites what an earlier one left, so it
    // describes the newest adapter only.
    static Made m;
    return m;
}

// Builds three creators that differ only in the kind number they capture. Each notes its request
// in made() before it returns a FakeProtocol, so a test can check both the choice of adapter and
// what the variant passed to it.
client::ButtonProtocolCreators fakeCreators()
{
    auto creator = [](int kind) {
        return [kind](const client::ButtonProtocolRequest& r) -> std::shared_ptr<Protocol> {
            // Only the presence of the crypto provider is noted; keeping the pointer itself would
            // extend its life beyond the adapter's.
            made() = Made{kind, r.baseUnitAddress, r.carriedByButton, bool(r.cryptoProvider)};
            auto protocol = std::make_shared<FakeProtocol>();
            protocol->kind = kind;
            protocol->connectOnRequest = false;
            return protocol;
        };
    };
    // The position decides the meaning: the tests expect 1 for classic, 2 for unified and 3 for
    // reflexia, the last being the member called mirroring.
    return {creator(1), creator(2), creator(3)};
}

// Runs the event loop until the journal holds exactly this entry, or returns false after 30
// seconds. An entry left from an earlier step satisfies it at once, so take the journal first when
// waiting for a repeat.
bool waitFor(const QString& entry)
{
    return testsupport::spinUntil([&] { return journal().snapshot().contains(entry); }, 30000);
}

} // namespace

TEST(Gen2And3Variant, ProtocolFollowsTheButtonConfiguration)
{
    struct Case {
        const char* name;
        QStringList config;
        bool hybrid;
        int kind;
        const char* address;
        const char* dongleAddress;
    };
    const QList<Case> cases{
        {"unified in quotes and blanks", {"application.protocol= \"unified\" ", "network.baseIP=auto"}, false, 2,
         "0.0.0.0:6542", "192.168.2.1"},
        {"capital Unified is classic", {"application.protocol=Unified"}, false, 1, "0.0.0.0:9876", "10.0.0.5"},
        {"reflexia", {"application.protocol=reflexia"}, false, 3, "0.0.0.0:3268", "10.0.0.5"},
        {"protocol absent", {"application.protocol=-"}, false, 1, "0.0.0.0:9876", "10.0.0.5"},
        {"hybrid keeps its address", {"application.protocol=unified"}, true, 2, "127.0.0.1:6542", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A static call, so it acts on state that outlives a single client; each case starts from
        // the reset state and not from what the previous Button left behind.
        EDSUSBConnectionClient::resetCommandSupport();
        EchoServer echo;
        QStringList extra;
        for (const QString& entry : c.config)
            extra << QStringLiteral("--config") << entry;
        ButtonDevice device(echo.port(), kGen3Product, extra);
        ASSERT_TRUE(device.started());
        auto proxy = std::make_shared<JournalProxy>();
        auto settings = std::make_shared<client::BaseUnitConnectionProtocolSettings>();
        BaseUnitConnectionSettings record;
        record.userName = QStringLiteral("Ada");
        settings->applyConnectionSettings(record);
        auto listener = std::make_shared<RecordingListener>();
        journal().take();
        made() = Made{};
        // The hybrid constructor takes an address and port but no listener. The listener is still
        // created for that case, so the checks below can show that nothing reached it.
        std::unique_ptr<client::BaseUnitConnectionGen2And3> variant =
            c.hybrid ? std::make_unique<client::BaseUnitConnectionGen2And3>(proxy, settings, QStringLiteral("127.0.0.1"),
                                                                            6542, fakeCreators())
                     : std::make_unique<client::BaseUnitConnectionGen2And3>(proxy, settings, listener, device.path(),
                                                                            fakeCreators());
        // True here means only that the start succeeded. The adapter is made later, when the
        // configuration answer comes in, so made() is not read before "proxy update", the last
        // report of the sequence.
        ASSERT_TRUE(variant->initialise()) << device.errors();
        ASSERT_TRUE(waitFor("proxy update")) << journal().snapshot().join(" | ").toStdString();
        EXPECT_EQ(made().kind, c.kind);
        EXPECT_EQ(made().address, QString::fromLatin1(c.address));
        EXPECT_EQ(made().carriedByButton, !c.hybrid);
        // Expected in both forms: a hybrid adapter is not carried by the Button, yet it is still
        // given a crypto provider.
        EXPECT_TRUE(made().crypto);
        EXPECT_EQ(variant->baseUnitAddress(), QString::fromLatin1(c.address));
        EXPECT_EQ(variant->baseUnitDongleAddress(), QString::fromLatin1(c.dongleAddress));
        // The user name twice: set by the variant, then with every other setting. A kind-3 adapter
        // connects on its own thread, so its mpConnect is not ordered against the reports.
        EXPECT_EQ(journal().snapshot().filter(QRegularExpression("^proxy|^mpSetUserName")),
                  (QStringList{QStringLiteral("proxy type %1").arg(c.kind), "mpSetUserName(Ada)", "mpSetUserName(Ada)",
                               "proxy created", "proxy update"}));
        EXPECT_TRUE(waitFor("mpConnect"));
        // The hybrid form's Button events reach nobody.
        EXPECT_EQ(listener->events.contains("established"), !c.hybrid);
        EXPECT_EQ(listener->events.contains("pairing 3.1"), !c.hybrid);
        // Identity: ssid, 26, 29, 28 after the configuration request; the properties once complete.
        ASSERT_TRUE(waitFor("mpSetDongleProperties(00:11:22:33:44:55,SN-0042,3.1.4)"));
        std::vector<std::string> order;
        // A control is logged as its command, a colon and the payload. Only the five commands
        // under test are kept, because others, such as the repeating 32 rounds, may fall between
        // them at varying moments.
        for (const std::string& control : device.controls()) {
            const std::string command = control.substr(0, control.find(':'));
            if (command == "12" || command == "15" || command == "26" || command == "29" || command == "28")
                order.push_back(command);
        }
        EXPECT_EQ(order, (std::vector<std::string>{"12", "15", "26", "29", "28"}));
        if (!c.hybrid)
            EXPECT_TRUE(testsupport::spinUntil([&] { return listener->events.contains("ssid RoomNet"); }, 10000));
        // The first adapter gets no clock; this is the baseline for the replacement below, which
        // does.
        EXPECT_FALSE(journal().snapshot().contains("mpSetTimestampProvider"));

        // A second configuration answer is not handled; an address report makes a new adapter of
        // the same kind, announces its type twice and hands it the Button's clock.
        journal().take();
        // Sent ahead of the address report so that the wait for "proxy update" covers both. Had
        // this answer been handled, the exact list below would hold additional proxy entries.
        device.command("send 0c0000000a01000100036b65790000"); // a configuration answer
        device.command("send 2a0000000831302e302e302e35"); // the Button reports the Base Unit's address
        ASSERT_TRUE(waitFor("proxy update")) << journal().snapshot().join(" | ").toStdString();
        EXPECT_EQ(journal().snapshot().filter(QRegularExpression("^proxy|^mpSetTimestampProvider")),
                  (QStringList{QStringLiteral("proxy type %1").arg(c.kind), QStringLiteral("proxy type %1").arg(c.kind),
                               "proxy created", "mpSetTimestampProvider", "proxy update"}));
        EXPECT_TRUE(waitFor("mpConnect"));
        // The replaced adapter went (a kind-3 one on its own thread, with that thread).
        EXPECT_TRUE(testsupport::spinUntil([] { return journal().snapshot().count("~FakeProtocol") == 1; }, 10000));
        variant.reset();
    }
}

// Both failures must end the same way: initialise() succeeds, then a single disconnect with code 0
// arrives and no adapter is left.
TEST(Gen2And3Variant, GivesTheConnectionUpWhenTheButtonCannotServe)
{
    struct Case {
        const char* name;
        QStringList extra;
        bool withMirroring;
        const char* logLine;
    };
    const QList<Case> cases{
        {"no configuration answer", {"--unsupported", "12"}, true,
         "[BaseUnitConnectionGen2And3] No information from Button received within 5 seconds."},
        {"no mirroring adapter yet", {"--config", "application.protocol=reflexia"}, false, "No protocol adapter of kind 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EDSUSBConnectionClient::resetCommandSupport();
        EchoServer echo;
        ButtonDevice device(echo.port(), kGen3Product, c.extra);
        ASSERT_TRUE(device.started());
        auto proxy = std::make_shared<JournalProxy>();
        auto settings = std::make_shared<client::BaseUnitConnectionProtocolSettings>();
        auto creators = fakeCreators();
        if (!c.withMirroring)
            creators.mirroring = nullptr;
        journal().take();
        // The capture is shared by the process; without clearing it, lines from an earlier case
        // could upset the exact count of 1.
        testsupport::LogCapture::instance().clear();
        client::BaseUnitConnectionGen2And3 variant(proxy, settings, std::make_shared<RecordingListener>(), device.path(),
                                                   creators);
        ASSERT_TRUE(variant.initialise());
        ASSERT_TRUE(waitFor("proxy disconnected 0"));
        // Leaves time for a second disconnect or a late creation to show up, which the exact
        // comparison would then catch.
        testsupport::spinFor(200);
        EXPECT_EQ(journal().snapshot().filter(QRegularExpression("^proxy")), QStringList{"proxy disconnected 0"});
        EXPECT_FALSE(variant.protocol().lock());
        EXPECT_EQ(testsupport::LogCapture::instance().count(c.logLine), 1);
    }
}

TEST(Gen2And3Variant, ErrorStatusTwoIsSSIDNotFoundOnlyWithUnifiedProtocol)
{
    // The same status is sent to a unified Button (2) and a classic one (1), so only the protocol
    // can explain a different result.
    for (int kind : {2, 1}) {
        SCOPED_TRACE(kind);
        EDSUSBConnectionClient::resetCommandSupport();
        EchoServer echo;
        ButtonDevice device(echo.port(), kGen3Product,
                            {"--config", kind == 2 ? "application.protocol=unified" : "application.protocol=classic"});
        ASSERT_TRUE(device.started());
        auto proxy = std::make_shared<JournalProxy>();
        auto listener = std::make_shared<RecordingListener>();
        client::BaseUnitConnectionGen2And3 variant(proxy, std::make_shared<client::BaseUnitConnectionProtocolSettings>(),
                                                   listener, device.path(), fakeCreators());
        journal().take();
        ASSERT_TRUE(variant.initialise());
        ASSERT_TRUE(waitFor("proxy update"));
        // The two literals join into one command, "send 2b0000000102"; the split sets the status
        // code apart.
        device.command("send 2b00000001" "02");
        ASSERT_TRUE(testsupport::spinUntil([&] { return listener->events.contains("status 2"); }, 20000));
        // "status 2" is expected for both kinds and proves the report was handled. The additional
        // time matters for kind 1, where the other event must stay absent.
        testsupport::spinFor(200);
        EXPECT_EQ(listener->events.count("ssid not found []"), kind == 2 ? 1 : 0);
    }
}

TEST(Gen2And3Variant, HybridFormReportsAnUnopenableButtonFromTheEventLoop)
{
    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product, {"--refuse"});
    ASSERT_TRUE(device.started());
    auto proxy = std::make_shared<JournalProxy>();
    client::BaseUnitConnectionGen2And3 variant(proxy, std::make_shared<client::BaseUnitConnectionProtocolSettings>(),
                                               QStringLiteral("127.0.0.1"), 6542, fakeCreators());
    journal().take();
    EXPECT_FALSE(variant.initialise());
    EXPECT_TRUE(journal().snapshot().isEmpty()); // not during initialise
    // Asked before the event loop has run, so the refusal does not depend on the disconnect having
    // been reported.
    EXPECT_EQ(variant.addConnection(QStringLiteral("x")), nullptr);
    ASSERT_TRUE(waitFor("proxy disconnected 0"));
    testsupport::spinFor(100);
    // Compares the whole journal without a filter, so a call to any fake adapter would fail it
    // too.
    EXPECT_EQ(journal().snapshot(), QStringList{"proxy disconnected 0"});
}

TEST(Gen2And3Variant, TimeSyncRoundsRepeatAndTheDumpKeepsTheSSIDForDebugUnits)
{
    EDSUSBConnectionClient::resetCommandSupport();
    EchoServer echo;
    ButtonDevice device(echo.port(), kGen3Product, {"--config", "application.protocol=unified"});
    ASSERT_TRUE(device.started());
    auto proxy = std::make_shared<JournalProxy>();
    client::BaseUnitConnectionGen2And3 variant(proxy, std::make_shared<client::BaseUnitConnectionProtocolSettings>(),
                                               std::make_shared<RecordingListener>(), device.path(), fakeCreators());
    journal().take();
    ASSERT_TRUE(variant.initialise());
    // A round right after the link is up and one every 2000 ms after it.
    const auto rounds = [&] {
        int n = 0;
        for (const std::string& control : device.controls())
            n += control.rfind("32:", 0) == 0;
        return n;
    };
    // Two rounds need at least one repeat after the first, about 2 seconds in; the limit is far
    // longer to allow for a slow machine.
    EXPECT_TRUE(testsupport::spinUntil([&] { return rounds() >= 2; }, 15000)) << rounds();
    ASSERT_TRUE(waitFor("proxy update"));
    testsupport::spinFor(200);

    SSLogger::SSUnit plain("p");
    EXPECT_TRUE(variant.dumpState(plain));
    EXPECT_EQ(plain.values().value("ConnectionType").toString(), QStringLiteral("Gen2And3Dongle"));
    EXPECT_EQ(plain.values().value("_baseUnitDongleAddress").toString(), QStringLiteral("10.0.0.5"));
    EXPECT_FALSE(plain.values().value("_hybridConnection").toBool());
    EXPECT_FALSE(plain.values().contains("_SSID"));
    // The same variant is dumped again, so the type of the unit is what decides whether _SSID
    // appears.
    SSLogger::SSDebugUnit debug("d");
    EXPECT_TRUE(variant.dumpState(debug));
    EXPECT_TRUE(debug.values().contains("_SSID"));
}
