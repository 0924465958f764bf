#include "button/EDSUSBDongleConnection.h"
#include "button/tests/RecordingDongleConnection.h"

#include "button/link/TimestampSync.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QByteArray message(uint8_t command, const QByteArray& payload)
{
    QByteArray m(5, '\0');
    m[0] = char(command);
    const uint32_t l = uint32_t(payload.size());
    m[1] = char(l >> 24);
    m[2] = char(l >> 16);
    m[3] = char(l >> 8);
    m[4] = char(l);
    return m + payload;
}

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex()); }

// Every signal and callback of the connection as one line of text, in order.
struct Spy {
    explicit Spy(EDSUSBDongleConnection*& made)
    {
        ButtonEventCallbacks callbacks;
        callbacks.pressed = [this](int64_t ms) { add(QStringLiteral("pressed %1").arg(ms)); };
        callbacks.released = [this](int64_t ms) { add(QStringLiteral("released %1").arg(ms)); };
        c = std::make_unique<EDSUSBDongleConnection>(callbacks);
        made = c.get();
        auto* d = c.get();
        using C = EDSUSBDongleConnection;
        QObject::connect(d, &C::sgNetworkOn, [this](gChannelID ch) { add(QStringLiteral("on %1").arg(ch)); });
        QObject::connect(d, &C::sgNetworkOff, [this](gChannelID ch) { add(QStringLiteral("off %1").arg(ch)); });
        QObject::connect(d, &C::sgParameterValueRetreived,
                         [this](QString n, QString v) { add(QStringLiteral("param %1=%2").arg(n, v)); });
        QObject::connect(d, &C::sgCtrlCmdReturnGetConfigListReceived, [this](QList<ConfigCommand> l, bool ack) {
            QString s = QStringLiteral("config %1").arg(ack);
            for (const auto& e : l)
                s += QStringLiteral(" %1=%2").arg(e.name, e.value);
            add(s);
        });
        QObject::connect(d, &C::sgCtrlCmdReturnSetLEDReceived, [this](bool a) { add(QStringLiteral("led %1").arg(a)); });
        QObject::connect(d, &C::sgCtrlCmdReceived,
                         [this](int id, QByteArray p) { add(QStringLiteral("cmd %1 %2").arg(id).arg(hex(p))); });
        QObject::connect(d, &C::sgGetMfctInfoReceived,
                         [this](QString n, QString v) { add(QStringLiteral("mfct %1=%2").arg(n, v)); });
        QObject::connect(d, &C::sgSetMfctInfoReceived, [this](QString n) { add(QStringLiteral("set %1").arg(n)); });
        QObject::connect(d, &C::sgGetBaseIPReceived, [this](QString ip) { add(QStringLiteral("ip %1").arg(ip)); });
        QObject::connect(d, &C::sgGetButtonErrorStatusUpdate,
                         [this](gu8 t) { add(QStringLiteral("error %1").arg(t)); });
        QObject::connect(d, &C::sgGetCertificate, [this](QByteArray b) { add(QStringLiteral("cert %1").arg(hex(b))); });
        QObject::connect(d, &C::sgGetPinnedCertificate,
                         [this](QByteArray b) { add(QStringLiteral("pinned %1").arg(hex(b))); });
        QObject::connect(d, &C::sgGetUnSupportedCmd, [this](int id) { add(QStringLiteral("unsupported %1").arg(id)); });
        QObject::connect(d, &C::sgGetButtonUpdateAllowed,
                         [this](bool a) { add(QStringLiteral("update %1").arg(a)); });
        QObject::connect(d, &C::sgGetSignSequenceResponse, [this](gu8 e, QByteArray b) {
            add(QStringLiteral("sign %1 %2").arg(e).arg(hex(b)));
        });
        QObject::connect(d, &C::sgCtrlCmdReturnExecCmdReceived,
                         [this](QString l, bool end) { add(QStringLiteral("exec '%1' %2").arg(l).arg(end)); });
        QObject::connect(d, &C::sgGetCaptureAudioSettingsResponse, [this](gu8 ch, gu32 rate, gu8 bits) {
            add(QStringLiteral("audio %1 %2 %3").arg(ch).arg(rate).arg(bits));
        });
    }
    void add(const QString& s) { events.push_back(s.toStdString()); }
    std::unique_ptr<EDSUSBDongleConnection> c;
    std::vector<std::string> events;
};

} // namespace

