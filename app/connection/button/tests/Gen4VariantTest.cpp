// The Ruz4 Uzeriv variant over the real dongle manager and device sync, wired to the in-process
// Button (its factories replaced), with a scripted UnifiedProtocol adapter; and the data-pump
// variant against the python3 Base Unit side of the data pump (tests/peers/datapump) on 127.0.0.1.
#include "FakeProtocol.h"
#include "Gen4RigHelpers.h"

#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/DongleListener.h"
#include "connection/button/BaseUnitConnectionDatapump.h"
#include "connection/button/BaseUnitConnectionDongleGen4.h"
#include "sslogger/SSUnit.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <registry/RegistryKey.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace connectiontest;
using testsupport::LogCapture;

namespace {

struct JournalProxy : client::BaseUnitConnectionProxy {
    void onProtocolCreated() override { journal().add(QStringLiteral("proxy created")); }
    void onProtocolTypeChanged(int type) override { journal().add(QStringLiteral("proxy type %1").arg(type)); }
    void onUpdateState() override { journal().add(QStringLiteral("proxy update")); }
    void onDisconnected(int code) override { journal().add(QStringLiteral("proxy disconnected %1").arg(code)); }
};

struct RecordingListener : client::DongleListener {
    std::mutex mutex;
    QStringList events;
    void add(const QString& e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events << e;
    }
    QStringList snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    void onDongleConnectionEstablished() override { add("established"); }
    void onDongleButtonPressed() override { add("pressed"); }
    void onDongleButtonReleased() override { add("released"); }
    void onDongleVersionNumberReceived(QString v) override { add("version " + v); }
    void onDongleMacAddressReceived(QString v) override { add("mac " + v); }
    void onDongleSerialNumberReceived(QString v) override { add("serial " + v); }
    void onDongleCorrelationIdReceived(QString v) override { add("correlation " + v); }
    void onDongleSSIDReceived(QString v) override { add("ssid " + v); }
    void onVersionOfButtonPairingDeviceChanged(QString v) override { add("pairing " + v); }
    void onButtonErrorStatusUpdate(int c) override { add(QStringLiteral("status %1").arg(c)); }
    void onDongleConnectionBroken(bool w) override { add(QStringLiteral("broken %1").arg(w)); }
    void onButtonNeedsRepair() override { add("needs repair"); }
    void onQuickButtonPressed() override { add("quick"); }
    void onErrorReportReceived(QVariantMap p) override { add("report " + p.value("Message", "<none>").toString()); }
    void onSSIDNotFound(QString room) override { add("ssid not found [" + room + "]"); }
    void onButtonErrorOccured(QString room, QString m) override { add("button error [" + room + "] " + m); }
};

struct Made {
    int count = 0;
    QString address;
    bool carriedByButton = false;
    bool crypto = false;
    bool gen4Audio = false;
    EDSConnectionClient* client = nullptr;
};
Made& made()
{
    static Made m;
    return m;
}

client::ButtonProtocolCreators fakeCreators()
{
    client::ButtonProtocolCreators c;
    c.unified = [](const client::ButtonProtocolRequest& r) -> std::shared_ptr<Protocol> {
        made().count += 1;
        made().address = r.baseUnitAddress;
        made().carriedByButton = r.carriedByButton;
        made().crypto = bool(r.cryptoProvider);
        made().gen4Audio = r.gen4Audio;
        made().client = r.connectionClient;
        auto protocol = std::make_shared<FakeProtocol>();
        protocol->kind = 2;
        protocol->connectOnRequest = false;
        protocol->dumps = true;
        return protocol;
    };
    return c;
}

struct Fixture : ::testing::Test {
    void SetUp() override
    {
        LogCapture::instance().clear();
        journal().take();
        made() = Made{};
        BaseUnitConnectionSettings record;
        record.userName = QStringLiteral("Ada");
        settings->applyConnectionSettings(record);
    }
    std::unique_ptr<client::BaseUnitConnectionDongleGen4> makeVariant()
    {
        return std::make_unique<client::BaseUnitConnectionDongleGen4>(proxy, settings, listener, fakeCreators());
    }
    size_t logged(const std::string& text) { return LogCapture::instance().matching(text).size(); }

