// The video streams on private X servers, each case in a process and network namespace of its own:
// the desktop to the test Base Unit under the session's descriptor and keys (fixed ports 6542 and
// 6545), the window and ack rules on that stream, a mixed stream of two windows, a size change from
// 1920 x 1088 to 3840 x 2160 and back while acknowledgements are withheld; and the content view
// that the test Base Unit sends back, decoded as python3-pil decodes it.
#include "BaseUnitPeer.h"
#include "DataPlanePeer.h"
#include "PeerContentViewSender.h"
#include "PeerDataPlane.h"

#include "upserver/ContentViewControl.h"
#include "upserver/UPServer.h"
#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoMixedStream.h"
#include "upserver/nodes/VideoStream.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/streaming/tests/StreamTestLog.h"

#include "codecs/EDSTimerTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/network/ContentViewControlAdapter.h"
#include "connection/network/SessionLink.h"
#include "content_source/picker/ContentViewImageProvider.h"

#include "testsupport/EventLoop.h"
#include "testsupport/NamespacedTest.h"
#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "upserver/streaming/tests/ScreenAnimatorProcess.h"

// Last: Xlib's macros would clash with the headers above.
#include <X11/Xlib.h>
#undef Success

using testsupport::spinUntil;
using upserver::VideoStream;

