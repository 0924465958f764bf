// A share through the mirroring adapter on a private X server (1280x720) with the real capture
// engine and encoders, against the python3 fake receiver over loopback TCP: the display request,
// the frame buffer, the frame messages and their acknowledgement window, and payloads that decode
// (H.264 with ffprobe, JPEG one by one); and a paused share, its pictures counted and decoded.
#include "connection/reflexia/ReflexiaProtocol.h"

#include <FakeReceiver.h>
#include <ReflexiaClient.h>
#include <TcpIOChannel.h>

#include <OneScreenDesktop.h>
#include <eds/DesktopInterface.h>

#include <testsupport/EventLoop.h>
#include <testsupport/Pictures.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>

#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int W = 1280, H = 720;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string payloadOf(const FakeReceiver::Event& e) { return fromHex(e.text("payload")); }

class Share : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"ffprobe", "xsetroot"})
            if (testsupport::findProgram(program).empty())
                GTEST_SKIP() << program << " is not installed";
        xvfb = std::make_unique<testsupport::Xvfb>(std::to_string(W) + "x" + std::to_string(H) + "x24");
        ASSERT_TRUE(xvfb->isRunning());
        xvfb->exportDisplay();
        // A plaid, so that every frame has edges to encode.
        ASSERT_EQ(testsupport::runProcess("xsetroot", {"-mod", "7", "5", "-fg", "#d0d0d0", "-bg", "#303030"}).exitCode,
                  0);
        installOneScreenDesktop(W, H);
    }
    void start(std::vector<std::string> arguments)
    {
        framesFile = dir.file("frames.bin");
        arguments.insert(arguments.end(), {"--fbf", "0x08", "--width", std::to_string(W), "--height",
                                           std::to_string(H), "--frames-to", framesFile});
        ASSERT_TRUE(receiver.start(arguments));
        // The real session: GrabKit capture, x264 and JPEG.
        protocol = std::make_unique<ReflexiaProtocol>(
            nullptr, nullptr, QStringLiteral("Alice"), QString::fromStdString(receiver.commandAddress()),
            [](const QString& target, int readTimeoutMs) {
                return std::unique_ptr<IOChannel>(new TcpIOChannel(target.toStdString(), readTimeoutMs));
            });
        QObject::connect(protocol.get(), &Protocol::sgIsOnDisplay, [this](upserver::StreamType t) {
            onDisplay.push_back(int(t));
        });
        QObject::connect(protocol.get(), &Protocol::sgIsNotOnDisplay,
                         [this](upserver::StreamType, Protocol::ErrorCodes code) { notOnDisplay.push_back(code); });
        protocol->mpConnect();
        ASSERT_TRUE(protocol->mpIsConnected());
    }
    void checkFrames(const std::vector<FakeReceiver::Event>& frames, int codec)
    {
        for (const auto& f : frames) {
            EXPECT_EQ(f.number("codec"), codec);
            EXPECT_EQ(f.text("tail"), "IBTAIL");
            EXPECT_EQ(f.number("check"),
                      f.number("raw") + f.number("left") + f.number("top") + f.number("right") + f.number("bottom"));
            EXPECT_GT(f.number("size"), 0) << "an empty frame is not sent";
        }
    }
    // The receiver reports a frame before it appends the payload to its file: waits until both
    // tell the same (the share has stopped), then gives the frames and the file.
    void settled(std::vector<FakeReceiver::Event>& frames, std::string& stream)
    {
        const bool same = testsupport::spinUntil(
            [&] {
                frames = receiver.events("frame");
                long long total = 0;
                for (const auto& f : frames)
                    total += f.number("size");
                stream = readFile(framesFile);
                return static_cast<long long>(stream.size()) == total;
            },
            20000);
        EXPECT_TRUE(same) << "the receiver's frames and its file disagree";
    }
    void TearDown() override
    {
        protocol.reset();
        receiver.stop();
    }

    std::unique_ptr<testsupport::Xvfb> xvfb;
    testsupport::TempDir dir;
    std::string framesFile;
    FakeReceiver receiver;
    std::unique_ptr<ReflexiaProtocol> protocol;
    std::vector<int> onDisplay, notOnDisplay;
};