TEST(ControlParser, MessagesGiveTheirSignals)
{
    using Events = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<QByteArray> reads;
        Events expected;
        int leftOver;
    };
    QByteArray param(192, '\0');
    param.replace(0, 64, QByteArray(64, 'n')); // a name filling its field
    param.replace(64, 3, "v1x");
    const QByteArray two = message(21, bytes({1})) + message(9, bytes({3, 1})) + message(42, "10.0.0.5");
    const QByteArray third = message(29, "1.2");
    const std::vector<Case> cases = {
        {"two whole and half a third, then the rest",
         {two + third.left(3), third.mid(3)},
         {"led 1", "on 3", "ip 10.0.0.5", "mfct GetVersionNumber=1.2"},
         0},
        {"pressed without a time, released with one",
         {message(2, QByteArray()) + message(1, bytes({0, 0, 1, 0}))},
         {"pressed 0", "released 256"},
         0},
        {"network change of a wrong size", {message(9, bytes({3, 1, 0})) + message(9, bytes({4, 0}))}, {"off 4"}, 0},
        {"parameter whose name fills its field", {message(14, param)}, {"param " + std::string(64, 'n') + "=v1x"}, 0},
        {"configuration list",
         {message(12, bytes({1, 0, 1, 0, 4}) + "ssid" + bytes({0, 3}) + "net")},
         {"config 1 ssid=net"},
         0},
        {"serial, MAC, version lose line feeds and zeros",
         {message(26, QByteArray("ABC\n\0", 5)) + message(28, "aa:bb") + message(27, QByteArray())},
         {"mfct GetSerial=ABC", "mfct GetMACAddress=aa:bb", "set SetSerial"},
         0},
        {"manufacturing subtypes: 3 nobody, 7 empty, 1 named",
         {message(24, bytes({3}) + "x") + message(24, bytes({7}) + "x") + message(24, bytes({1}) + "m\n")},
         {"mfct GetUnknwonMfctInfo=", "mfct GetMACAddress=m"},
         0},
        {"not supported: substitutes and the fallback signal",
         {message(13, bytes({42})) + message(13, bytes({59})) + message(13, bytes({44}))},
         {"ip 0.0.0.0", "unsupported 42", "pinned ", "unsupported 59", "unsupported 44"},
         0},
        {"certificate chunks 0, 1, 1, 3 and a later 3",
         {message(47, bytes({0, 0xA1})) + message(47, bytes({1, 0xB2})) + message(47, bytes({1, 0xC3})) +
              message(47, bytes({3})) + message(47, bytes({3}))},
         {"cert a1b2c3", "cert a1b2c3"},
         0},
        {"error status and signature", {message(43, bytes({5}) + "bad") + message(46, bytes({0, 9, 8}))},
         {"error 5", "sign 0 0908"},
         0},
        {"update info too short, then allowed",
         {message(58, bytes({1, 1})) + message(58, bytes({0, 1}))},
         {"update 1"},
         0},
        {"exec lines", {message(17, "ls") + message(17, QByteArray())}, {"exec 'ls' 0", "exec '' 1"}, 0},
        {"audio settings", {message(50, bytes({2, 0, 0, 0xBB, 0x80, 16}))}, {"audio 2 48000 16"}, 0},
        {"unknown commands pass through", {message(60, bytes({1, 2})) + message(0, QByteArray())},
         {"cmd 60 0102", "cmd 0 "},
         0},
        {"an incomplete header waits", {QByteArray("\x15\x00\x00", 3)}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EDSUSBDongleConnection* connection = nullptr;
        Spy spy(connection);
        for (const QByteArray& read : c.reads)
            connection->mpReceiveControlBytes(read);
        EXPECT_EQ(spy.events, c.expected);
        EXPECT_EQ(connection->controlBuffer().size(), c.leftOver);
    }
}

TEST(ControlParser, AHugeLengthEmptiesTheBufferInsteadOfWaiting)
{
    auto& log = testsupport::LogCapture::instance();
    EDSUSBDongleConnection* connection = nullptr;
    Spy spy(connection);
    log.clear();
    // Exactly the bound still waits for its bytes; one more is a corrupt header.
    connection->mpReceiveControlBytes(message(21, bytes({1})) + bytes({60, 0, 0x10, 0, 0}) + "abc");
    EXPECT_EQ(connection->controlBuffer().size(), 8);
    EXPECT_EQ(log.count("dropping the control buffer"), 0);
    EDSUSBDongleConnection* second = nullptr;
    Spy other(second);
    second->mpReceiveControlBytes(bytes({60, 0, 0x10, 0, 1}) + "abc");
    EXPECT_EQ(second->controlBuffer().size(), 0);
    EXPECT_EQ(log.count("dropping the control buffer"), 1);
    second->mpReceiveControlBytes(message(21, bytes({0})));
    EXPECT_EQ(other.events, std::vector<std::string>{"led 0"});
}

