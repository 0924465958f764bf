// The mirroring adapter against the python3 fake receiver (tests/peers/mbp) over loopback TCP
// channels that report like the Button's channel: login and what it signals, the forwarded
// messages, display requests, audio by layout, lost channels, and the retries of a failed login.
#include "connection/reflexia/ReflexiaProtocol.h"

#include "Fakes.h"

#include <ErrorCodes.h>
#include <FakeReceiver.h>
#include <ReflexiaClient.h>
#include <TcpIOChannel.h>

#include <OneScreenDesktop.h>
#include <eds/DesktopInterface.h>

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

// A loopback channel with the Button channel's two signals: connected after a successful open
// (handshake done), disconnected when a channel that was opened closes or finds its peer gone.
class SignallingChannel : public QObject, public TcpIOChannel {
    Q_OBJECT
public:
    SignallingChannel(const QString& target, int readTimeoutMs) : TcpIOChannel(target.toStdString(), readTimeoutMs) {}
    ~SignallingChannel() override { TcpIOChannel::close(); }
    int open() override
    {
        const int result = TcpIOChannel::open();
        if (result >= 0 && isOpen()) {
            m_announced = true;
            emit sgConnected();
        }
        return result;
    }
    int close() override
    {
        const bool wasOpen = m_announced.exchange(false);
        const int result = TcpIOChannel::close();
        if (wasOpen)
            emit sgDisconnected();
        return result;
    }
    // A peer that went away is reported when a read finds it gone, as the Button's channel reports
    // its lost connection.
    int waitForData() override { return noticed(TcpIOChannel::waitForData()); }
    int read(char* buffer, int length) override { return noticed(TcpIOChannel::read(buffer, length)); }
    int peek(char* buffer, int length) override { return noticed(TcpIOChannel::peek(buffer, length)); }

private:
    int noticed(int result)
    {
        if (result < 0 && m_announced.exchange(false))
            emit sgDisconnected();
        return result;
    }

    std::atomic<bool> m_announced{false};

signals:
    void sgConnected();
    void sgDisconnected();
};

std::string payloadOf(const FakeReceiver::Event& e) { return fromHex(e.text("payload")); }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether `text` holds `digits` as a number of its own (a port such as 47319 does not count).
bool holdsNumber(const std::string& t, const std::string& digits)
{
    for (size_t at = t.find(digits); at != std::string::npos; at = t.find(digits, at + 1)) {
        const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(t[at - 1]));
        const size_t end = at + digits.size();
        const bool after = end < t.size() && std::isdigit(static_cast<unsigned char>(t[end]));
        if (!before && !after)
            return true;
    }
    return false;
}

int linesWithNumber(const std::string& digits)
{
    int count = 0;
    for (const auto& line : testsupport::LogCapture::instance().matching(digits))
        count += holdsNumber(line.second, digits) ? 1 : 0;
    return count;
}

// A message the receiver forwards to the client (0xC0, id 1, don't-reply clear).
std::string forwarded(const std::string& text)
{
    std::string m = std::string("mbpcmd\0\0\xC0", 9) + std::string("\0\0\0\x01", 4);
    m.push_back(char(text.size() >> 24));
    m.push_back(char(text.size() >> 16));
    m.push_back(char(text.size() >> 8));
    m.push_back(char(text.size()));
    return m + std::string(24, '\0') + text;
}

struct Signals {
    int connected = 0, disconnected = 0, readyToShare = 0;
    std::vector<int> givingUp;
    QStringList roomNames, productNames, baseUnitVersions, clientVersions, buttonVersions;
    int onDisplay = 0;
    std::vector<int> notOnDisplay;
};

