// The mirroring session against the python3 fake receiver over loopback TCP channels, with a
// scripted capture engine and encoder: login, codec and frame-buffer choices, forwarded messages
// both ways, and a lost receiver. Also the JSON text of forwarded messages.
#include "Fakes.h"

#include <ReflexiaClient.h>
#include <ReflexiaJson.h>

#include <ErrorCodes.h>
#include <FakeReceiver.h>
#include <TcpIOChannel.h>

#include <OneScreenDesktop.h>
#include <eds/DesktopInterface.h>

#include <testsupport/LogCapture.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The receiver reports payloads as hex text; turning them back into bytes makes the offsets in the
// tests byte offsets of the message.
std::string payloadOf(const FakeReceiver::Event& e) { return fromHex(e.text("payload")); }

// A test calls start(), then login(), and then mpStart() or mpExtendedLogin() with the data
// channel. The client gets plain pointers to both channels and its encoders write into the record,
// so all of these have to stay alive until the client is gone.
struct Session : ::testing::Test {
    void start(const std::vector<std::string>& arguments, int width = 1920, int height = 1080)
    {
        installOneScreenDesktop(width, height);
        ASSERT_TRUE(receiver.start(arguments));
        command = std::make_unique<TcpIOChannel>(receiver.commandAddress(), 5000);
        command->setLabels("jtdyunpmYGVW", "etocygouUYSB");
        data = std::make_unique<TcpIOChannel>("127.0.0.1:" + std::to_string(receiver.dataPort()), 5000);
        data->setLabels("", "mbpib");
        auto e = std::make_unique<FakeCaptureEngine>();
        engine = e.get();
        // The factory ignores its argument and makes the same fake for each codec, so codec choice
        // is tested without a real encoder. The encoders of a session share one record.
        client = std::make_unique<ReflexiaClient>(std::move(e),
                                                  [this](int) { return std::make_unique<FakeEncoder>(record); });
        // These connections name no context object, so Qt runs each lambda on the thread that
        // emits the signal. That is why the counter is atomic and the string lists are filled
        // under the mutex.
        QObject::connect(client.get(), &ReflexiaClient::sgLayoutConfigChanged, [this] { ++layoutSignals; });
        QObject::connect(client.get(), &ReflexiaClient::sgSoftwareVersionsChanged,
                         [this](QString b, QString c, QString u) {
                             std::lock_guard<std::mutex> lock(mutex);
                             versions << b << c << u;
                         });
        QObject::connect(client.get(), &ReflexiaClient::sgProjectorStatusChanged, [this](QString s) {
            std::lock_guard<std::mutex> lock(mutex);
            statuses << s;
        });
    }
    void login()
    {
        ASSERT_EQ(client->mpLogin(command.get(), QStringLiteral("Alice"), QStringLiteral("1111")), 0);
        ASSERT_EQ(client->getState(), 0);
        // The receiver reports each message before it answers; its report may reach the test later.
        ASSERT_TRUE(receiver.waitForCommand(0xB2));
    }
    void TearDown() override
    {
        // The client goes first, while the channels, the record and the receiver it works with
        // still exist. This function can run more than once for a test:
        // FrameBufferSizeAndColourDepth calls it after each case and the framework calls it again
        // at the end.
        client.reset();
        receiver.stop();
    }
    FakeReceiver receiver;
    std::unique_ptr<TcpIOChannel> command, data;
    FakeCaptureEngine* engine = nullptr;
    FakeEncoder::Record record;
    std::unique_ptr<ReflexiaClient> client;
    std::atomic<int> layoutSignals{0};
    std::mutex mutex;
    QStringList versions, statuses;
};