namespace {

const char kMarker[] = "LUMA_NODES_TEST_NETNS";

QByteArray testCa()
{
    QFile file(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/ca.pem"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The session's own data connections (its element pipeline) go nowhere, so that the stream under
// test is the only video connection the test Base Unit sees.
class ControlOnlyClient : public EDSNetworkConnectionClient {
public:
    EDSAbstractConnection* mpAddConnection(QString descriptor, QString address) override
    {
        if (address.endsWith(QLatin1String(":6545")))
            return nullptr;
        return EDSNetworkConnectionClient::mpAddConnection(descriptor, address);
    }
};

// An X screen kept changing by the animator program until the object ends.
class AnimatedXvfb {
public:
    AnimatedXvfb(int width, int height) : xvfb(std::to_string(width) + "x" + std::to_string(height) + "x24")
    {
        if (!xvfb.isRunning())
            return;
        xvfb.exportDisplay();
        keep = XOpenDisplay(xvfb.display().c_str()); // Xvfb resets when its last client leaves
        animator = std::make_unique<streamingtest::ScreenAnimatorProcess>(xvfb.display(), 30, width, height);
        painted = animator->waitUntilPainted();
    }
    ~AnimatedXvfb()
    {
        animator.reset();
        if (keep)
            XCloseDisplay(keep);
    }
    bool ok() const { return xvfb.isRunning() && keep && painted; }

private:
    testsupport::Xvfb xvfb;
    Display* keep = nullptr;
    std::unique_ptr<streamingtest::ScreenAnimatorProcess> animator;
    bool painted = false;
};

std::string writeH264(const std::string& path, const std::vector<std::vector<uint8_t>>& frames)
{
    std::string all;
    for (const auto& f : frames)
        all.append(reinterpret_cast<const char*>(f.data()), f.size());
    testsupport::writeFile(path, all);
    return path;
}

// What ffmpeg says while decoding the whole file ("" when it decodes cleanly).
std::string decodeErrors(const std::string& file)
{
    const auto r = testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-f", "null", "-"}, "", 120000);
    return r.exitCode == 0 ? r.output + r.error : "exit " + std::to_string(r.exitCode) + ": " + r.error;
}

// The decoded pictures as packed RGB rows.
std::string decodeRgb(const std::string& file, int frames)
{
    return testsupport::runProcess("ffmpeg", {"-v", "error", "-i", file, "-frames:v", std::to_string(frames), "-f",
                                              "rawvideo", "-pix_fmt", "rgb24", "-"},
                                   "", 120000)
        .output;
}

struct Rgb {
    int r, g, b;
};
Rgb pixel(const std::string& rgb, int width, int height, int frame, int x, int y)
{
    const size_t at = (size_t(frame) * width * height + size_t(y) * width + x) * 3;
    return {uint8_t(rgb[at]), uint8_t(rgb[at + 1]), uint8_t(rgb[at + 2])};
}

int distance(const Rgb& a, const Rgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

// The desktop (1920 x 1080, animated) as a 1920 x 1088 stream with 8 padding rows, connected as
// "<session>/1/1/video" with the session's keys: a clean H.264 stream that starts with a key frame,
// numbered from 1 without gaps, black below the picture; exactly 10 frames leave while
// acknowledgements are withheld, an acknowledgement of the newest frees them all; after the Base
// Unit drops the connection a new one comes a second later and starts with a key frame.
TEST(NodeStreamsPeer, DesktopStreamToTheTestBaseUnit)
{
    if (!testsupport::runsInOwnNetworkNamespace("NodeStreamsPeer.DesktopStreamToTheTestBaseUnit", kMarker))
        return;
    logToConsoleWhenAsked();
    AnimatedXvfb screen(1920, 1080);
    ASSERT_TRUE(screen.ok());
    testsupport::TempDir dir;
    baseunitpeer::PeerOptions options;
    options.port = 6542;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey,
                                          QString::fromStdString(dir.file("s.h264")));
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 6545));
    UPServer session(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<ControlOnlyClient>(), testCa());
    bool ready = false;
    QObject::connect(&session, &UPServer::sgReadyToShare, [&] { ready = true; });
    session.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready && !session.media()->parameters().authenticationKey.isEmpty(); }, 20000));
    const std::string encryptionKey = session.media()->parameters().encryptionKey.toStdString();
    const std::string authenticationKey = session.media()->parameters().authenticationKey.toStdString();
    EXPECT_EQ(encryptionKey, options.encryptionKey);

    EDSTimerTimestampProvider clock;
    EDSTimestampProxy proxy(&clock);
    EDSNetworkConnectionClient client;
    VideoStream stream("127.0.0.1", &client, &proxy);
    stream.setSharingContent(1, 1);
    stream.setStreamingDescription({1920, 1088, 0, 8});
    stream.connect(session.sessionID().toStdString() + "/1/1/video", encryptionKey, authenticationKey);
    stream.resume();
    ASSERT_TRUE(spinUntil([&] { return dataPlane.frameCount() >= 30; }, 60000)) << dataPlane.frameCount();
    ASSERT_EQ(dataPlane.descriptors().size(), 1u);
    EXPECT_EQ(dataPlane.descriptors()[0], session.sessionID() + "/1/1/video");

    // Acknowledgements withheld: ten frames leave, then none while pictures keep being encoded and
    // dropped behind the full window.
    auto output = stream.getOutputNode();
    auto encoder = stream.getEncoderNode();
    dataPlane.setAcknowledging(false);
    const int atStop = dataPlane.frameCount();
    ASSERT_TRUE(spinUntil([&] { return output->unacknowledgedCount() == 10 && !output->isReadyForInput(); }, 20000));
    int dropped = encoder->droppedCount();
    ASSERT_TRUE(spinUntil([&] { return encoder->droppedCount() >= dropped + 10; }, 30000));
    EXPECT_EQ(dataPlane.frameCount() - atStop, 10);
    // The newest acknowledgement confirms all ten: ten more leave.
    const int before = dataPlane.frameCount();
    dataPlane.acknowledge(dataPlane.records().back().number);
    ASSERT_TRUE(spinUntil([&] { return dataPlane.frameCount() >= before + 10 && !output->isReadyForInput(); }, 20000));
    dropped = encoder->droppedCount();
    ASSERT_TRUE(spinUntil([&] { return encoder->droppedCount() >= dropped + 10; }, 30000));
    EXPECT_EQ(dataPlane.frameCount(), before + 10);

    // Numbers from 1 without gaps, the first frame a key frame of the described size.
    const auto records = dataPlane.records();
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ(records[i].number, uint32_t(i + 1)) << i;
    EXPECT_EQ(records.front().type, 1);

    // A lost connection: a new one a second later, beginning with a key frame.
    dataPlane.setAcknowledging(true);
    dataPlane.acknowledge(records.back().number);
    QElapsedTimer sinceDrop;
    sinceDrop.start();
    dataPlane.dropConnection();
    ASSERT_TRUE(spinUntil([&] { return dataPlane.connectionCount() == 2; }, 20000));
    const qint64 gap = sinceDrop.elapsed();
    EXPECT_GE(gap, 900);
    EXPECT_LE(gap, 5000);
    ASSERT_TRUE(spinUntil([&] { return dataPlane.records().back().connection == 2; }, 20000));
    for (const auto& r : dataPlane.records())
        if (r.connection == 2) {
            EXPECT_EQ(r.type, 1) << "first frame after reconnecting";
            break;
        }
    stream.pause();
    session.disconnectFromBaseUnit();

    const std::string file = dir.file("s.h264");
    EXPECT_EQ(decodeErrors(file), "");
    const auto probe = testsupport::runProcess(
        "ffprobe", {"-v", "error", "-select_streams", "v:0", "-read_intervals", "%+#1", "-show_entries",
                    "frame=key_frame,width,height", "-of", "default=noprint_wrappers=1", file},
        "", 60000);
    EXPECT_NE(probe.output.find("key_frame=1"), std::string::npos) << probe.output;
    EXPECT_NE(probe.output.find("width=1920"), std::string::npos) << probe.output;
    EXPECT_NE(probe.output.find("height=1088"), std::string::npos) << probe.output;
    // The padding rows decode black (the picture above them changes all the time).
    const std::string rgb = decodeRgb(file, 5);
    ASSERT_EQ(rgb.size(), size_t(5) * 1920 * 1088 * 3);
    int brightest = 0;
    for (int f = 0; f < 5; ++f)
        for (int y = 1080; y < 1088; ++y)
            for (int x = 0; x < 1920; x += 3) {
                const Rgb p = pixel(rgb, 1920, 1088, f, x, y);
                brightest = std::max({brightest, p.r, p.g, p.b});
            }
    EXPECT_LE(brightest, 32);
}

