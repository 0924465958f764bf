// The command client against the python3 fake receiver over a loopback TCP channel: login,
// keep-alive, notifications and their acknowledgements, and a lost receiver.
#include "LogReader.h"

#include <CmdClient.h>
#include <ErrorCodes.h>

#include <FakeReceiver.h>
#include <TcpIOChannel.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class TestCmdClient : public CmdClient {
public:
    ~TestCmdClient() override { shutdown(); }
    void OnDisconnected() override
    {
        CmdClient::OnDisconnected();
        ++disconnects;
    }
    int OnForwardMessage(uint32_t id, uint32_t size, const char* data, std::string& reply) override
    {
        CmdClient::OnForwardMessage(id, size, data, reply);
        forwarded = std::string(data, size);
        reply = "pong:" + forwarded;
        return -1;
    }
    std::atomic<int> disconnects{0};
    std::string forwarded;
};

std::string payloadOf(const FakeReceiver::Event& e) { return fromHex(e.text("payload")); }

struct Receiver : ::testing::Test {
    void start(const std::vector<std::string>& arguments = {})
    {
        ASSERT_TRUE(receiver.start(arguments));
        channel = std::make_unique<TcpIOChannel>(receiver.commandAddress(), 5000);
        channel->setLabels("jtdyunpmYGVW", "etocygouUYSB");
        client.SetLogger(&reader.log);
        client.SetChannel(channel.get());
        ASSERT_EQ(client.OpenConnect(false), 0);
        ASSERT_TRUE(client.IsConnected());
    }
    void TearDown() override
    {
        client.CloseConnect();
        receiver.stop();
    }
    // Sends a notification and waits until the client acknowledged a marker sent after it, so
    // that everything before the marker has been handled.
    void notifyThenSync(const std::string& message)
    {
        const size_t before = receiver.commands(0x87).size();
        receiver.send(message + std::string("mbpcmd\0\0\x86\x7E", 10));
        ASSERT_TRUE(receiver.waitForCommand(0x87, before + 1));
    }
    LogReader reader;
    FakeReceiver receiver;
    std::unique_ptr<TcpIOChannel> channel;
    TestCmdClient client;
};

TEST_F(Receiver, LoginRoadAndKeepAlive)
{
    start({"--version", "0x123", "--builtin-login", "1"});
    ASSERT_TRUE(receiver.waitForEvent("greeting"));
    EXPECT_EQ(receiver.events("greeting")[0].text("text"), "jtdyunpmYGVW");

    MBPDeviceAnnounce announce;
    ASSERT_EQ(client.ConnectToDeviceThruIP(announce), 0);
    EXPECT_EQ(client.receiverVersion(), 0x123);
    EXPECT_TRUE(announce.builtInLogin());
    EXPECT_EQ(announce.dataPort(), receiver.dataPort());
    EXPECT_EQ(announce.roomName(), "Lumaportal - Room 7");
    EXPECT_EQ(announce.name(), "LPM-7");
    ASSERT_TRUE(client.SupportsLoginEx());

    EXPECT_EQ(client.LoginEx("Alice", "7319", 0, 0, 0, 0), 1);
    // The receiver reports each message before it answers; its report may reach the test later.
    ASSERT_TRUE(receiver.waitForCommand(0x92));
    const auto logins = receiver.commands(0x92);
    ASSERT_EQ(logins.size(), 1u);
    const std::string login = payloadOf(logins[0]);
    ASSERT_EQ(login.size(), 128u);
    EXPECT_EQ(login.substr(0, 6), std::string("Alice\0", 6));
    EXPECT_EQ(login.substr(52, 8), std::string("7319\0\0\0\0", 8));
    EXPECT_EQ(login.substr(60, 6), std::string("\0\0\0\0\x01\x00", 6));
    EXPECT_EQ(login.substr(66), std::string(62, '\0'));

    MBPDeviceCaps caps;
    ASSERT_EQ(client.GetDeviceCap(caps), 0);
    EXPECT_EQ(caps.w, 1920);
    EXPECT_EQ(caps.h, 1080);
    EXPECT_EQ(caps.list1, (std::vector<uint8_t>{4, 7}));
    uint8_t key[4] = {};
    ASSERT_EQ(client.GetKey(key), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key), 4), "\x0a\x0b\x0c\x0d");

    // The order the receiver saw: description, login, capabilities, key.
    ASSERT_TRUE(receiver.waitForCommand(0xB2));
    std::vector<long long> order;
    for (const auto& e : receiver.events("cmd"))
        order.push_back(e.number("code"));
    EXPECT_EQ(order, (std::vector<long long>{0x90, 0x92, 0x80, 0xB2}));

    // Keep-alive: the first ROCK about a second after opening, then every 3 s or more.
    ASSERT_TRUE(receiver.waitForEvent("rock", 2, std::chrono::seconds(20)));
    const auto rocks = receiver.events("rock");
    const double greeted = receiver.events("greeting")[0].real("t");
    EXPECT_GT(rocks[0].real("t"), greeted);
    EXPECT_LT(rocks[0].real("t") - greeted, 3.0) << "the first ROCK comes with the first pass, not after 3 s";
    EXPECT_GE(rocks[1].real("t") - rocks[0].real("t"), 2.8);

    // The code never reaches the log; "xxxx" stands in its place.
    const std::string log = reader.all();
    EXPECT_NE(log.find("LoginEx Alice xxxx os:0 app:0 poin:0 sb:0"), std::string::npos) << log;
    EXPECT_EQ(log.find("7319"), std::string::npos);
}

