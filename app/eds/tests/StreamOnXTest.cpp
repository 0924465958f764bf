// The whole screen server path on a private X server: the chain captures the desktop (desktop layer
// or GrabKit), pads and encodes it; the stream is read back by ffprobe/ffmpeg (H.264) or by the
// independent block-codec reader and compared with ffmpeg's own x11grab picture. The mouse grabber
// follows the real pointer.
#include "eds/EDSMouseGrabber.h"
#include "eds/EDSScreenGrabber.h"
#include "eds/EDSTolviCapturingElement.h"

#include "codecs/EDSH264Codec.h"
#include "codecs/EDSHybridCodec.h"
#include "codecs/X264Library.h"
#include "content_source/grabkit/DisplayState.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSScreenGrabberElement.h"

#include "testsupport/LogCapture.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/WaitUntil.h"
#include "testsupport/Xvfb.h"

#include <QCoreApplication>
#include <QThread>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using testsupport::LogCapture;

constexpr int W = 1366, H = 768, PAD = 10;

class StreamHost : public EDSGrabberHost {
public:
    int mfGetMaximumCPULoad() const override { return 70; }
    int mfGetCapturingEngineType() const override { return engine; }
    int mfGetCodecType() const override { return codecType; }
    EDSCodec* mfGetCodec() const override { return codec.get(); }
    QRect mfGetCaptureRect(int* rotation) const override
    {
        if (rotation)
            *rotation = 0;
        return QRect(0, 0, W, H);
    }
    float mfGetCurrentFrameRate() const override { return 25.0f; }
    void mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper aData) override
    {
        payloads.push_back(static_cast<EDSScreenGrabberData*>(aData.data())->mvEncodedOutput);
    }
    void mpOnMouseChanged(int x, int y, const EDSCursor& cursor) override { mouse.push_back({x, y, cursor}); }
    void mpOnResetMouseCursors() override { ++resets; }

    struct Mouse {
        int x, y;
        EDSCursor cursor;
    };
    int engine = 1;
    int codecType = 2;
    std::unique_ptr<EDSCodec> codec;
    std::vector<QByteArray> payloads;
    std::vector<Mouse> mouse;
    int resets = 0;
};

class StreamOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"ffmpeg", "ffprobe", "xsetroot", "xdotool"})
            if (testsupport::findProgram(program).empty())
                GTEST_SKIP() << program << " is not installed";
        xvfb = std::make_unique<testsupport::Xvfb>(std::to_string(W) + "x" + std::to_string(H) + "x24");
        ASSERT_TRUE(xvfb->isRunning());
        xvfb->exportDisplay();
        // A grey plaid: sharp edges in every block, no colour the 4:2:0 sampling would smear.
        ASSERT_EQ(testsupport::runProcess("xsetroot", {"-mod", "7", "5", "-fg", "#d0d0d0", "-bg", "#303030"}).exitCode,
                  0);
        LogCapture::instance().clear();
    }
    void TearDown() override { EDSTolviCapturingElement::releaseCaptureEngine(); }

    // Streams until `frames` payloads arrived; the thread is stopped again.
    void stream(int frames)
    {
        EDSScreenGrabberThread thread(&host, nullptr);
        thread.mpSetTargetResolution(W, H, host.codecType == 2 ? PAD : 0, 0);
        thread.mpStart(false);
        thread.mpResume();
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return static_cast<int>(host.payloads.size()) >= frames;
            },
            std::chrono::seconds(60)));
        thread.mpStop();
        EXPECT_FALSE(thread.isRunning());
        EXPECT_EQ(LogCapture::instance().count("Not all data items were fully processed"), 0);
        QCoreApplication::processEvents();
    }

    // ffmpeg's picture of the screen, RGB rows of W pixels.
    std::string reference()
    {
        const auto grab = testsupport::runProcess(
            "ffmpeg", {"-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0", "-video_size",
                       std::to_string(W) + "x" + std::to_string(H), "-i", xvfb->display(), "-frames:v", "1", "-f",
                       "rawvideo", "-pix_fmt", "rgb24", "-"});
        EXPECT_EQ(grab.exitCode, 0) << grab.error;
        return grab.output;
    }

    std::unique_ptr<testsupport::Xvfb> xvfb;
    StreamHost host;
    testsupport::TempDir tmp;
};