    gen4test::Gen4Rig rig;
    std::shared_ptr<JournalProxy> proxy = std::make_shared<JournalProxy>();
    std::shared_ptr<client::BaseUnitConnectionProtocolSettings> settings =
        std::make_shared<client::BaseUnitConnectionProtocolSettings>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

const char* const kTag = "[BaseUnitConnectionDongleGen4::mpCreateDatapumpConnectionClient] ";

} // namespace

// What initialisation makes of the Button it finds: the listener hears "established" before any
// check; only a paired Button gets a protocol, an unpaired one asks for repair and stays.
TEST_F(Fixture, InitialisationFollowsTheButton)
{
    struct Case {
        const char* name;
        bool proxyAlive;
        bool buttonPresent;
        bool silent;
        uint8_t paired;
        bool result;
        QStringList events;
        std::string logLine;
        int protocols;
    };
    const std::vector<Case> cases{
        {"proxy gone", false, true, false, 1, false, {}, "", 0},
        {"no Button", true, false, false, 1, false, {"established", "broken 0"},
         "Could not connect with the Lumaportal Button.", 0},
        {"pairing unknown", true, true, true, 1, false, {"established", "broken 0"}, "The pairing state is unknown.", 0},
        {"not paired", true, true, false, 0, true, {"established", "needs repair"}, "The button is not paired", 0},
        {"paired", true, true, false, 1, true,
         {"established", "serial SN-0002", "version 4.2.0", "mac ", "correlation abc"}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::instance().clear();
        journal().take();
        made() = Made{};
        listener->events.clear();
        rig.buttonPresent = c.buttonPresent;
        rig.button.silent = c.silent;
        rig.timeoutMs = c.silent ? 300 : 10000;
        rig.button.paired = c.paired;
        rig.button.connectionEntry4 = "abc";
        std::weak_ptr<client::BaseUnitConnectionProxy> weakProxy = proxy;
        if (!c.proxyAlive)
            weakProxy = std::make_shared<JournalProxy>(); // gone at once
        auto variant = std::make_unique<client::BaseUnitConnectionDongleGen4>(weakProxy, settings, listener, fakeCreators());
        EXPECT_EQ(variant->initialise(), c.result);
        EXPECT_EQ(listener->snapshot().filter(QRegularExpression("^(?!mac [^ ])")), c.events);
        if (!c.logLine.empty())
            EXPECT_EQ(logged(kTag + c.logLine), 1u);
        EXPECT_EQ(made().count, c.protocols);
        if (c.protocols) {
            EXPECT_EQ(made().address, QStringLiteral("0.0.0.0:6542"));
            EXPECT_TRUE(made().carriedByButton);
            EXPECT_TRUE(made().crypto);
            EXPECT_TRUE(made().gen4Audio);
            EXPECT_EQ(journal().snapshot().filter(QRegularExpression("^proxy|^mpSetUserName|^mpConnect")),
                      (QStringList{"mpSetUserName(Ada)", "proxy type 2", "proxy created", "mpConnect", "proxy update"}));
            SSLogger::SSUnit plain("plain");
            EXPECT_TRUE(variant->dumpState(plain));
            EXPECT_EQ(plain.values().value("ConnectionType").toString(), QStringLiteral("Gen4Dongle"));
            EXPECT_FALSE(plain.values().contains("_serialNumber"));
            SSLogger::SSDebugUnit debug("debug");
            EXPECT_TRUE(variant->dumpState(debug));
            EXPECT_EQ(debug.values().value("ConnectionType").toString(), QStringLiteral("Gen4Dongle"));
            EXPECT_GT(debug.values().size(), 1) << "the Button identity in a debug dump";
        } else {
            EXPECT_TRUE(journal().snapshot().filter(QRegularExpression("^proxy")).isEmpty());
            EXPECT_TRUE(variant->protocol().expired());
        }
        if (c.name == std::string("not paired"))
            EXPECT_GE(logged("serialNumber=SN-0002"), 1u) << "the manufacturing data is logged";
        EXPECT_TRUE(variant->isButtonConnection());
        variant.reset();
        rig.button.silent = false;
    }
}

// While the Button's data connection is down no protocol exists and attempts follow each other
// every 500 ms; the first success starts the protocol and ends the attempts.
TEST_F(Fixture, DataConnectionAttemptsRepeatUntilItIsUp)
{
    rig.button.paired = 1;
    *rig.dataLinkUp = false;
    auto variant = makeVariant();
    ASSERT_TRUE(variant->initialise());
    const int atStart = rig.dataLinksMade;
    ASSERT_TRUE(testsupport::spinUntil([&] { return rig.dataLinksMade >= atStart + 3; }, 20000));
    EXPECT_EQ(made().count, 0);
    EXPECT_TRUE(variant->protocol().expired());
    *rig.dataLinkUp = true;
    ASSERT_TRUE(testsupport::spinUntil([&] { return made().count == 1; }, 20000));
    const int atSuccess = rig.dataLinksMade;
    testsupport::spinFor(1600);
    EXPECT_EQ(rig.dataLinksMade, atSuccess) << "no attempt after the data connection came up";
    EXPECT_EQ(made().count, 1);
    EXPECT_FALSE(variant->protocol().expired());
    // The channels go through the data pump's client, at the adapter's address.
    std::unique_ptr<EDSAbstractConnection> channel(variant->addConnection(QStringLiteral("main")));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->mpGetPeerAddress(), QStringLiteral("0.0.0.0:6542"));
    EXPECT_TRUE(channel->inherits("DatapumpComm::ChannelEDSAdaptor"));
    // The Button's LED and peripherals are the dongle's.
    rig.button.ledState = 4;
    EXPECT_EQ(variant->ledStateController()->getLedState(), 5);
}

// The Button lost for good (its control link stops and cannot be made again): every channel the
// client handed out reports a disconnection, on this (the connection's) thread.
TEST_F(Fixture, LosingTheButtonDisconnectsEveryChannel)
{
    rig.button.paired = 1;
    auto variant = makeVariant();
    ASSERT_TRUE(variant->initialise());
    ASSERT_EQ(made().count, 1);
    QList<QThread*> disconnectedOn; // outlives the channels, which say so once more when they go
    std::unique_ptr<EDSAbstractConnection> first(variant->addConnection(QStringLiteral("main")));
    std::unique_ptr<EDSAbstractConnection> second(variant->addConnection(QStringLiteral("media")));
    for (auto* channel : {first.get(), second.get()})
        QObject::connect(channel, &EDSAbstractConnection::sgDisconnected, channel,
                         [&] { disconnectedOn << QThread::currentThread(); });
    first->mpConnect();
    ASSERT_TRUE(first->mpIsConnected());

    rig.buttonPresent = false;
    ASSERT_NE(rig.control, nullptr);
    rig.control->listener->receiveStopped();
    ASSERT_TRUE(testsupport::spinUntil([&] { return disconnectedOn.size() == 2; }, 20000));
    EXPECT_EQ(disconnectedOn, (QList<QThread*>{QThread::currentThread(), QThread::currentThread()}));
    testsupport::spinFor(50);
    EXPECT_EQ(disconnectedOn.size(), 2);
    // The adaptor keeps its own state until its owner disconnects it.
    EXPECT_TRUE(first->mpIsConnected());
}

// Error reports: each reaches the listener; only the exact messages of the table become an SSID or
// Button error with the meeting room's name; the other letter case or no message: the report only.
TEST_F(Fixture, ErrorReportsFollowTheMessageTable)
{
    rig.button.paired = 1;
    *rig.dataLinkUp = false; // no protocol needed
    auto variant = makeVariant();
    ASSERT_TRUE(variant->initialise());
    struct Case {
        std::vector<std::pair<std::string, std::string>> properties;
        QStringList events;
    };
    const QString room = QStringLiteral("[Room 1] ");
    const std::vector<Case> cases{
        {{{"Message", "Wi-Fi Network SSID Not Found"}},
         {"report Wi-Fi Network SSID Not Found", "ssid not found [Room 1]"}},
        {{{"Message", "wi-fi network ssid not found"}}, {"report wi-fi network ssid not found"}},
        {{{"Code", "5"}}, {"report <none>"}},
        {{{"Message", "Sharing TCP sockets not open"}},
         {"report Sharing TCP sockets not open", "button error " + room + "Sharing TCP sockets not open"}},
        {{{"Message", "Button disconnected because of Wifi noise threshold"}},
         {"report Button disconnected because of Wifi noise threshold",
          "button error " + room + "Button disconnected because of Wifi noise threshold"}},
        {{{"Message", "Wi-Fi network authentication failure"}},
         {"report Wi-Fi network authentication failure", "button error " + room + "Wi-Fi network authentication failure"}},
        {{{"Message", "Wi-Fi network configuration mismatch"}},
         {"report Wi-Fi network configuration mismatch", "button error " + room + "Wi-Fi network configuration mismatch"}},
        {{{"Message", "Button recovered after bootloop"}},
         {"report Button recovered after bootloop", "button error " + room + "Button recovered after bootloop"}},
        {{{"Message", "Button recovered after bootloop "}}, {"report Button recovered after bootloop "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.first().toStdString());
        listener->events.clear();
        LogCapture::instance().clear();
        rig.sendReport(c.properties);
        ASSERT_TRUE(testsupport::spinUntil([&] { return listener->snapshot().size() >= c.events.size(); }, 20000));
        testsupport::spinFor(20);
        EXPECT_EQ(listener->snapshot(), c.events);
        EXPECT_EQ(logged("meetingRoomName=Room 1"), 1u) << "the connection data is logged per report";
    }
}

// The data-pump variant: the dongle listener told once, the protocol (kind 2) over the network
// data-pump client made before it connects, its channels open against the python3 Base Unit side
// of the data pump, which echoes them. Without the connection's listener nothing is made.
TEST_F(Fixture, DatapumpVariantRunsOverTcp)
{
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"),
               {QString::fromStdString(testsupport::sourceDir() + "/tests/peers/datapump/datapump_peer.py")});
    ASSERT_TRUE(peer.waitForReadyRead(20000));
    const QByteArray line = peer.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("port ")) << line.toStdString();
    // The endpoint comes from the user's settings, 192.168.2.1:2345 without them.
    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    EXPECT_EQ(client::DatapumpEndpoint::fromSettings().host, QStringLiteral("192.168.2.1"));
    EXPECT_EQ(client::DatapumpEndpoint::fromSettings().port, 2345);
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
        key.setValue("DatapumpHost", QStringLiteral("127.0.0.1"));
        key.setValue("DatapumpPort", line.mid(5).toUInt());
        ASSERT_TRUE(key.sync());
    }
    const client::DatapumpEndpoint endpoint = client::DatapumpEndpoint::fromSettings();
    EXPECT_EQ(endpoint.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(endpoint.port, line.mid(5).toUInt());

    {
        auto variant = std::make_unique<client::BaseUnitConnectionDatapump>(
            proxy, settings, listener, client::DatapumpEndpoint::fromSettings(), fakeCreators());
        EXPECT_FALSE(variant->isButtonConnection());
        ASSERT_TRUE(variant->initialise());
        EXPECT_EQ(listener->snapshot(), QStringList{"established"});
        EXPECT_EQ(made().count, 1);
        EXPECT_EQ(made().address, QStringLiteral("0.0.0.0:6542"));
        EXPECT_FALSE(made().crypto);
        EXPECT_EQ(made().client, variant->connectionClient());
        EXPECT_EQ(journal().snapshot().filter(QRegularExpression("^proxy|^mpConnect")),
                  (QStringList{"proxy type 2", "proxy created", "mpConnect", "proxy update"}));
        SSLogger::SSUnit unit("datapump");
        EXPECT_TRUE(variant->dumpState(unit));
        EXPECT_EQ(unit.values().value("ConnectionType").toString(), QStringLiteral("Datapump"));
        EXPECT_TRUE(unit.toJsonObject().value("datapump").toObject().contains("_protocol"))
            << QJsonDocument(unit.toJsonObject()).toJson().toStdString();

        std::unique_ptr<EDSAbstractConnection> channel(variant->addConnection(QStringLiteral("main")));
        ASSERT_TRUE(channel);
        EXPECT_EQ(channel->mpGetPeerAddress(), QStringLiteral("0.0.0.0:6542"));
        QStringList events;
        QObject::connect(channel.get(), &EDSAbstractConnection::sgError, [&](QString e) { events << e; });
        channel->mpConnect();
        ASSERT_TRUE(channel->mpIsConnected()) << events.join(';').toStdString();
        EXPECT_EQ(channel->mpWrite(QByteArray("hello")), 5);
        QByteArray echoed;
        ASSERT_TRUE(testsupport::spinUntil(
            [&] {
                echoed += channel->mpReadAll();
                return echoed.size() >= 11;
            },
            20000));
        EXPECT_EQ(echoed, QByteArray("\x00\x04mainhello", 11));
    }
    ASSERT_TRUE(peer.waitForFinished(20000));
    const QString report = QString::fromUtf8(peer.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QStringLiteral("channel 1 11"))) << report.toStdString();
    // open "main" to 6542, then its close.
    EXPECT_TRUE(report.contains(QStringLiteral("control 0100000034000000016d61696e"))) << report.toStdString();

    // The connection's listener gone: false, nothing made, the dongle listener not told.
    listener->events.clear();
    made() = Made{};
    auto gone = std::make_shared<JournalProxy>();
    std::weak_ptr<client::BaseUnitConnectionProxy> weak = gone;
    gone.reset();
    client::BaseUnitConnectionDatapump orphan(weak, settings, listener, endpoint, fakeCreators());
    EXPECT_FALSE(orphan.initialise());
    EXPECT_EQ(orphan.connectionClient(), nullptr);
    EXPECT_TRUE(orphan.protocol().expired());
    EXPECT_TRUE(listener->snapshot().isEmpty());
}