TEST_F(Share, H264PayloadsDecodeAtTheScreenSize)
{
    start({"--codecs", "4,7"});
    protocol->mpAddToDisplay(false);
    ASSERT_TRUE(receiver.waitForCommand(0x8C)) << "StartPlayAckImage";
    EXPECT_EQ(payloadOf(receiver.commands(0x8C)[0]), std::string("\x80", 1));
    EXPECT_EQ(onDisplay, std::vector<int>{0});
    EXPECT_TRUE(notOnDisplay.empty());

    // SetFrameBuffer: 1280 x 720, depth, cs 2, scl 0, cd 7 (H.264), aw x ah 1280 x 720, rot 0.
    ASSERT_TRUE(receiver.waitForCommand(0xBA));
    const std::string fb = payloadOf(receiver.commands(0xBA)[0]);
    EXPECT_EQ(fb.substr(0, 4), std::string("\x05\x00\x02\xD0", 4));
    EXPECT_EQ(fb[5], 2);
    EXPECT_EQ(fb[6], 0);
    EXPECT_EQ(fb[7], 7);
    EXPECT_EQ(fb.substr(8, 5), std::string("\x05\x00\x02\xD0\x00", 5));

    ASSERT_TRUE(receiver.waitForEvent("frame", 10, std::chrono::seconds(60)));
    protocol->mpRemoveFromDisplay();
    ASSERT_TRUE(receiver.waitForCommand(0x88));
    std::vector<FakeReceiver::Event> frames;
    std::string stream;
    settled(frames, stream);
    checkFrames(frames, 7);

    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-f", "h264", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=width,height,nb_read_frames", "-of", "csv=p=0", framesFile});
    ASSERT_EQ(probe.exitCode, 0) << probe.error;
    EXPECT_EQ(probe.error, "") << "decoding errors";
    EXPECT_EQ(probe.output.rfind("1280,720,", 0), 0u) << probe.output;
    EXPECT_GE(std::stoi(probe.output.substr(9)), 10) << probe.output;
}

TEST_F(Share, JpegPayloadsDecodeAtTheEncodeSizeAndFourWaitForTheAcknowledgement)
{
    start({"--codecs", "4", "--ack-frames", "0"});
    protocol->mpAddToDisplay(false);
    ASSERT_TRUE(receiver.waitForCommand(0xBA));
    EXPECT_EQ(payloadOf(receiver.commands(0xBA)[0])[7], 4);
    EXPECT_EQ(onDisplay, std::vector<int>{0});

    // Unacknowledged, the client stops after four frames; an acknowledgement of the fourth opens
    // the next four.
    ASSERT_TRUE(receiver.waitForEvent("frame", 4, std::chrono::seconds(60)));
    // An observation window: a slow machine can only make it miss a fault, never invent one.
    testsupport::spinFor(700);
    ASSERT_EQ(receiver.events("frame").size(), 4u);
    EXPECT_EQ(protocol->client().dataClient().sentSerial(), 4u);
    receiver.control(R"({"op": "send_data", "hex": ")" + toHex(std::string("mbpib\0\0\x10\0\0\0\x04", 12)) + R"("})");
    ASSERT_TRUE(receiver.waitForEvent("frame", 8, std::chrono::seconds(60)));
    testsupport::spinFor(300);
    EXPECT_EQ(receiver.events("frame").size(), 8u);
    protocol->mpRemoveFromDisplay();

    std::vector<FakeReceiver::Event> frames;
    std::string all;
    settled(frames, all);
    checkFrames(frames, 4);
    size_t at = 0;
    for (const auto& f : frames) {
        const size_t n = size_t(f.number("size"));
        ASSERT_LE(at + n, all.size());
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(all.data() + at), int(n), "JPEG");
        EXPECT_EQ(image.size(), QSize(int(f.number("right") - f.number("left") + 1),
                                      int(f.number("bottom") - f.number("top") + 1)))
            << "serial " << f.number("serial");
        EXPECT_FALSE(image.isNull());
        at += n;
    }
    EXPECT_EQ(at, all.size());
}

// A pause the person asked for, on each codec: nothing painted while paused reaches the receiver,
// the pause holds through the share being started again at the receiver (a second display
// request, a switch of the capture engine), and a resume shows the screen as it is, also when it
// has been still since the last paint (the capture engine hands over changes only, and those came
// while paused).
struct PauseCase {
    const char* name;
    const char* codecs;
    const char* decoderFormat; // ffmpeg's -f for the concatenated payloads
    int codec;
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class SharePause : public Share, public ::testing::WithParamInterface<PauseCase> {
protected:
    static std::string hex(uint32_t colour)
    {
        char text[8];
        std::snprintf(text, sizeof text, "#%06x", colour & 0xffffff);
        return text;
    }
    static bool paint(uint32_t colour)
    {
        return testsupport::runProcess("xsetroot", {"-solid", hex(colour)}).exitCode == 0;
    }
    int frames() { return int(receiver.events("frame").size()); }
    bool waitForFrames(int count)
    {
        return receiver.waitForEvent("frame", size_t(count), std::chrono::seconds(60));
    }
    // Paints a colour and waits for the share to send it, `kRounds` times: how long a running
    // share takes to pass a change on is the watch while paused (a slow machine only lengthens it).
    void measureWindow()
    {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRounds; ++i) {
            const int before = frames();
            ASSERT_TRUE(paint(i % 2 ? 0x606060 : 0x909090));
            ASSERT_TRUE(waitForFrames(before + 1));
        }
        m_window = std::max<qint64>(clock.elapsed(), 500);
    }
    void paintWhilePaused(const std::vector<uint32_t>& colours)
    {
        for (uint32_t colour : colours) {
            ASSERT_TRUE(paint(colour));
            testsupport::spinFor(int(m_window));
        }
    }
    // The centre colour of every picture received so far.
    std::vector<uint32_t> pictures()
    {
        const int reported = frames();
        std::vector<uint32_t> colours;
        EXPECT_TRUE(testsupport::spinUntil(
            [&] {
                colours = testsupport::ffmpegCentreColours(framesFile, GetParam().decoderFormat);
                return int(colours.size()) >= reported;
            },
            20000))
            << colours.size() << " pictures decoded of " << reported;
        return colours;
    }
    // Pictures [from, to) show none of `painted`; picture `to` shows `last`.
    void expectFirstAfterResume(int from, int to, const std::vector<uint32_t>& painted, uint32_t last)
    {
        const std::vector<uint32_t> seen = pictures();
        ASSERT_GT(int(seen.size()), to);
        for (int i = from; i < to; ++i)
            for (uint32_t colour : painted)
                EXPECT_FALSE(testsupport::colourNear(seen[size_t(i)], colour))
                    << "picture " << i << " shows " << hex(seen[size_t(i)]) << ", painted while paused";
        EXPECT_TRUE(testsupport::colourNear(seen[size_t(to)], last))
            << "first picture after the resume shows " << hex(seen[size_t(to)]) << ", not " << hex(last);
    }