struct Adapter : ::testing::Test {
    void SetUp() override
    {
        installOneScreenDesktop(1280, 720);
        testsupport::LogCapture::instance().clear();
    }
    // The adapter with a scripted capture engine and encoder, channels over loopback TCP.
    void make(const QString& address, bool fakeCapture = true)
    {
        ReflexiaProtocol::ClientFactory client;
        if (fakeCapture)
            client = [this] {
                auto engine = std::make_unique<FakeCaptureEngine>();
                capture = engine.get();
                return std::make_unique<ReflexiaClient>(std::move(engine),
                                                        [this](int) { return std::make_unique<FakeEncoder>(record); });
            };
        ReflexiaProtocol::ChannelFactory channels = [this](const QString& target, int readTimeoutMs) {
            targets << target;
            EXPECT_EQ(readTimeoutMs, 5000);
            return std::unique_ptr<IOChannel>(new SignallingChannel(target, readTimeoutMs));
        };
        protocol = std::make_unique<ReflexiaProtocol>(nullptr, nullptr, QStringLiteral("Alice"), address,
                                                      std::move(channels), client);
        Protocol* p = protocol.get();
        QObject::connect(p, &Protocol::sgBaseUnitConnected, [this] { ++s.connected; });
        QObject::connect(p, &Protocol::sgBaseUnitDisconnected, [this] { ++s.disconnected; });
        QObject::connect(p, &Protocol::sgReadyToShare, [this] { ++s.readyToShare; });
        QObject::connect(p, &Protocol::sgGivingUpOnConnection, [this](int code) { s.givingUp.push_back(code); });
        QObject::connect(p, &Protocol::sgMeetingRoomNameChanged, [this](QString n) { s.roomNames << n; });
        QObject::connect(p, &Protocol::sgBaseUnitProductNameChanged, [this](QString n) { s.productNames << n; });
        QObject::connect(p, &Protocol::sgBaseUnitVersionNumberChanged, [this](QString v) { s.baseUnitVersions << v; });
        QObject::connect(p, &Protocol::sgVersionOfClientSoftwareOnBaseUnitChanged,
                         [this](QString v) { s.clientVersions << v; });
        QObject::connect(p, &Protocol::sgVersionOfButtonFirmwareOnBaseUnitChanged,
                         [this](QString v) { s.buttonVersions << v; });
        QObject::connect(p, &Protocol::sgIsOnDisplay, [this](upserver::StreamType) { ++s.onDisplay; });
        QObject::connect(p, &Protocol::sgIsNotOnDisplay,
                         [this](upserver::StreamType, Protocol::ErrorCodes code) { s.notOnDisplay.push_back(code); });
    }
    void startAndConnect(const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(receiver.start(arguments));
        make(QString::fromStdString(receiver.commandAddress()));
        protocol->mpConnect();
        ASSERT_EQ(s.connected, 1);
        ASSERT_TRUE(receiver.waitForEvent("sender_id"));
    }
    void TearDown() override
    {
        protocol.reset();
        receiver.stop();
    }

    FakeReceiver receiver;
    FakeCaptureEngine* capture = nullptr;
    FakeEncoder::Record record;
    std::unique_ptr<ReflexiaProtocol> protocol;
    QStringList targets;
    Signals s;
};