TEST_F(Receiver, NotificationsAndTheirAcknowledgements)
{
    start({"--version", "0x123", "--fbf", "0x01"});
    MBPDeviceAnnounce announce;
    ASSERT_EQ(client.ConnectToDeviceThruIP(announce), 0);
    MBPDeviceCaps caps;
    ASSERT_EQ(client.GetDeviceCap(caps), 0);

    // Refresh: 0x71, the value 1 and 14 zero bytes.
    notifyThenSync(std::string("mbpcmd\0\0\x70", 9) + std::string(15, '\x11'));
    ASSERT_EQ(receiver.commands(0x71).size(), 1u);
    EXPECT_EQ(payloadOf(receiver.commands(0x71)[0]), std::string("\x01", 1) + std::string(14, '\0'));

    // The receiver shows the picture on its own: 0x87 with the status, play state 1.
    receiver.send(std::string("mbpcmd\0\0\x86\x05", 10));
    ASSERT_TRUE(receiver.waitFor([](const FakeReceiver::Event& e) {
        return e.event() == "cmd" && e.number("code") == 0x87 && e.text("payload") == "05";
    }));
    EXPECT_EQ(client.GetPlayState(), 1);

    // Never acknowledged: sidebar, relay, keyboard, mouse, touch, string input.
    std::string quiet = std::string("mbpcmd\0\0\xC3\x01", 10);
    quiet += std::string("mbpcmd\0\0\xF0", 9) + std::string(7, '\0');
    quiet += std::string("mbpcmd\0\0\xF1", 9) + std::string(19, '\0');
    quiet += std::string("mbpcmd\0\0\xF2", 9) + std::string(7, '\0');
    quiet += std::string("mbpcmd\0\0\xF3\x01\x00\x10\x00\x20\x01\x00", 16);
    quiet += std::string("mbpcmd\0\0\xF5", 9) + std::string("\x00\x01\x00\x03", 4) + std::string(12, '\0') + "abc";
    // A code without a handler: its payload is skipped byte by byte.
    quiet += std::string("mbpcmd\0\0\x72", 9) + "xyz";
    notifyThenSync(quiet);
    for (int code : {0xC4, 0xF1, 0xF3, 0xF4, 0xF6, 0x73})
        EXPECT_TRUE(receiver.commands(code).empty()) << std::hex << code;
    EXPECT_EQ(reader.matching("OnTouchEvent id:1 x:16 y:32 state:0x01").size(), 1u) << reader.all();
    EXPECT_EQ(reader.matching("NetworkThread unknown prefix data").size(), 3u) << reader.all();

    // Forwarded messages: answered with 0xC1, a 16-byte header and the reply; not with don't-reply.
    std::string forward = std::string("mbpcmd\0\0\xC0", 9) + std::string("\x00\x00\x00\x09\x00\x00\x00\x04\x00", 9) +
                          std::string(23, '\0') + "ping";
    receiver.send(forward);
    ASSERT_TRUE(receiver.waitForCommand(0xC1));
    EXPECT_EQ(payloadOf(receiver.commands(0xC1)[0]),
              std::string("\x00\x00\x00\x09", 4) + std::string(12, '\0') + "pong:ping");
    std::string silent = forward;
    silent[9 + 8] = 1;
    notifyThenSync(silent);
    EXPECT_EQ(receiver.commands(0xC1).size(), 1u);

    // Pre-buffering: PlayVideo answered 1 waits until the receiver's 0xB6 notice.
    ASSERT_EQ(client.PlayVideo(0, 3, "clip.mp4"), 1);
    EXPECT_TRUE(client.IsPreBufBusy());
    EXPECT_EQ(client.GetSenderCount(), mbperr::Reentry);
    receiver.send(std::string("mbpcmd\0\0\x9A\xB6", 10));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !client.IsPreBufBusy(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(receiver.waitForCommand(0x9B));
    EXPECT_EQ(payloadOf(receiver.commands(0x9B)[0]), std::string("\x01", 1));
    EXPECT_EQ(client.GetSenderCount(), 7);
    EXPECT_EQ(client.disconnects, 0);
}

TEST_F(Receiver, RollKeepsTheLinkAndSilenceEndsIt)
{
    client.SetAliveTimeout(2);
    start();
    receiver.control(R"({"op": "auto_roll", "ms": 400})");
    ASSERT_TRUE(receiver.waitForEvent("rock", 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_TRUE(client.isRunning());
    EXPECT_EQ(client.disconnects, 0);
    EXPECT_FALSE(reader.matching("<== Got ROLL").empty());

    receiver.control(R"({"op": "silent", "on": true})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return client.disconnects == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(client.GetErrorCode(), mbperr::AliveTimeout);
    EXPECT_FALSE(client.IsConnected());
    ASSERT_TRUE(receiver.waitFor([](const FakeReceiver::Event& e) {
        return e.event() == "closed" && e.text("channel") == "command";
    }));
    EXPECT_EQ(reader.matching("Command socket disconnected!").size(), 1u);
}

TEST_F(Receiver, OversizedForwardMessageEndsTheConnection)
{
    start();
    // 2 MiB announced: refused before anything is allocated or read.
    receiver.send(std::string("mbpcmd\0\0\xC0", 9) + std::string("\x00\x00\x00\x01\x00\x20\x00\x00\x00", 9) +
                  std::string(23, '\0'));
    ASSERT_TRUE(testsupport::waitUntil([&] { return client.disconnects == 1; }));
    EXPECT_EQ(client.GetErrorCode(), mbperr::OutOfMemory);
    ASSERT_TRUE(receiver.waitFor([](const FakeReceiver::Event& e) {
        return e.event() == "closed" && e.text("channel") == "command";
    }));
    EXPECT_TRUE(receiver.commands(0xC1).empty());
}

TEST_F(Receiver, AnswerThatNeverComesAndAStartRefused)
{
    start();
    receiver.control(R"({"op": "no_answer", "code": 140})"); // 0x8C StartPlayAckImage
    ASSERT_TRUE(receiver.waitForEvent("done"));
    client.SetPlayState(0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.StartPlayAckImage(0x80), mbperr::NoResponse);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9900));
    EXPECT_EQ(mbpNarrow(client.GetErrorText()).rfind(
                  "StartPlayAckImage command failed to receive response packet within 10 seconds.", 0),
              0u);
    EXPECT_EQ(client.GetPlayState(), 0);
    // Answer 0: the receiver refuses, the play state stays.
    receiver.control(R"({"op": "answer", "code": 134, "hex": "00"})");
    ASSERT_TRUE(receiver.waitForEvent("done", 2));
    EXPECT_EQ(client.StartPlayImage(0x80), 0);
    EXPECT_EQ(client.GetPlayState(), 0);
}

} // namespace
