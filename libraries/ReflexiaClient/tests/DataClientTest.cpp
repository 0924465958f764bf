// The data client with a capture engine and an encoder the test drives, over a hand-fed channel:
// the acknowledgement window, where the picture lands on the receiver, frame handling and stopping.
#include "Fakes.h"

#include <ScriptedChannel.h>

#include <DataClient.h>
#include <JpegEncoder.h>
#include <MBPTypes.h>

#include <testsupport/LogCapture.h>
#include <testsupport/WaitUntil.h>

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The explicit length of 8 keeps the zero bytes, at which a plain C string would end.
std::string ack(uint32_t serial)
{
    std::string out("mbpib\0\0\x10", 8);
    mbpPut32(out, serial);
    return out;
}

// Serial numbers of the frame messages written so far.
std::vector<uint32_t> sentSerials(ScriptedChannel& channel)
{
    std::vector<uint32_t> out;
    for (const std::string& w : channel.writes()) {
        if (w.compare(0, 7, "TOLVIIB") != 0)
            continue;
        // The encoded picture has a variable length n, stored at offset 34. The picture starts at
        // offset 46, so the serial number follows it at 46 + n.
        const uint32_t n = mbpGet32(reinterpret_cast<const uint8_t*>(w.data()) + 34);
        out.push_back(mbpGet32(reinterpret_cast<const uint8_t*>(w.data()) + 46 + n));
    }
    return out;
}

// The client owns the capture engine; the raw pointer lets a test deliver frames and read
// counters, and is valid only as long as the client. What the fake encoders receive is gathered in
// the shared record.
struct DataFixture : ::testing::Test {
    DataFixture()
    {
        auto e = std::make_unique<FakeCaptureEngine>();
        engine = e.get();
        client = std::make_unique<DataClient>(std::move(e),
                                              [this](int) { return std::make_unique<FakeEncoder>(record); });
    }
    // Brings the client to the encoding state: channel, connection, parameters, then start. A
    // failed ASSERT leaves this function only.
    void connect(int width = 64, int height = 48, int codec = 7)
    {
        engine->windowWidth = width;
        engine->windowHeight = height;
        client->SetChannel(&channel);
        ASSERT_EQ(client->OpenConnect(true), 0);
        ASSERT_EQ(client->mpSetParameters(0, width, height, 1920, 1080, 128, codec, 1.0f, 0, 0, false), 0);
        // The default picture fits the 1920 x 1080 receiver and must not be scaled, because later
        // checks rely on its exact size.
        ASSERT_EQ(client->encodeWidth(), width);
        ASSERT_EQ(client->mpStartEncoding(true), 0);
    }
    // The client goes first, while the channel and the record that it and its encoders use still
    // exist.
    ~DataFixture() override { client.reset(); }
    FakeEncoder::Record record;
    FakeCaptureEngine* engine = nullptr;
    ScriptedChannel channel;
    std::unique_ptr<DataClient> client;
};

TEST_F(DataFixture, WindowOfFourUnacknowledgedFrames)
{
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    connect();
    // Waiting for each message before the next delivery ties every delivered frame to one serial
    // number.
    for (uint8_t i = 1; i <= 4; ++i) {
        engine->deliver(i);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sentSerials(channel).size() == i; }));
    }
    EXPECT_EQ(sentSerials(channel), (std::vector<uint32_t>{1, 2, 3, 4}));
    // The fifth waits for an acknowledgement that does not come, and is dropped.
    engine->deliver(5);
    // The log was cleared at the start, so this counts only the current test's message. The encode
    // count staying at 4 shows that the wait comes before encoding.
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.count("Waiting for frame acknowledgement takes long") == 1; }));
    EXPECT_EQ(record.encodes, 4);

    // Acknowledging 4 at once opens the window for four more; a stale acknowledgement changes nothing.
    channel.feed(ack(4) + ack(2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return client->acknowledgedSerial() == 4; }));
    // Frames 6 to 9 bring the total to 5 to 8 messages, hence i - 1: the dropped frame used up no
    // serial number.
    for (uint8_t i = 6; i <= 9; ++i) {
        engine->deliver(i);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sentSerials(channel).size() == size_t(i - 1); }));
    }
    EXPECT_EQ(sentSerials(channel), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(client->acknowledgedSerial(), 4u);
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        // Index 4 is the fifth picture encoded, and it holds frame 6.
        EXPECT_EQ(record.inputs.at(4)[0], char(6)) << "the skipped fifth frame is never encoded";
    }
}