TEST_F(Adapter, LogsInAndReportsTheReceiver)
{
    auto& log = testsupport::LogCapture::instance();
    testsupport::TempDir dir;
    const std::string clientLog = dir.file("reflexia.log");
    ASSERT_TRUE(receiver.start({}));
    make(QString::fromStdString(receiver.commandAddress()));
    ASSERT_EQ(protocol->client().SetLog(clientLog.c_str(), 700, false), 0);
    protocol->mpConnect();

    EXPECT_EQ(s.connected, 1);
    EXPECT_EQ(s.readyToShare, 1);
    EXPECT_EQ(s.roomNames, QStringList{"Room 7"}) << "announced as \"Lumaportal - Room 7\"";
    EXPECT_EQ(s.productNames, QStringList{"LPM-7"});
    EXPECT_TRUE(s.givingUp.empty());
    EXPECT_TRUE(protocol->mpIsConnected());
    EXPECT_EQ(protocol->dataPort(), receiver.dataPort());
    EXPECT_EQ(targets, (QStringList{QString::fromStdString(receiver.commandAddress()),
                                    QStringLiteral("127.0.0.1:%1").arg(receiver.dataPort())}));

    // The command channel: greeting, keep-alive, announce, LoginEx with the built-in code, caps, key.
    // The receiver reports each message before it answers; its report may reach the test later.
    ASSERT_TRUE(receiver.waitForCommand(0xB2));
    ASSERT_TRUE(receiver.waitForEvent("sender_id"));
    ASSERT_EQ(receiver.events("greeting").size(), 1u);
    EXPECT_EQ(receiver.events("greeting")[0].text("text"), "jtdyunpmYGVW");
    std::vector<long long> order;
    for (const auto& e : receiver.events("cmd"))
        order.push_back(e.number("code"));
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<long long>(order.begin(), order.begin() + 4), (std::vector<long long>{0x90, 0x92, 0x80, 0xB2}));
    const std::string loginEx = payloadOf(receiver.commands(0x92).at(0));
    ASSERT_EQ(loginEx.size(), 128u);
    EXPECT_EQ(loginEx.substr(52, 8), std::string("7319\0\0\0\0", 8));
    EXPECT_EQ(loginEx.substr(64, 2), std::string("\x01\x00", 2));
    // The data channel: the receiver's hello, then the 32-byte sender identification.
    ASSERT_TRUE(receiver.waitForEvent("data_hello"));
    EXPECT_EQ(receiver.events("sender_id")[0].text("hex").size(), 64u);

    // The first forwarded message asks for the versions, on an alive tick.
    ASSERT_TRUE(receiver.waitForCommand(0xC0));
    const std::string sent = payloadOf(receiver.commands(0xC0).at(0));
    ASSERT_EQ(sent.size(), 32u + 35u);
    EXPECT_EQ(sent.substr(32), R"({ "command" : "getVersionNumbers" })");
    ASSERT_TRUE(testsupport::spinUntil([&] { return protocol->client().queuedMessages() == 0; }, 20000));
    EXPECT_TRUE(receiver.waitForEvent("rock"));

    // The receiver's versions come back with dots.
    receiver.send(forwarded(R"({"command":"getVersionNumbers","baseunit":"1_2_3","client":"4_5","button":"6"})"));
    ASSERT_TRUE(testsupport::spinUntil([&] { return !s.buttonVersions.isEmpty(); }, 20000));
    EXPECT_EQ(s.baseUnitVersions, QStringList{"1.2.3"});
    EXPECT_EQ(s.clientVersions, QStringList{"4.5"});
    EXPECT_EQ(s.buttonVersions, QStringList{"6"});
    // The same texts again: the stored ones carry dots, so underscored ones are reported again.
    receiver.send(forwarded(R"({"command":"getVersionNumbers","baseunit":"1_2_3","client":"4_5","button":"6"})"));
    ASSERT_TRUE(testsupport::spinUntil([&] { return s.baseUnitVersions.size() == 2; }, 20000));
    EXPECT_EQ(s.clientVersions.size(), 2);
    testsupport::spinFor(100);
    EXPECT_EQ(s.buttonVersions.size(), 1);

    // Neither the login code nor the sender key reaches a log; the client log writes "xxxx".
    const std::string text = readFile(clientLog);
    EXPECT_NE(text.find("LoginEx Alice xxxx"), std::string::npos) << text;
    EXPECT_FALSE(holdsNumber(text, "7319"));
    EXPECT_EQ(text.find("0a0b0c0d"), std::string::npos);
    EXPECT_EQ(linesWithNumber("7319"), 0);
    EXPECT_EQ(log.count("0a0b0c0d"), 0);
    EXPECT_EQ(log.count(">>> RFX <<< Logged on ..."), 1);

    protocol->mpDisconnect();
    EXPECT_EQ(s.disconnected, 1);
    EXPECT_TRUE(receiver.waitForEvent("closed"));
}