// The receiver asks for the built-in code, so the code typed by the user, 1111, must not be the
// one that goes out.
TEST_F(Session, LoginSendsTheBuiltInCodeWhenTheReceiverAsksForIt)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    start({"--builtin-login", "1"});
    login();
    const std::string payload = payloadOf(receiver.commands(0x92).at(0));
    // The code is a field of 8 bytes at offset 52, filled up with zeros. The expected string needs
    // its explicit length, since a plain literal would end at the first zero byte.
    EXPECT_EQ(payload.substr(52, 8), std::string("7319\0\0\0\0", 8));
    std::vector<long long> order;
    for (const auto& e : receiver.events("cmd"))
        order.push_back(e.number("code"));
    // The complete order of commands is compared, so a command sent twice or too early fails the
    // test as well.
    EXPECT_EQ(order, (std::vector<long long>{0x90, 0x92, 0x80, 0xB2}));
    EXPECT_EQ(client->deviceAnnouncement().roomName(), "Lumaportal - Room 7");

    ASSERT_EQ(client->mpExtendedLogin(data.get()), 0);
    ASSERT_TRUE(receiver.waitForEvent("sender_id"));
    // The text is hex, so the first 16 digits are the 8 bytes of "SenderId" and the next 8 digits
    // are the 4 key bytes.
    EXPECT_EQ(receiver.events("sender_id")[0].text("hex").substr(16, 8), "0a0b0c0d");
    // Neither the code nor the key may appear in the log, although both were just sent.
    EXPECT_EQ(log.count("7319"), 0);
    EXPECT_EQ(log.count("0a0b0c0d"), 0);
}

// Version 0x122 lies one below the limit for the extended login, so the login has to arrive as
// command 0x84 and carry the user's code.
TEST_F(Session, LoginSendsTheGivenCodeOtherwise)
{
    start({"--builtin-login", "0", "--version", "0x122"});
    login();
    EXPECT_TRUE(receiver.commands(0x92).empty()) << "no extended login below 0x123";
    const std::string payload = payloadOf(receiver.commands(0x84).at(0));
    // The code field ends the message: offset 52 plus 8 bytes makes 60.
    ASSERT_EQ(payload.size(), 60u);
    EXPECT_EQ(payload.substr(52, 8), std::string("1111\0\0\0\0", 8));
}

// One row of the table: the codec list the receiver offers, the layout asked for, the layout the
// receiver answers with, and the codec that must result.
struct CodecCase {
    const char* codecs;
    int requested;
    int assigned;
    int codec;
};

class CodecChoice : public Session, public ::testing::WithParamInterface<CodecCase> {};

TEST_P(CodecChoice, FromTheReceiversListAndTheAssignedLayout)
{
    const CodecCase c = GetParam();
    start({"--codecs", c.codecs, "--fbf", "0x08", "--play-answer", std::to_string(c.assigned), "--width", "1280",
           "--height", "720"},
          1280, 720);
    login();
    ASSERT_EQ(client->mpStart(data.get(), uint8_t(c.requested)), 0) << mbpNarrow(client->GetErrorText());
    EXPECT_EQ(client->codecFormat(), c.codec);
    // The client must take over the assigned layout, not the requested one. The two differ in the
    // case that asks for 128 and is given 1.
    EXPECT_EQ(client->layout(), c.assigned);
    EXPECT_EQ(client->getState(), 1);
    ASSERT_TRUE(receiver.waitForCommand(0xBA));
    // Waiting shows that a frame buffer message came; the size check adds that it was sent only
    // once.
    ASSERT_EQ(receiver.commands(0xBA).size(), 1u);
    const std::string fb = payloadOf(receiver.commands(0xBA)[0]);
    // SetFrameBuffer: 1280 x 720 (or the native size for a half), cs 2, scl 0, cd = codec, aw x ah, rot 0.
    EXPECT_EQ(fb.substr(0, 4), std::string("\x05\x00\x02\xD0", 4));
    EXPECT_EQ(fb[5], 2);
    EXPECT_EQ(fb[6], 0);
    EXPECT_EQ(fb[7], c.codec);
    EXPECT_EQ(fb.substr(8, 5), std::string("\x05\x00\x02\xD0\x00", 5));
    // The signal is expected once for the assigned layouts 128 and 136, and not at all for layout
    // 1.
    EXPECT_EQ(layoutSignals, c.assigned > 4 ? 1 : 0);
    ASSERT_EQ(client->mpStop(), 1);
    EXPECT_TRUE(receiver.waitForCommand(0x88));
}