// Two undecorated windows, red 640 x 540 and blue 320 x 540, with the default layouts in a
// 1920 x 1080 mixed stream: red in the left 1280 columns, blue in the right 640.
TEST(NodeStreamsPeer, MixedStreamOfTwoWindows)
{
    if (!testsupport::runsInOwnNetworkNamespace("NodeStreamsPeer.MixedStreamOfTwoWindows", kMarker))
        return;
    logToConsoleWhenAsked();
    testsupport::SplitDesktop desktop(false); // the window engine needs a primary monitor
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    testsupport::WindowPeer windows(
        {"plain", "Red", "0", "0", "640", "540", "ff0000", "plain", "Blue", "800", "100", "320", "540", "0000ff"}, false);
    ASSERT_TRUE(windows.ok());
    const auto red = qint64(windows.window("Red")), blue = qint64(windows.window("Blue"));
    ASSERT_TRUE(red && blue);

    pipelinetest::DataPlanePeer dataPlane(pipelinetest::DataPlanePeer::Acks::EveryFrame);
    pipelinetest::LoopbackConnectionClient client(dataPlane.port());
    EDSTimerTimestampProvider clock;
    EDSTimestampProxy proxy(&clock);
    upserver::VideoMixedStream stream("127.0.0.1", &client, &proxy);
    stream.setStreamingDescription({1920, 1080, 0, 0});
    stream.setSharingContent(2, red);
    stream.setSecondSharingContent(2, blue);
    stream.connect("M/1/1/video", dataPlane.encryptionKey, dataPlane.authenticationKey);
    stream.resume();
    // Still windows: the first pictures (and any refinement of them) go, then the stream falls
    // silent; the last frame shows both windows.
    ASSERT_TRUE(spinUntil([&] { return dataPlane.frames.size() >= 1; }, 60000));
    size_t seen = 0;
    spinUntil([&] {
        spinUntil([] { return false; }, 1000);
        const bool quiet = dataPlane.frames.size() == seen;
        seen = dataPlane.frames.size();
        return quiet;
    }, 60000);
    stream.pause();
    testsupport::TempDir dir;
    const std::string file = writeH264(dir.file("m.h264"), [&] {
        std::vector<std::vector<uint8_t>> all;
        for (const auto& f : dataPlane.frames)
            all.push_back(f.data);
        return all;
    }());
    EXPECT_EQ(decodeErrors(file), "");
    const int frames = int(dataPlane.frames.size());
    const std::string rgb = decodeRgb(file, frames);
    ASSERT_EQ(rgb.size(), size_t(frames) * 1920 * 1080 * 3);
    int worst = 0;
    for (int y = 8; y < 1080; y += 37)
        for (int x = 4; x < 1920; x += 11) {
            if (x > 1264 && x < 1296)
                continue; // the seam's chroma blocks
            const Rgb expected = x < 1280 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
            worst = std::max(worst, distance(pixel(rgb, 1920, 1080, frames - 1, x, y), expected));
        }
    EXPECT_LE(worst, 4);
}