double psnrLeft(const std::string& decoded, int decodedWidth, const std::string& ref)
{
    double sum = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W * 3; ++x) {
            const double d = double(uint8_t(decoded[size_t(y) * decodedWidth * 3 + x])) - uint8_t(ref[size_t(y) * W * 3 + x]);
            sum += d * d;
        }
    const double mse = sum / (double(W) * H * 3);
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

void checkH264(StreamOnX& test, const std::vector<QByteArray>& payloads, const std::string& ref,
               const std::string& dir)
{
    // Each payload: u32 time stamp, u16 width, u16 height, i64 length, then the Annex B bytes.
    std::string stream;
    for (const QByteArray& payload : payloads) {
        QDataStream in(payload);
        in.setByteOrder(QDataStream::BigEndian);
        quint32 stamp = 0;
        quint16 width = 0, height = 0;
        qint64 length = 0;
        in >> stamp >> width >> height >> length;
        ASSERT_EQ(width, W + PAD);
        ASSERT_EQ(height, H);
        ASSERT_EQ(length, payload.size() - 16);
        stream += payload.mid(16).toStdString();
    }
    const std::string file = dir + "/stream.h264";
    testsupport::writeFile(file, stream);
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-loglevel", "error", "-f", "h264", "-show_frames", "-show_entries",
                    "frame=key_frame,width,height", "-of", "csv=p=0", file});
    ASSERT_EQ(probe.exitCode, 0) << probe.error;
    // The first frame is a key frame of the padded size (side data may follow on the line).
    EXPECT_EQ(probe.output.rfind("1,1376,768", 0), 0u) << probe.output.substr(0, 200);
    const auto decode = testsupport::runProcess(
        "ffmpeg", {"-loglevel", "error", "-f", "h264", "-i", file, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_EQ(decode.exitCode, 0) << decode.error;
    const size_t frameBytes = size_t(W + PAD) * H * 3;
    ASSERT_GE(decode.output.size(), frameBytes);
    const std::string last = decode.output.substr(decode.output.size() - frameBytes);
    EXPECT_GE(psnrLeft(last, W + PAD, ref), 35.0);
    int brightRight = 0;
    for (int y = 0; y < H; ++y)
        for (int x = W; x < W + PAD; ++x)
            for (int c = 0; c < 3; ++c)
                brightRight += uint8_t(last[(size_t(y) * (W + PAD) + x) * 3 + c]) > 24;
    EXPECT_EQ(brightRight, 0);
    (void)test;
}

} // namespace

TEST_F(StreamOnX, DesktopLayerH264MatchesTheScreen)
{
    auto library = X264Library::load("libx264.so.164");
    if (!library)
        GTEST_SKIP() << "libx264.so.164 is not installed";
    host.codec = std::make_unique<EDSH264Codec>(library);
    stream(12);
    checkH264(*this, host.payloads, reference(), tmp.path());
}

TEST_F(StreamOnX, GrabKitEngineH264MatchesTheScreenAndRestoresComposition)
{
    auto library = X264Library::load("libx264.so.164");
    if (!library)
        GTEST_SKIP() << "libx264.so.164 is not installed";
    grabkit::resetDisplayState();
    host.engine = 3;
    host.codec = std::make_unique<EDSH264Codec>(library);
    stream(12);
    const grabkit::DisplayStateRecord record = grabkit::displayStateRecord();
    EXPECT_GE(record.compositionSaves, 1);
    EXPECT_GE(record.compositionRestores, 2); // ADVANCED at the start, the element's end
    EXPECT_EQ(record.wantedEmulationOnly, 0u); // set for the run, put back at its end
    EXPECT_EQ(LogCapture::instance().count("Tolvi ADVANCED capturing engine is running."), 1);
    checkH264(*this, host.payloads, reference(), tmp.path());
}

