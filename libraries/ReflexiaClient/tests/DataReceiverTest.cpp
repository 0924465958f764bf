// The data road against the python3 fake receiver over a loopback TCP channel: the channel's
// handshake, the sender identification, frame messages the receiver parses and acknowledges, and
// JPEG payloads that decode at the encode size.
#include "Fakes.h"

#include <DataClient.h>

#include <FakeReceiver.h>
#include <TcpIOChannel.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Ten pictures go through one at a time: deliver, wait for the receiver's frame report, then wait
// for the acknowledgement. This lockstep makes the serials predictable as 1 to 10, so each later
// check can be tied to one picture.
TEST(DataReceiver, JpegFramesReachTheReceiverAndAreAcknowledged)
{
    testsupport::TempDir dir;
    const std::string framesFile = dir.file("frames.bin");
    FakeReceiver receiver;
    ASSERT_TRUE(receiver.start({"--frames-to", framesFile}));

    TcpIOChannel channel("127.0.0.1:" + std::to_string(receiver.dataPort()), 5000);
    channel.setLabels("", "mbpib");
    auto e = std::make_unique<FakeCaptureEngine>();
    // The raw pointer is taken before the client receives the engine, since the unique_ptr is
    // empty after the move. It may be used only while the client keeps that engine.
    FakeCaptureEngine* engine = e.get();
    engine->windowWidth = 160;
    engine->windowHeight = 96;
    DataClient client(std::move(e));
    client.SetChannel(&channel);
    ASSERT_EQ(client.OpenConnect(true), 0);
    ASSERT_TRUE(client.IsConnected());
    const uint8_t key[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    client.mpSendSenderId(key);
    ASSERT_TRUE(receiver.waitForEvent("sender_id"));
    // The identification is 32 bytes: 8 of text, the 4 key bytes and 20 zero bytes. The 40 zeros
    // counted here are hex digits, two for each byte.
    EXPECT_EQ(receiver.events("sender_id")[0].text("hex"), toHex("SenderId") + "deadbeef" + std::string(40, '0'));

    // Zeros for the second and third argument leave the encode size to the window of 160 x 96,
    // which the frame checks below expect. The H.264 test passes 320 and 240 there instead.
    ASSERT_EQ(client.mpSetParameters(0, 0, 0, 1280, 720, 128, 4, 1.0f, 0, 0, false), 0);
    ASSERT_EQ(client.mpStartEncoding(true), 0);
    for (int i = 0; i < 10; ++i) {
        // The fill value runs from 0 to 180, so each picture differs from the one before and stays
        // within a byte.
        engine->deliver(uint8_t(20 * i));
        ASSERT_TRUE(receiver.waitForEvent("frame", size_t(i + 1)))
            << "frame " << i << "; receiver saw: " << [&] {
                   std::string seen;
                   for (const auto& event : receiver.events())
                       seen += event.line + "\n";
                   return seen;
               }() << "client: sent " << client.sentSerial() << ", acknowledged " << client.acknowledgedSerial();
        // A picture that meets a full window is skipped: the next one goes once this one is acknowledged.
        ASSERT_TRUE(testsupport::waitUntil([&] { return client.acknowledgedSerial() == uint32_t(i + 1); }));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return client.acknowledgedSerial() == 10; }));
    client.mpStopEncoding();

    const auto frames = receiver.events("frame");
    std::string all = testsupport::readFile(framesFile);
    // The receiver writes the payloads back to back without separators, so this offset is advanced
    // by each reported size to find the next JPEG. Ending exactly at the file's length shows that
    // no payload byte was lost or added.
    size_t at = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        EXPECT_EQ(f.number("serial"), static_cast<long long>(i + 1));
        EXPECT_EQ(f.number("codec"), 4);
        EXPECT_EQ(f.text("magic"), "VSMK");
        EXPECT_EQ(f.text("tail"), "IBTAIL");
        EXPECT_EQ(f.number("version"), 20070810);
        EXPECT_EQ(f.number("check"),
                  f.number("raw") + f.number("left") + f.number("top") + f.number("right") + f.number("bottom"));
        EXPECT_EQ(f.number("left") % 16, 0);
        // The right and bottom edges are inclusive, hence the + 1: a left of 560 and a right of
        // 719 make 160 columns.
        EXPECT_EQ(f.number("right") - f.number("left") + 1, 160);
        EXPECT_EQ(f.number("bottom") - f.number("top") + 1, 96);
        const size_t n = size_t(f.number("size"));
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(all.data() + at), int(n), "JPEG");
        EXPECT_EQ(image.size(), QSize(160, 96)) << "frame " << i;
        at += n;
    }
    EXPECT_EQ(at, all.size());
    client.CloseConnect();
    EXPECT_EQ(client.getState(), DataClient::NoConnection);
}

} // namespace

namespace {

// The payloads are joined into one raw H.264 stream that an outside decoder must accept, which
// checks the encoder's output independently of the project's own code.
TEST(DataReceiver, H264FramesDecodeWithFfprobe)
{
    if (testsupport::findProgram("ffprobe").empty())
        GTEST_SKIP() << "ffprobe is not installed";
    testsupport::TempDir dir;
    const std::string framesFile = dir.file("frames.h264");
    FakeReceiver receiver;
    ASSERT_TRUE(receiver.start({"--frames-to", framesFile}));
    TcpIOChannel channel("127.0.0.1:" + std::to_string(receiver.dataPort()), 5000);
    channel.setLabels("", "mbpib");
    auto e = std::make_unique<FakeCaptureEngine>();
    FakeCaptureEngine* engine = e.get();
    DataClient client(std::move(e)); // the real H.264 encoder
    client.SetChannel(&channel);
    ASSERT_EQ(client.OpenConnect(true), 0);
    ASSERT_EQ(client.mpSetParameters(0, 320, 240, 1280, 720, 128, 7, 1.0f, 0, 0, false), 0);
    ASSERT_EQ(client.encodeWidth(), 320);
    ASSERT_EQ(client.mpStartEncoding(true), 0);
    const int frames = 12;
    for (int i = 0; i < frames; ++i) {
        // Row marks give the picture some structure besides its flat fill, and the sizes of -1
        // take those the client set with its callback.
        engine->deliver(uint8_t(10 * i), false, -1, -1, true);
        ASSERT_TRUE(receiver.waitForEvent("frame", size_t(i + 1)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return client.acknowledgedSerial() == uint32_t(i + 1); }));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return client.acknowledgedSerial() == uint32_t(frames); }));
    client.CloseConnect();
    for (const auto& f : receiver.events("frame")) {
        EXPECT_EQ(f.number("codec"), 7);
        // The picture is centred in the 1280 x 720 frame buffer: (1280 - 320) / 2 = 480 and (720 -
        // 240) / 2 = 240.
        EXPECT_EQ(f.number("left"), 480);
        EXPECT_EQ(f.number("top"), 240);
    }
    // Counting frames makes ffprobe decode the whole stream instead of reading only its header.
    // With the log level at error, an empty error output means that the decoder had no complaint.
    const testsupport::ProcessResult probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-show_entries",
                    "stream=width,height,nb_read_frames", "-of", "csv=p=0", framesFile});
    EXPECT_EQ(probe.exitCode, 0);
    EXPECT_EQ(probe.error, "");
    EXPECT_EQ(probe.output, "320,240," + std::to_string(frames) + "\n");
}

} // namespace