// The cases separate two conditions. A receiver that offers only 4 gets 4 even for layout 128, and
// one that offers 4 and 7 gets 7 for layouts 128 and 136 but falls back to 4 when it assigns
// layout 1.
INSTANTIATE_TEST_SUITE_P(Receivers, CodecChoice,
                         ::testing::Values(CodecCase{"4", 128, 128, 4}, CodecCase{"4,7", 128, 128, 7},
                                           CodecCase{"4,7", 136, 136, 7}, CodecCase{"4,7", 128, 1, 4}));

TEST_F(Session, FrameBufferSizeAndColourDepth)
{
    auto& log = testsupport::LogCapture::instance();
    // The captured screen is 1920 x 1080 in each case and only the receiver's side varies. Sizes
    // are two big-endian 16-bit numbers: 05 00 02 D0 is 1280 x 720 and 07 80 04 38 is 1920 x 1080.
    // A native 1280 x 720 is smaller than the screen and sets the size, while a native 1920 x 1200
    // leaves it at the screen's. A 16-bit receiver gives depth 16 or 15 depending on its pixel
    // format, and 32 bits are sent as 24.
    struct Case {
        int nativeW, nativeH, bpp;
        const char* format;
        std::string size;
        int depth;
        const char* line;
    } cases[] = {
        {1280, 720, 32, "", std::string("\x05\x00\x02\xD0", 4), 24, "Client side downscaling"},
        {1920, 1200, 16, "565", std::string("\x07\x80\x04\x38", 4), 16, "Base unit upscaling"},
        {1920, 1200, 16, "555", std::string("\x07\x80\x04\x38", 4), 15, "Base unit upscaling"},
        {1920, 1200, 24, "", std::string("\x07\x80\x04\x38", 4), 24, "Base unit upscaling"},
    };
    for (const Case& c : cases) {
        // The log capture is shared by the cases, so it is emptied first; otherwise the count of 1
        // below would include lines of earlier cases.
        log.clear();
        start({"--fbf", "0x08", "--native-width", std::to_string(c.nativeW), "--native-height",
               std::to_string(c.nativeH), "--bpp", std::to_string(c.bpp), "--pixel-format", c.format});
        login();
        ASSERT_EQ(client->mpStart(data.get(), 128), 0) << mbpNarrow(client->GetErrorText());
        ASSERT_TRUE(receiver.waitForCommand(0xBA));
        const std::string fb = payloadOf(receiver.commands(0xBA).at(0));
        EXPECT_EQ(fb.substr(0, 4), c.size) << c.nativeW;
        EXPECT_EQ(int(uint8_t(fb[4])), c.depth) << c.bpp << c.format;
        EXPECT_EQ(fb.substr(8, 4), std::string("\x07\x80\x04\x38", 4)) << "aw x ah: the captured screen";
        EXPECT_EQ(log.count(c.line), 1) << c.line;
        // The next start() replaces the channels, so the client that points to them has to be
        // destroyed before the loop goes on.
        TearDown();
    }
}

// An assigned layout of 0 means that the receiver has no place for this sender. The start must
// fail before a frame buffer is set up, hence the check that no such message went out.
TEST_F(Session, ReceiverThatAssignsNothingIsOccupied)
{
    start({"--play-answer", "0"});
    login();
    EXPECT_EQ(client->mpStart(data.get(), 128), mbperr::DeviceOccupied);
    EXPECT_TRUE(receiver.commands(0xBA).empty());
}