// The code for receivers that ask for the built-in login is a machine-scope setting of the
// installer; anything but four digits leaves the delivered code.
TEST_F(Adapter, BuiltInLoginCodeFromTheMachineSetting)
{
    struct Case {
        const char* configured;
        const char* sent;
    } cases[] = {{nullptr, "7319"}, {"2468", "2468"}, {"12ab", "7319"}, {"123456", "7319"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured ? c.configured : "none");
        testsupport::TempDir dir;
        testsupport::ScopedEnv env;
        ::mkdir(dir.file("machine").c_str(), 0700);
        ::mkdir(dir.file("machine/Velto").c_str(), 0700);
        env.set("XDG_CONFIG_DIRS", dir.file("machine"));
        env.set("XDG_CONFIG_HOME", dir.file("user"));
        if (c.configured)
            testsupport::writeFile(dir.file("machine/Velto/Lumaportal Installer.conf"),
                                   std::string("[General]\nMirroringBuiltInLoginCode=") + c.configured + "\n");
        ASSERT_TRUE(receiver.start({}));
        make(QString::fromStdString(receiver.commandAddress()));
        protocol->mpConnect();
        ASSERT_EQ(s.connected, 1);
        ASSERT_TRUE(receiver.waitForCommand(0x92));
        EXPECT_EQ(payloadOf(receiver.commands(0x92).at(0)).substr(52, 8),
                  std::string(c.sent) + std::string(4, '\0'));
        EXPECT_EQ(linesWithNumber(c.sent), 0);
        TearDown();
        s = Signals();
        targets.clear();
    }
}

TEST_F(Adapter, DongleProperties)
{
    ASSERT_TRUE(receiver.start({}));
    make(QString::fromStdString(receiver.commandAddress()));
    protocol->mpSetDongleProperties(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("SN1"), QString());
    EXPECT_EQ(protocol->client().queuedMessages(), 0) << "nothing with an empty firmware version";
    protocol->mpSetDongleProperties(QStringLiteral("00:11:22:33:44:55"), QStringLiteral("SN1"),
                                    QStringLiteral("1.0"));
    EXPECT_EQ(protocol->client().queuedMessages(), 1);
    protocol->mpConnect();
    ASSERT_EQ(s.connected, 1);
    ASSERT_TRUE(receiver.waitForCommand(0xC0, 2));
    EXPECT_EQ(payloadOf(receiver.commands(0xC0)[0]).substr(32),
              R"({ "command" : "setdongleproperties", "firmwareversion" : "1.0", "macaddress" : )"
              R"("00:11:22:33:44:55", "serialnumber" : "SN1" })");
    EXPECT_EQ(payloadOf(receiver.commands(0xC0)[1]).substr(32), R"({ "command" : "getVersionNumbers" })");
}

struct DisplayCase {
    const char* name;
    int playAnswer;
    bool meOnly;
    int requested;
    std::vector<int> notOnDisplay;
    bool onDisplay;
    bool audio;
};

class Display : public Adapter, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(Display, AddAndRemove)
{
    const DisplayCase c = GetParam();
    startAndConnect({"--play-answer", std::to_string(c.playAnswer), "--codecs", "4", "--width", "1280", "--height",
                     "720"});
    protocol->mpAddToDisplay(c.meOnly);
    ASSERT_TRUE(receiver.waitForCommand(0x8C)) << "StartPlayAckImage";
    EXPECT_EQ(payloadOf(receiver.commands(0x8C)[0]), std::string(1, char(c.requested)));
    EXPECT_EQ(protocol->isOnDisplay(), c.onDisplay);
    EXPECT_EQ(s.onDisplay, c.onDisplay ? 1 : 0);
    EXPECT_EQ(s.notOnDisplay, c.notOnDisplay);
    // The assigned layout decides the audio (a layout above 4 has started it already).
    protocol->startAudio();
    EXPECT_EQ(protocol->isAudioStarted(), c.audio);
    if (!c.audio)
        EXPECT_GE(testsupport::LogCapture::instance().count(">>> RFX <<< Omitting audio because of layout config ..."),
                  1);
    if (!c.onDisplay)
        return;
    protocol->mpRemoveFromDisplay();
    EXPECT_FALSE(protocol->isOnDisplay());
    EXPECT_EQ(s.notOnDisplay, std::vector<int>{0});
    EXPECT_TRUE(receiver.waitForCommand(0x88));
}