TEST_F(DataFixture, FrameMessageLayout)
{
    connect(64, 48, 7);
    engine->timestamp = 0x01020304;
    engine->deliver(9);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sentSerials(channel).size() == 1; }));
    const std::string m = channel.writes().back();
    const auto* b = reinterpret_cast<const uint8_t*>(m.data());
    const uint32_t n = mbpGet32(b + 34);
    // The fixed part is 46 bytes before the picture and 42 after it: serial 4, layout 1, then 4,
    // 27 zeros and the 6-byte tail.
    ASSERT_EQ(m.size(), 88u + n);
    EXPECT_EQ(m.substr(0, 7), "TOLVIIB");
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 7);
    EXPECT_EQ(mbpGet32(b + 10), 0x01020304u);
    // Centred on 1920 x 1080: left 928, top 516.
    EXPECT_EQ(mbpGet16(b + 14), 928);
    EXPECT_EQ(mbpGet16(b + 16), 516);
    // Right and bottom are inclusive: 928 + 63 = 991 and 516 + 47 = 563.
    EXPECT_EQ(mbpGet16(b + 18), 928 + 63);
    EXPECT_EQ(mbpGet16(b + 20), 516 + 47);
    const uint32_t raw = 32 * 64 * 48 / 8;
    EXPECT_EQ(mbpGet32(b + 22), raw);
    // This field is the raw size plus the four edges: 12288 + 928 + 516 + 991 + 563 = 15286.
    EXPECT_EQ(mbpGet32(b + 26), raw + 928 + 516 + 991 + 563);
    EXPECT_EQ(mbpGet32(b + 30), raw);
    EXPECT_EQ(m.substr(38, 4), "VSMK");
    EXPECT_EQ(mbpGet32(b + 42), 20070810u);
    EXPECT_EQ(m.substr(46, 3), "ENC");
    EXPECT_EQ(mbpGet32(b + 46 + n), 1u);
    EXPECT_EQ(b[50 + n], 128);
    EXPECT_EQ(m.substr(51 + n, 4), std::string("\0\x01\0\x01", 4));
    EXPECT_EQ(m.substr(55 + n, 27), std::string(27, '\0'));
    EXPECT_EQ(m.substr(82 + n), "IBTAIL");
}

// The record holds one byte per picture row. The bottom-up frame must come out as 13, 12, 11, 10,
// and the top-down one unchanged as 30 to 33. Two encodes for three deliveries show that the 8 x 5
// frame was dropped.
TEST_F(DataFixture, BottomUpFramesAreFlippedAndOtherSizesDropped)
{
    connect(8, 4);
    engine->deliver(10, true, -1, -1, true); // rows in memory: 10, 11, 12, 13 = picture rows 3..0
    engine->deliver(20, false, 8, 5);        // another size: never queued
    engine->deliver(30, false, -1, -1, true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.encodes == 2; }));
    std::lock_guard<std::mutex> lock(record.mutex);
    EXPECT_EQ(record.inputs[0], std::string("\x0d\x0c\x0b\x0a", 4));
    EXPECT_EQ(record.inputs[1], std::string("\x1e\x1f\x20\x21", 4));
}

// Frame 1 arrives during the pause and must not turn up later, so the first picture encoded is
// frame 2.
TEST_F(DataFixture, PausedFramesAreNotTakenAndStopJoinsBeforeClosing)
{
    connect();
    client->mpSetPaused(true);
    EXPECT_EQ(client->getState(), DataClient::Paused);
    engine->deliver(1);
    client->mpSetPaused(false);
    EXPECT_EQ(client->getState(), DataClient::Encoding);
    for (int i = 0; i < 3; ++i)
        engine->deliver(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.encodes == 3; }));
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        EXPECT_EQ(record.inputs[0][0], char(2));
    }
    // This frame may still be in work when the stop begins, so the test does not say whether it is
    // encoded, only that no encoding follows the encoder's close.
    engine->deliver(3);
    EXPECT_EQ(client->mpStopEncoding(), 0);
    EXPECT_FALSE(record.encodeAfterClose);
    EXPECT_GE(record.closes, 1);
    EXPECT_GE(engine->stops, 1);
    EXPECT_EQ(client->getState(), DataClient::Stopped);
}

// Two pauses are held separately, and the client encodes only when neither is set. The sharing
// pause must outlast both the other resume and a stop and start.
TEST_F(DataFixture, ThePersonsPauseHoldsThroughARestartAndItsResumeAsksForTheWholePicture)
{
    connect();
    client->mpSetSharingPaused(true);
    client->mpSetPaused(false); // the client's own resume leaves the person's pause
    EXPECT_EQ(client->getState(), DataClient::Paused);
    ASSERT_EQ(client->mpStopEncoding(), 0);
    ASSERT_EQ(client->mpSetParameters(0, 64, 48, 1920, 1080, 128, 7, 1.0f, 0, 0, false), 0);
    ASSERT_EQ(client->mpStartEncoding(false), 0);
    EXPECT_EQ(client->getState(), DataClient::Paused) << "a restart ended the pause";
    engine->deliver(1);
    // Compared relative to this value, because starting may itself have asked for a refresh.
    const int refreshes = engine->refreshes;
    client->mpSetSharingPaused(false);
    EXPECT_EQ(client->getState(), DataClient::Encoding);
    EXPECT_EQ(engine->refreshes, refreshes + 1) << "the whole picture is not asked for";
    engine->deliver(2);
    // One encode after two deliveries shows that the frame delivered during the pause was
    // discarded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return record.encodes == 1; }));
    {
        std::lock_guard<std::mutex> lock(record.mutex);
        EXPECT_EQ(record.inputs[0][0], char(2));
    }
    // The reset makes the encoder begin afresh, so the receiver does not depend on pictures from
    // before the pause.
    EXPECT_EQ(record.resets, 1) << "no key frame after the resume";
    // Resuming when not paused must have no effect, otherwise repeated calls would each request a
    // full picture.
    client->mpSetSharingPaused(false); // a second resume: nothing more
    EXPECT_EQ(engine->refreshes, refreshes + 1);
}