TEST_F(Session, ForwardedMessagesBothWays)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    start({});
    login();
    // Builds a message as the receiver would send it: 9 bytes with the name and the command code,
    // a 4-byte field, the 4-byte text length, 24 zero bytes and then the text. The literals need
    // explicit lengths because they contain zero bytes.
    auto forward = [&](const std::string& text) {
        std::string m = std::string("mbpcmd\0\0\xC0", 9) + std::string("\0\0\0\x01", 4);
        // The length goes out with its highest byte first, so a text of 35 characters is written
        // as 00 00 00 23.
        m.push_back(char(text.size() >> 24));
        m.push_back(char(text.size() >> 16));
        m.push_back(char(text.size() >> 8));
        m.push_back(char(text.size()));
        m += std::string(24, '\0') + text;
        receiver.send(m);
    };
    forward(R"({"command":"getVersionNumbers","baseunit":"1_2_3","client":"4.5","button":"9"})");
    forward(R"({"command":"projectorStatus","status":"on"})");
    forward(R"({"command":"other"})");
    forward("no json at all");
    // Each of the four messages is answered, including the unknown command and the text that is
    // not JSON.
    ASSERT_TRUE(receiver.waitForCommand(0xC1, 4));
    // Both the command "other" and the text without JSON are logged as unknown, which makes two.
    // The later check for the name finds only the first of them.
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.count("Received unknown command from client:") == 2; }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(versions, (QStringList{"1_2_3", "4.5", "9"}));
        EXPECT_EQ(statuses, QStringList{"on"});
    }
    EXPECT_EQ(log.count("Received unknown command from client: other"), 1);

    // Queued messages leave on the alive tick, without waiting for a reply.
    const QString text = reflexiaJsonText(QVariantMap{{"command", "getVersionNumbers"}});
    client->queueForwardMessage(text);
    ASSERT_TRUE(receiver.waitForCommand(0xC0));
    const std::string sent = payloadOf(receiver.commands(0xC0).at(0));
    // The payload is 32 bytes of fields followed by 35 characters of text; that 35 shows up as
    // 0x23 in the length field checked below.
    ASSERT_EQ(sent.size(), 32u + 35u);
    EXPECT_EQ(sent.substr(0, 9), std::string("\0\0\0\0\0\0\0\x23\x01", 9));
    EXPECT_EQ(sent.substr(32), R"({ "command" : "getVersionNumbers" })");
    // The report of the receiver can come before the client has taken the message off its queue,
    // so the empty queue is waited for rather than checked at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->queuedMessages() == 0; }));

    // A lost receiver: the session logs out.
    receiver.control(R"({"op": "close"})");
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->getState() == 200; }));
}

// Losing only the data reader must not end the session: the client has to connect again, identify
// itself again and go on sending pictures, all without a new login or start.
TEST_F(Session, DataConnectionThatStallsIsOpenedAgain)
{
    start({"--fbf", "0x08"});
    // Reads on the data channel give up after 300 ms, so a stalled message ends its reader soon.
    data = std::make_unique<TcpIOChannel>("127.0.0.1:" + std::to_string(receiver.dataPort()), 300);
    // The labels belong to the channel object, so the replacement made above needs them again
    // before it is used.
    data->setLabels("", "mbpib");
    login();
    ASSERT_EQ(client->mpStart(data.get(), 128), 0) << mbpNarrow(client->GetErrorText());
    ASSERT_TRUE(receiver.waitForEvent("sender_id"));
    engine->deliver(1);
    ASSERT_TRUE(receiver.waitForEvent("frame"));
    // The receiver's acknowledgement first, so that the stalled message cannot run into it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->dataClient().acknowledgedSerial() == 1; }));
    // An acknowledgement whose serial never comes: the reader fails while the channel stays open.
    receiver.control(R"({"op": "send_data", "hex": ")" + toHex(std::string("mbpib\0\0\x10", 8)) + R"("})");
    ASSERT_TRUE(receiver.waitForEvent("sender_id", 2)) << "the sender identification again after the reconnection";
    // The session is still in the state it had after mpStart(), unlike after a lost command
    // connection, which ends in state 200.
    EXPECT_EQ(client->getState(), 1);
    engine->deliver(2);
    ASSERT_TRUE(receiver.waitForEvent("frame", 2));
    // The serials go on across the reconnection; the first picture afterwards is number 2 and not
    // 1 again.
    EXPECT_EQ(receiver.events("frame")[1].number("serial"), 2);
}