// 1920 x 1088 on a 3840 x 2160 screen, then 3840 x 2160 and back while acknowledgements are
// withheld: each size starts with a key frame, the whole stream decodes, and what the nodes of
// the replaced pool held goes cleanly (this case also runs under ASan).
TEST(NodeStreamsPeer, SizeChangesWhileAcknowledgementsAreWithheld)
{
    if (!testsupport::runsInOwnNetworkNamespace("NodeStreamsPeer.SizeChangesWhileAcknowledgementsAreWithheld", kMarker))
        return;
    logToConsoleWhenAsked();
    AnimatedXvfb screen(3840, 2160);
    ASSERT_TRUE(screen.ok());
    pipelinetest::DataPlanePeer dataPlane(pipelinetest::DataPlanePeer::Acks::OnRequest);
    pipelinetest::LoopbackConnectionClient client(dataPlane.port());
    EDSTimerTimestampProvider clock;
    EDSTimestampProxy proxy(&clock);
    VideoStream stream("127.0.0.1", &client, &proxy);
    stream.setSharingContent(1, 1);
    stream.setStreamingDescription({1920, 1088, 0, 8});
    stream.connect("Z/1/1/video", dataPlane.encryptionKey, dataPlane.authenticationKey);
    stream.resume();
    auto output = stream.getOutputNode();
    const auto full = [&] { return output->unacknowledgedCount() == 10; };
    ASSERT_TRUE(spinUntil(full, 60000));
    stream.setStreamingDescription({3840, 2160, 0, 0});
    EXPECT_EQ(stream.getPool()->getChunkSize(), 3840 * 2160 * 4);
    dataPlane.ack(dataPlane.frames.back().header.value2);
    ASSERT_TRUE(spinUntil([&] { return full() && dataPlane.frames.back().header.word3 == 3840; }, 60000));
    stream.setStreamingDescription({1920, 1088, 0, 8});
    dataPlane.ack(dataPlane.frames.back().header.value2);
    ASSERT_TRUE(spinUntil([&] { return full() && dataPlane.frames.back().header.word3 == 1920; }, 60000));
    stream.pause();

    // Runs of one size, each beginning with a key frame: 1920, 3840, 1920.
    std::vector<std::pair<int, uint16_t>> runs; // width, type of the run's first frame
    for (const auto& f : dataPlane.frames)
        if (runs.empty() || runs.back().first != f.header.word3)
            runs.push_back({f.header.word3, f.header.word2});
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::pair<int, uint16_t>{1920, 1}));
    EXPECT_EQ(runs[1], (std::pair<int, uint16_t>{3840, 1}));
    EXPECT_EQ(runs[2], (std::pair<int, uint16_t>{1920, 1}));
    testsupport::TempDir dir;
    EXPECT_EQ(decodeErrors(writeH264(dir.file("z.h264"), [&] {
                  std::vector<std::vector<uint8_t>> all;
                  for (const auto& f : dataPlane.frames)
                      all.push_back(f.data);
                  return all;
              }())),
              "");
}

// The content view: once the keys are there the session connects "<session>/1/1/localview"; on
// startContentView the test Base Unit sends a JPEG and a PNG (640 x 360, as ffmpeg makes them),
// which arrive as the pictures python3-pil decodes (the JPEG within 2 per channel) and reach the
// user interface's image provider; a GIF, a text and a PNG of 9000 x 9000 pixels emit nothing.
TEST(NodeStreamsPeer, ContentViewFromTheTestBaseUnit)
{
    if (!testsupport::runsInOwnNetworkNamespace("NodeStreamsPeer.ContentViewFromTheTestBaseUnit", kMarker))
        return;
    logToConsoleWhenAsked();
    testsupport::TempDir dir;
    const auto ffmpeg = [&](const std::string& name) {
        const auto r = testsupport::runProcess(
            "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=s=640x360", "-frames:v", "1", dir.file(name)}, "",
            60000);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return QByteArray::fromStdString(testsupport::readFile(dir.file(name)));
    };
    const QByteArray jpeg = ffmpeg("cv.jpg"), png = ffmpeg("cv.png"), gif = ffmpeg("cv.gif");
    const char* script = R"(