TEST(ControlParser, AMissingButtonCallbackIsLoggedNotThrown)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    RecordingDongleConnection connection;
    EXPECT_NO_THROW(connection.mpReceiveControlBytes(message(2, bytes({0, 0, 0, 5})) + message(1, QByteArray())));
    EXPECT_EQ(log.count("No callback for the Button"), 2);
    EXPECT_TRUE(connection.controlBuffer().isEmpty());
}

TEST(ControlParser, SendersWriteTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(EDSUSBDongleConnection&)> send;
        std::vector<std::string> expected; // hex of each message written
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {"bare request 26", [](EDSUSBDongleConnection& c) { c.mpSendControlCommand(26); }, {"1a00000000"}, nullptr},
        {"LED 1 0 0", [](EDSUSBDongleConnection& c) { c.mpSendSetLedCmd(1, 0, 0); }, {"1500000003010000"}, nullptr},
        {"bandwidth test with four bytes takes the defaults",
         [](EDSUSBDongleConnection& c) { c.mpSendRFBWTestCommand(bytes({9, 9, 9, 9})); },
         {"28000000051e01740000"},
         "not enough parameters provided"},
        {"MAC address value", [](EDSUSBDongleConnection& c) { c.mpSendGetMfctValueCmd(QStringLiteral("GetMACAddress")); },
         {"1c00000000"},
         nullptr},
        {"empty audio text", [](EDSUSBDongleConnection& c) { c.mpOpenAudioConnection(QString()); }, {"1300000000"},
         nullptr},
        {"audio text in Latin-1", [](EDSUSBDongleConnection& c) { c.mpOpenAudioConnection(QString::fromUtf8("\xc3\xa9")); },
         {"1300000001e9"},
         nullptr},
        {"serial set only under its name",
         [](EDSUSBDongleConnection& c) {
             c.mpSendSetMfctInfoCmd(QStringLiteral("SetMAC"), QStringLiteral("x"));
             c.mpSendSetMfctInfoCmd(QStringLiteral("SetSerial"), QStringLiteral("S1"));
         },
         {"1b000000025331"},
         nullptr},
        {"manufacturing subtype", [](EDSUSBDongleConnection& c) { c.mpSendGetMfctInfoCmd(QStringLiteral("GetButtonUUID")); },
         {"180000000106"},
         nullptr},
        {"exec line", [](EDSUSBDongleConnection& c) { c.mpSendExecCmd(QStringLiteral("ls")); }, {"100000000400026c73"},
         nullptr},
        {"crypto requests",
         [](EDSUSBDongleConnection& c) {
             c.mpSendGetCertificateCmd();
             c.mpSendSignSequenceCmd(bytes({1, 2}));
             c.mpSendSignHMACSequenceCmd(bytes({3}));
             c.mpSendGetSessionVerificationKeyCmd(bytes({4}));
             c.mpSendGetPinnedCertificateCmd();
             c.mpSendClientExitedCmd();
         },
         {"2f00000000", "2e000000020102", "330000000103", "350000000104", "3b00000000", "2400000000"},
         nullptr},
    };
    auto& log = testsupport::LogCapture::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RecordingDongleConnection connection;
        c.send(connection);
        std::vector<std::string> sent;
        for (const auto& m : connection.sentCommands())
            sent.push_back(hex(m).toStdString());
        EXPECT_EQ(sent, c.expected);
        if (c.logLine)
            EXPECT_EQ(log.count(c.logLine), 1);
    }
}

TEST(ControlParser, RecordRequestsAndTimeSync)
{
    RecordingDongleConnection connection;
    connection.mpSendGetParameterMessage(QStringLiteral("ssid"));
    connection.mpSendGetConfigListCmd({QStringLiteral("network.baseIP")});
    TimestampSync::instance().setSynced(false);
    connection.mpSendTimeSync();
    const auto sent = connection.sentCommands();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(uint8_t(sent[0][0]), 15);
    EXPECT_EQ(sent[0].size(), 69 + 5);
    EXPECT_TRUE(sent[0].contains("ssid"));
    EXPECT_EQ(uint8_t(sent[1][0]), 12);
    EXPECT_TRUE(sent[1].contains("network.baseIP"));
    ASSERT_EQ(sent[2].size(), 65);
    EXPECT_EQ(hex(sent[2].left(5)).toStdString(), "200000003c");
    // The Button's answer closes the round and marks the clock synced.
    connection.mpReceiveControlBytes(message(32, sent[2].mid(5)));
    EXPECT_TRUE(TimestampSync::instance().synced());
}