TEST(DataAiming, WherePicturesLand)
{
    // Expected size and offset for each receiver, source, layout and codec. In the half layouts y
    // is (1080 - 528) / 2 = 276. For 1000 wide on 1366, x is 183, which codec 4 rounds down to
    // 176. The 1920 x 1200 source is scaled by 0.6 to 1152 x 720, leaving (1280 - 1152) / 2 = 64
    // on the left.
    struct Case {
        int deviceW, deviceH, sourceW, sourceH;
        uint8_t layout;
        int codec;
        int w, h, x, y;
    } cases[] = {
        // The right half of a 1920 x 1080 receiver: fitted to 960 x 540, both changed, so 960 x 528.
        {1920, 1080, 1920, 1080, 2, 7, 960, 528, 960, 276},
        {1920, 1080, 1920, 1080, 1, 7, 960, 528, 0, 276},
        // Fits: unchanged and centred; a JPEG x offset is a multiple of 16.
        {1366, 768, 1000, 700, 128, 4, 1000, 700, 176, 34},
        {1366, 768, 1000, 700, 128, 7, 1000, 700, 183, 34},
        // Height limits.
        {1280, 720, 1920, 1200, 128, 4, 1152, 720, 64, 0},
    };
    for (const Case& c : cases) {
        auto e = std::make_unique<FakeCaptureEngine>();
        FakeEncoder::Record record;
        // No channel is set: the geometry is settled by mpSetParameters alone.
        DataClient client(std::move(e), [&](int) { return std::make_unique<FakeEncoder>(record); });
        ASSERT_EQ(client.mpSetParameters(0, c.sourceW, c.sourceH, c.deviceW, c.deviceH, c.layout, c.codec, 1.0f, 0, 0,
                                         false),
                  0);
        EXPECT_EQ(client.encodeWidth(), c.w) << c.sourceW << " layout " << int(c.layout);
        EXPECT_EQ(client.encodeHeight(), c.h);
        EXPECT_EQ(client.xOffset(), c.x);
        EXPECT_EQ(client.yOffset(), c.y);
        if (c.codec == 4) {
            EXPECT_EQ(client.xOffset() % 16, 0);
        }
    }
    DataClient unsupported(std::make_unique<FakeCaptureEngine>());
    // Codec 5 is refused with -1, while 4 and 7 are accepted above.
    EXPECT_EQ(unsupported.mpSetParameters(0, 64, 48, 1920, 1080, 128, 5, 1.0f, 0, 0, false), -1);
}

TEST(JpegEncoderTest, TwoByTwoPictureIsACompleteFile)
{
    JpegEncoder encoder;
    encoder.open(2, 2);
    // Four pixels of four bytes each, in blue, green, red order with an unused fourth byte: red,
    // green, blue, white.
    const uint8_t picture[16] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    std::vector<uint8_t> output(4096);
    int length = -1;
    int kind = -1;
    ASSERT_TRUE(encoder.encode(picture, output.data(), int(output.size()), &length, 2, 2, &kind));
    ASSERT_GT(length, 4);
    EXPECT_EQ(kind, 0);
    // A complete JPEG file starts with the marker FF D8 and ends with FF D9.
    EXPECT_EQ(output[0], 0xFF);
    EXPECT_EQ(output[1], 0xD8);
    EXPECT_EQ(output[size_t(length) - 2], 0xFF);
    EXPECT_EQ(output[size_t(length) - 1], 0xD9);
    const QImage decoded = QImage::fromData(output.data(), length, "JPEG");
    EXPECT_EQ(decoded.size(), QSize(2, 2));

    // A file that does not fit comes out empty, and nothing is written past the buffer.
    std::vector<uint8_t> small(40, 0xAB);
    // The encoder is told of 32 bytes although the buffer has 40, so the byte at index 32 shows
    // any overrun. The call still returns true; only the length of 0 tells that there is no
    // picture.
    ASSERT_TRUE(encoder.encode(picture, small.data(), 32, &length, 2, 2, &kind));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(small[32], 0xAB);
}

} // namespace