    static constexpr int kRounds = 3;
    qint64 m_window = 0;
};

TEST_P(SharePause, HoldsThroughRestartsAndResumeShowsTheStillScreen)
{
    if (testsupport::findProgram("ffmpeg").empty() || testsupport::findProgram("xdotool").empty())
        GTEST_SKIP() << "ffmpeg or xdotool is not installed";
    // The pointer away from the centre, where the pictures are read.
    testsupport::runProcess("xdotool", {"mousemove", "0", "0"});
    constexpr uint32_t kPausedA = 0x20c040, kPausedB = 0x2040c0, kPausedLast = 0xc0c020, kRestarted = 0xc020c0,
                       kNextShare = 0xc03020;
    start({"--codecs", GetParam().codecs});
    protocol->mpAddToDisplay(false);
    ASSERT_TRUE(waitForFrames(1));
    measureWindow();

    // Pause, twice in a row; three pictures painted while paused reach nobody.
    protocol->mpPauseSharingRequest(true);
    const int atPause = frames();
    protocol->mpPauseSharingRequest(true);
    paintWhilePaused({kPausedA, kPausedB, kPausedLast});
    const int whilePaused = frames();
    EXPECT_LE(whilePaused, atPause + 2) << "frames sent while paused";

    // Resume, twice in a row, with the screen still since the last paint.
    protocol->mpPauseSharingRequest(false);
    protocol->mpPauseSharingRequest(false);
    ASSERT_TRUE(waitForFrames(whilePaused + 1)) << "no picture after the resume";
    expectFirstAfterResume(0, whilePaused, {kPausedA, kPausedB, kPausedLast}, kPausedLast);

    // Pause again; the share starts again at the receiver and on another capture engine: still
    // paused, while the screen changes.
    protocol->mpPauseSharingRequest(true);
    const int atSecondPause = frames();
    const size_t displayRequests = receiver.commands(0x8C).size();
    protocol->mpAddToDisplay(false);
    ASSERT_TRUE(receiver.waitForCommand(0x8C, displayRequests + 1));
    protocol->mpSetCapturingEngineType(EDSCapturingEngineType(3));
    paintWhilePaused({kRestarted});
    const int afterRestarts = frames();
    EXPECT_LE(afterRestarts, atSecondPause + 2) << "frames sent while paused after the restarts";

    protocol->mpPauseSharingRequest(false);
    ASSERT_TRUE(waitForFrames(afterRestarts + 1)) << "no picture after the resume";
    expectFirstAfterResume(atSecondPause, afterRestarts, {kRestarted}, kRestarted);

    // A pause ends with its share: the next share streams.
    protocol->mpPauseSharingRequest(true);
    protocol->mpRemoveFromDisplay();
    ASSERT_TRUE(paint(kNextShare));
    const int beforeNextShare = frames();
    protocol->mpAddToDisplay(false);
    EXPECT_TRUE(waitForFrames(beforeNextShare + 1)) << "the next share sends nothing";
    protocol->mpRemoveFromDisplay();

    std::vector<FakeReceiver::Event> all;
    std::string stream;
    settled(all, stream);
    checkFrames(all, GetParam().codec);
}

INSTANTIATE_TEST_SUITE_P(Codecs, SharePause,
                         ::testing::Values(PauseCase{"H264", "4,7", "h264", 7}, PauseCase{"Jpeg", "4", "mjpeg", 4}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

} // namespace