INSTANTIATE_TEST_SUITE_P(
    Receivers, Display,
    ::testing::Values(DisplayCase{"Shared", 0x80, false, 0x80, {}, true, true},
                      DisplayCase{"MeOnlyGetsLayout1", 1, true, 0x88, {}, true, false},
                      DisplayCase{"Occupied", 0, false, 0x80, {3002}, false, false}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST_F(Adapter, NotConnectedNeverAsksForTheDisplay)
{
    ASSERT_TRUE(receiver.start({}));
    make(QString::fromStdString(receiver.commandAddress()));
    protocol->mpAddToDisplay(false);
    EXPECT_EQ(s.onDisplay, 0);
    EXPECT_TRUE(s.notOnDisplay.empty());
    EXPECT_EQ(testsupport::LogCapture::instance().count(">>> RFX <<< Not added to display ... "), 1);
}

TEST_F(Adapter, LostReceiverEndsTheConnection)
{
    startAndConnect({});
    receiver.control(R"({"op": "close"})");
    ASSERT_TRUE(testsupport::spinUntil([&] { return !s.givingUp.empty(); }, 30000));
    EXPECT_EQ(s.givingUp, std::vector<int>{0});
    EXPECT_FALSE(protocol->mpIsConnected());
    // A new attempt makes a new pair of channels and logs in again.
    protocol->mpConnect();
    EXPECT_EQ(s.connected, 2);
    EXPECT_EQ(targets.size(), 4);
    EXPECT_TRUE(receiver.waitForEvent("sender_id", 2));
}

TEST_F(Adapter, FailedLoginsAreRetriedTenTimesInTheAdaptersLife)
{
    // A port nobody listens on: every attempt fails at once.
    ASSERT_TRUE(receiver.start({}));
    const int port = receiver.commandPort();
    receiver.stop();
    make(QStringLiteral("127.0.0.1:%1").arg(port));
    protocol->mpConnect();
    EXPECT_EQ(protocol->failedAttempts(), 1);
    EXPECT_EQ(s.disconnected, 1);
    QTimer* reconnect = nullptr;
    for (QTimer* t : protocol->findChildren<QTimer*>())
        if (t->isSingleShot())
            reconnect = t;
    ASSERT_NE(reconnect, nullptr);
    EXPECT_TRUE(reconnect->isActive());
    EXPECT_EQ(reconnect->interval(), 5000);

    for (int attempt = 2; attempt <= 10; ++attempt)
        protocol->mpHandleBaseunitConnectTimerTimeout();
    EXPECT_EQ(protocol->failedAttempts(), 10);
    EXPECT_EQ(s.disconnected, 9);
    EXPECT_EQ(s.givingUp, std::vector<int>{0});
    EXPECT_EQ(targets.size(), 10) << "one command channel per attempt";

    // Further failures give up at once.
    protocol->mpConnect();
    EXPECT_EQ(s.givingUp, (std::vector<int>{0, 0}));
    EXPECT_EQ(s.disconnected, 9);
    EXPECT_EQ(testsupport::LogCapture::instance().count(">>> RFX Timer <<< 10 attempt unsuccesfull, giving up ..."), 2);
}

} // namespace

#include "ReflexiaProtocolTest.moc"