TEST_F(StreamOnX, BlockCodecRebuildsTheScreenInRunLengthAreas)
{
    host.codecType = 1;
    host.codec = std::make_unique<EDSHybridCodec>();
    stream(3);
    const std::string ref = reference();
    const std::string frame = tmp.file("frame-0");
    testsupport::writeFile(frame, host.payloads.front().toStdString());
    const auto reader = testsupport::runProcess(
        "/usr/bin/python3",
        {testsupport::sourceDir() + "/app/codecs/tests/hybrid_reader.py", "--out", tmp.path(), frame}, std::string(),
        120000);
    if (reader.exitCode != 0 && reader.error.find("No module named 'PIL'") != std::string::npos)
        GTEST_SKIP() << "python3-pil is not installed";
    ASSERT_EQ(reader.exitCode, 0) << reader.error;
    const std::string canvas = testsupport::readFile(tmp.file("canvas-0.rgb"));
    ASSERT_EQ(canvas.size(), size_t(W) * H * 3);
    const QJsonArray blocks =
        QJsonDocument::fromJson(QByteArray::fromStdString(testsupport::readFile(tmp.file("blocks-0.json")))).array();
    int runLength = 0, wrong = 0;
    for (const QJsonValue& value : blocks) {
        const QJsonArray b = value.toArray();
        if (b.at(0).toInt() != 0)
            continue;
        ++runLength;
        for (int y = b.at(2).toInt(); y < b.at(2).toInt() + b.at(4).toInt(); ++y)
            for (int x = b.at(1).toInt() * 3; x < (b.at(1).toInt() + b.at(3).toInt()) * 3; ++x)
                wrong += canvas[size_t(y) * W * 3 + x] != ref[size_t(y) * W * 3 + x];
    }
    EXPECT_GT(runLength, 0);
    EXPECT_EQ(wrong, 0);
}

TEST_F(StreamOnX, MouseGrabberFollowsThePointerAndItsShape)
{
    EDSMouseGrabber grabber(&host);
    grabber.mpSetTransformation(0, 0, 0.5f, 0.5f);
    grabber.mpStart();
    const auto pump = [&](const std::function<bool()>& done) {
        return testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return done();
        });
    };
    ASSERT_EQ(testsupport::runProcess("xdotool", {"mousemove", "400", "300"}).exitCode, 0);
    ASSERT_TRUE(pump([&] { return !host.mouse.empty() && host.mouse.back().x == 200 && host.mouse.back().y == 150; }));
    const int firstHandle = host.mouse.back().cursor.mvHandle;
    EXPECT_EQ(host.resets, 1);
    // A still shape (a theme's watch is animated: every frame is a shape of its own).
    ASSERT_EQ(testsupport::runProcess("xsetroot", {"-cursor_name", "crosshair"}).exitCode, 0);
    ASSERT_TRUE(pump([&] { return host.mouse.back().cursor.mvHandle != firstHandle; }));
    EXPECT_EQ(host.mouse.back().x, 200);
    // The shape has settled: a move reports it with the pointer.
    QThread::msleep(300);
    ASSERT_EQ(testsupport::runProcess("xdotool", {"mousemove", "402", "300"}).exitCode, 0);
    ASSERT_TRUE(pump([&] { return host.mouse.back().x == 201; }));
    const EDSCursor half = host.mouse.back().cursor;
    EXPECT_TRUE(half.mvVisible);
    grabber.mpSetTransformation(0, 0, 1.0f, 1.0f); // a new scale empties the cache once
    ASSERT_TRUE(pump([&] { return host.mouse.back().x == 402; }));
    EXPECT_EQ(host.resets, 2);
    const EDSCursor full = host.mouse.back().cursor;
    EXPECT_EQ(full.mvHandle, half.mvHandle);
    const auto image = [](const EDSCursor& c) { return !c.mvColorImage.isNull() ? c.mvColorImage : c.mvXorImage; };
    ASSERT_FALSE(image(full).isNull());
    EXPECT_EQ(image(half).size(), QSize(image(full).width() / 2, image(full).height() / 2));
    EXPECT_EQ(half.mvHotSpotX, full.mvHotSpotX / 2);
    EXPECT_EQ(half.mvHotSpotY, full.mvHotSpotY / 2);
}