// One log serves the session and its command client, while a second session has a log of its own
// and must open it itself.
TEST(ReflexiaLog, OpenedOnceForTheSessionAndBothClients)
{
    installOneScreenDesktop(1280, 720);
    testsupport::TempDir dir;
    ReflexiaClient client(std::make_unique<FakeCaptureEngine>());
    const std::string path = dir.file("reflexia.log");
    ASSERT_EQ(client.SetLog(path.c_str(), 700, false), 0);
    // The path cannot be opened, so a result of 0 shows that a second call leaves the open log
    // alone and does not try the new path.
    EXPECT_EQ(client.SetLog("/nonexistent-folder/other.log", 700, false), 0) << "already open";
    client.commandClient().SetPreBufTime(0, false, false);
    client.commandClient().StopPlayImage(0x80, false);
    const std::string text = testsupport::readFile(path);
    EXPECT_NE(text.find("INFO  | ======== Begin Reflexia Log ========"), std::string::npos) << text;
    EXPECT_NE(text.find("Reflexia Client SDK Version: 130220"), std::string::npos);
    EXPECT_NE(text.find("Windows version: "), std::string::npos);
    // The line comes from the command client, which was never given a log itself; finding it in
    // this file shows that the log is shared.
    EXPECT_NE(text.find("StopPlayImage 0x80 0 [CmdClient.cpp:"), std::string::npos) << text;

    ReflexiaClient other(std::make_unique<FakeCaptureEngine>());
    EXPECT_EQ(other.SetLog("/nonexistent-folder/other.log", 700, false), mbperr::LogFile);
    // A reverse search limited to position 0 is a test for the beginning of the text, so whatever
    // follows the path in the message is left open.
    EXPECT_EQ(mbpNarrow(other.GetErrorText()).rfind("Failed to create log file \"/nonexistent-folder/other.log\"", 0),
              0u);
}

// The text is compared to the last space, because the forwarded messages carry exactly this form
// and its length.
TEST(ReflexiaJsonText, Layout)
{
    EXPECT_EQ(reflexiaJsonText(QVariantMap{{"command", "getVersionNumbers"}}),
              R"({ "command" : "getVersionNumbers" })");
    QVariantMap m;
    // Whole doubles keep their fraction, so 3.0 stays distinct from the integer 1, and an invalid
    // QVariant becomes null.
    m["b"] = QVariantList{1, true, QVariant(), 2.5, 3.0};
    m["a"] = QStringLiteral("x\"y\\z\n\t\x01\x1f");
    EXPECT_EQ(reflexiaJsonText(m),
              R"({ "a" : "x\"y\\z\n\t\u0001\u001f", "b" : [ 1, true, null, 2.5, 3.0 ] })");
    EXPECT_EQ(reflexiaJsonText(QVariantMap()), "{  }");
    // Characters outside ASCII are written as they are and not as escapes.
    EXPECT_EQ(reflexiaJsonText(QString::fromUtf8("Raum \xc3\xa4")), QString::fromUtf8("\"Raum \xc3\xa4\""));
    // An array is valid JSON but not an object, so it gives an empty map just like broken text.
    // Callers cannot tell the two apart from an object without members.
    EXPECT_TRUE(reflexiaJsonObject("[1, 2]").isEmpty());
    EXPECT_TRUE(reflexiaJsonObject("{broken").isEmpty());
}

} // namespace