import sys
from PIL import Image
folder = sys.argv[1]
for name in ("cv.jpg", "cv.png"):
    with open(folder + "/" + name + ".rgb", "wb") as out:
        out.write(Image.open(folder + "/" + name).convert("RGB").tobytes())
Image.new("1", (9000, 9000)).save(folder + "/huge.png")
Image.new("RGB", (32, 18), (10, 200, 30)).save(folder + "/last.png")
)";
    const auto python = testsupport::runProcess("/usr/bin/python3", {"-c", script, dir.path()}, "", 60000);
    ASSERT_EQ(python.exitCode, 0) << python.error;
    const auto read = [&](const std::string& name) { return QByteArray::fromStdString(testsupport::readFile(dir.file(name))); };

    baseunitpeer::PeerOptions options;
    options.contentView = true;
    baseunitpeer::BaseUnitPeer peer(options);
    ASSERT_TRUE(peer.listen());
    baseunitpeer::PeerDataPlane dataPlane(options.encryptionKey, options.authenticationKey, QString());
    ASSERT_TRUE(dataPlane.listen(QHostAddress(QHostAddress::LocalHost), 6545));
    baseunitpeer::PeerContentViewSender& sender = dataPlane.contentView();
    sender.setFrames({jpeg, png, gif, QByteArray("a text frame"), read("huge.png"), read("last.png")});
    sender.sendOnStart(&peer);

    UPServer session(peer.address(), QStringLiteral("4.0.0"), false, std::make_shared<EDSNetworkConnectionClient>(),
                     testCa());
    bool ready = false;
    QObject::connect(&session, &UPServer::sgReadyToShare, [&] { ready = true; });
    upserver::ContentViewControl* control = session.getContentViewControl();
    std::vector<QImage> pictures;
    QObject::connect(control, &upserver::ContentViewControl::contentViewReceived,
                     [&](QImage image) { pictures.push_back(image); });
    auto link = std::make_shared<SessionLink>();
    client::ContentViewControlAdapter adapter(link, control);
    client::ContentViewImageProvider provider;
    adapter.setOnFrameReceived([&provider](QImage image) { provider.setImage(image); });
    session.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready && sender.isConnected(); }, 20000));
    EXPECT_EQ(sender.descriptors(), (std::vector<QString>{session.sessionID() + "/1/1/localview"}));
    EXPECT_TRUE(pictures.empty());

    control->startContentView();
    ASSERT_TRUE(spinUntil([&] { return pictures.size() >= 3 && sender.sentCount() == 6; }, 20000)) << pictures.size();
    ASSERT_EQ(pictures.size(), 3u) << "only the JPEG, the PNG and the last PNG";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QImage picture = pictures[size_t(i)].convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(picture.size(), QSize(640, 360));
        const std::string reference = testsupport::readFile(dir.file(i == 0 ? "cv.jpg.rgb" : "cv.png.rgb"));
        ASSERT_EQ(reference.size(), size_t(640) * 360 * 3);
        int worst = 0;
        for (int y = 0; y < 360; ++y) {
            const uchar* row = picture.constScanLine(y);
            for (int x = 0; x < 640 * 3; ++x)
                worst = std::max(worst, std::abs(int(row[x]) - int(uint8_t(reference[size_t(y) * 640 * 3 + x]))));
        }
        EXPECT_LE(worst, i == 0 ? 2 : 0);
    }
    QSize size;
    ASSERT_TRUE(spinUntil([&] { return provider.requestImage("frame", &size, QSize()).size() == QSize(32, 18); }, 5000));
    EXPECT_EQ(provider.requestImage("frame", &size, QSize()).pixel(1, 1), qRgb(10, 200, 30));
    link->cut();
    session.disconnectFromBaseUnit();
}
