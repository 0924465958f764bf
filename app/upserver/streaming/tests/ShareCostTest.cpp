// What a share costs: a whole share through the session on a private X server against the test
// Base Unit, frames counted where the Base Unit receives them. The frame rate never exceeds the
// lower of the session's setting and the Base Unit's "maximumFPS", refinement frames included; a
// static screen sends nothing once its picture has converged and then costs next to no processor
// time; a change after a long idle period arrives at once and decodes to the new picture.
#include "BaseUnitPeer.h"
#include "PeerDataPlane.h"

#include "DataPortClient.h"
#include "ScreenAnimatorProcess.h"
#include "StreamTestLog.h"

#include "upserver/UPServer.h"
#include "upserver/pipeline/UPFrameTimeline.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/tests/SessionTestSupport.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <X11/Xlib.h>
#undef Success
#undef None
#undef Status
#undef Bool

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sessiontest::spinUntil;
using sessiontest::testCa;

constexpr int kWidth = 1280, kHeight = 800;

// User and system seconds of this process so far.
double processCpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// One share of the desktop on a private 1280x800 screen (navy), to a Base Unit with the given
// "maximumFPS", at the given session frame rate and capture method.
class CostShare {
public:
    CostShare(float sessionFps, unsigned baseUnitFps, int captureMethod = 1)
        : m_xvfb(std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24")
    {
        logToConsoleWhenAsked();
        m_xvfb.exportDisplay();
        m_keep = XOpenDisplay(m_xvfb.display().c_str()); // Xvfb resets when its last client leaves
        testsupport::runProcess("xsetroot", {"-solid", "navy"}, "", 5000);
        m_options.maximumFps = baseUnitFps;
        m_options.encryptionKey = QByteArray(32, '\x5a').toBase64().toStdString();
        m_options.authenticationKey = QByteArray(16, '\x33').toBase64().toStdString();
        m_peer = std::make_unique<baseunitpeer::BaseUnitPeer>(m_options);
        m_dataPlane = std::make_unique<baseunitpeer::PeerDataPlane>(m_options.encryptionKey, m_options.authenticationKey,
                                                                    QString::fromStdString(file()));
        m_sessionFps = sessionFps;
        m_captureMethod = captureMethod;
    }
    ~CostShare()
    {
        if (m_server)
            m_server->disconnectFromBaseUnit();
        m_server.reset();
        if (m_keep)
            XCloseDisplay(m_keep);
    }

    // Connects, shares and waits for the first frame.
    bool start()
    {
        if (!m_xvfb.isRunning() || !m_peer->listen() || !m_dataPlane->listen(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        m_server = std::make_unique<UPServer>(m_peer->address(), QStringLiteral("4.0.0"), false,
                                              std::make_shared<DataPortClient>(m_dataPlane->port()), testCa());
        m_server->media()->setMaximumFrameRate(m_sessionFps);
        m_server->media()->setCapturingEngineType(m_captureMethod);
        bool ready = false;
        QObject::connect(m_server.get(), &UPServer::sgReadyToShare, [&] { ready = true; });
        m_server->connectToBaseUnit();
        if (!spinUntil([&] { return ready; }, 20000))
            return false;
        m_server->media()->setContentSource(QStringLiteral(R"({"sourceType":"Desktop"})"));
        m_server->media()->addToDisplay(false);
        return spinUntil([&] { return frames() >= 1; }, 20000);
    }

    int frames() const { return m_dataPlane->frameCount(); }
    void removeFromDisplay() { m_server->media()->removeFromDisplay(); }
    bool addToDisplay()
    {
        bool shown = false;
        const auto connection = QObject::connect(m_server.get(), &UPServer::sgIsOnDisplay,
                                                 [&](upserver::StreamType t) { shown = shown || t == upserver::Content; });
        m_server->media()->addToDisplay(false);
        const bool ok = spinUntil([&] { return shown; }, 15000);
        QObject::disconnect(connection);
        return ok;
    }
    const std::vector<baseunitpeer::PeerDataPlane::FrameRecord>& records() const { return m_dataPlane->records(); }
    float effectiveFps() const { return m_server->media()->effectiveFrameRate(); }
    std::string display() const { return m_xvfb.display(); }
    Display* x() const { return m_keep; }
    std::string file() const { return m_dir.file("out.h264"); }

    // Waits until no frame arrived for `quietMs`; false when frames still flow after `timeoutMs`.
    bool waitUntilQuiet(int quietMs, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        int seen = frames();
        QElapsedTimer quiet;
        quiet.start();
        return spinUntil(
            [&] {
                if (frames() != seen) {
                    seen = frames();
                    quiet.restart();
                }
                return quiet.elapsed() >= quietMs;
            },
            timeoutMs);
    }

    // Frames per second arriving over `ms`.
    double measureRate(int ms)
    {
        const int before = frames();
        QElapsedTimer clock;
        clock.start();
        spinUntil([] { return false; }, ms);
        return (frames() - before) * 1000.0 / double(clock.elapsed());
    }

private:
    testsupport::Xvfb m_xvfb;
    Display* m_keep = nullptr;
    testsupport::TempDir m_dir;
    baseunitpeer::PeerOptions m_options;
    std::unique_ptr<baseunitpeer::BaseUnitPeer> m_peer;
    std::unique_ptr<baseunitpeer::PeerDataPlane> m_dataPlane;
    std::unique_ptr<UPServer> m_server;
    float m_sessionFps = 30.0f;
    int m_captureMethod = 1;
};

struct RateCase {
    int captureMethod; // 1 the desktop grab, 3 the client's default
    float sessionFps;
    unsigned baseUnitFps; // 0: the Base Unit names no limit
    int limit;
};

class ShareFrameRate : public ::testing::TestWithParam<RateCase> {};

} // namespace

// Static, 30 Hz and 120 Hz screens at each limit (the lower of the session's setting and the Base
// Unit's), per capture method: never more than the limit, and a static screen falls silent once its
// picture has converged. The rate is counted where the frames arrive: on a busy machine frames sent
// before the window can arrive inside it, bunched, so the bound is the limit plus a quarter (and one
// for a window that catches both ends). The limits and screen rates differ by twice or more, so a
// wrong limit still fails; the exact rates are bench/share's.
TEST_P(ShareFrameRate, NeverAboveTheLimitAndSilentWhenStatic)
{
    const RateCase c = GetParam();
    CostShare share(c.sessionFps, c.baseUnitFps, c.captureMethod);
    ASSERT_TRUE(share.start()) << "no share";
    EXPECT_EQ(share.effectiveFps(), float(c.limit));

    ASSERT_TRUE(share.waitUntilQuiet(1000, 15000)) << "a static screen keeps sending";
    EXPECT_EQ(share.measureRate(2000), 0.0) << "frames from a static screen after convergence";

    for (int hz : {30, 120}) {
        streamingtest::ScreenAnimatorProcess animator(share.display(), hz, kWidth, kHeight);
        ASSERT_TRUE(animator.waitUntilPainted()) << "the " << hz << " Hz animation does not paint";
        spinUntil([] { return false; }, 500);
        const int before = share.frames();
        const double rate = share.measureRate(3000);
        std::printf("method %d, limit %d, %d Hz screen: %.1f frames/s\n", c.captureMethod, c.limit, hz, rate);
        EXPECT_LE(rate, c.limit * 1.25 + 1.0) << "method " << c.captureMethod << ", " << hz << " Hz screen at limit " << c.limit;
        // On a busy machine three seconds can pass without a frame: the screen is sent at all.
        EXPECT_TRUE(spinUntil([&] { return share.frames() > before; }, 30000)) << hz << " Hz screen sent nothing";
    }
    ASSERT_TRUE(share.waitUntilQuiet(1000, 15000)) << "the screen stands still again but frames still flow";
}

INSTANTIATE_TEST_SUITE_P(Limits, ShareFrameRate,
                         ::testing::Values(RateCase{1, 60.0f, 15, 15}, RateCase{1, 30.0f, 60, 30},
                                           RateCase{1, 60.0f, 0, 60}, RateCase{3, 60.0f, 15, 15},
                                           RateCase{3, 30.0f, 60, 30}, RateCase{3, 60.0f, 0, 60}));

class ShareCost : public ::testing::TestWithParam<int> {};

// One change on a converged static screen: a bounded run of refinement frames ending below 200
// bytes; then silence (its processor time is printed: the figure and its target are share_bench's,
// here only a sanity bound); then a window moved after the long idle arrives with the next frame,
// which decodes to the new picture; shared again after a pause, the static screen starts with a key
// frame.
TEST_P(ShareCost, ConvergesIdlesCheaplyAndShowsAChangeAtOnce)
{
    CostShare share(30.0f, 30, GetParam());
    ASSERT_TRUE(share.start()) << "no share";
    ASSERT_TRUE(share.waitUntilQuiet(1000, 15000));

    // A detailed picture (noise) in a window: a large first frame, refined until it is small.
    Display* x = share.x();
    const int screen = DefaultScreen(x);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = 1;
    attributes.background_pixel = 0xFF0000; // red
    const Window window = XCreateWindow(x, RootWindow(x, screen), 40, 40, 160, 160, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(x, window);
    // Drawn off screen first and shown in one request: on a busy X server the capture would otherwise
    // see the noise grow over several frames, and a last small step starts no refinement.
    const Pixmap noise = XCreatePixmap(x, RootWindow(x, screen), 500, 400, unsigned(DefaultDepth(x, screen)));
    GC gc = XCreateGC(x, noise, 0, nullptr);
    unsigned seed = 7;
    for (int y = 0; y < 400; ++y)
        for (int xx = 0; xx < 500; xx += 2) {
            seed = seed * 1103515245u + 12345u;
            XSetForeground(x, gc, seed & 0xFFFFFFu);
            XFillRectangle(x, noise, gc, xx, y, 2, 1);
        }
    XSync(x, 0);
    XCopyArea(x, noise, RootWindow(x, screen), gc, 0, 0, 500, 400, 700, 300);
    XSync(x, 0);
    XFreePixmap(x, noise);
    const size_t before = share.records().size();
    ASSERT_TRUE(share.waitUntilQuiet(1500, 20000)) << "the refinement does not end";
    const auto& records = share.records();
    ASSERT_GT(records.size(), before) << "the change was not sent";
    bool large = false;
    for (size_t i = before; i < records.size(); ++i)
        large = large || records[i].bytes > 30000;
    EXPECT_TRUE(large) << "the change never made a frame large enough to refine";
    std::printf("the change took %zu frames, the last %u bytes\n", records.size() - before, records.back().bytes);
    EXPECT_LE(records.size() - before, 90u) << "refinement frames are not bounded";
    EXPECT_LT(records.back().bytes, 200u) << "the last refinement frame is not below 200 bytes";

    // Idle: nothing sent over 10 s. The test thread waits in its event loop rather than polling, so
    // the processor time is the share's. Expected well under 10 % of a core; a busy machine adds to
    // it (a test asserts no processor share beyond a sanity bound).
    const int idleFrames = share.frames();
    const double cpu0 = processCpuSeconds();
    QElapsedTimer idle;
    idle.start();
    {
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const double load = (processCpuSeconds() - cpu0) / (idle.elapsed() / 1000.0);
    EXPECT_EQ(share.frames(), idleFrames);
    std::printf("idle share: %.1f %% of a core\n", load * 100);
    EXPECT_LT(load, 0.5) << "a converged static share uses " << load * 100 << " % of a core";

    // A window moved after the idle period: the next frame arrives at once and shows it.
    const size_t index = share.records().size();
    QElapsedTimer moved;
    moved.start();
    const auto move = testsupport::runProcess("xdotool", {"windowmove", std::to_string(window), "1000", "80"}, "", 5000);
    ASSERT_EQ(move.exitCode, 0) << move.error;
    const qint64 movedAt = moved.msecsSinceReference();
    ASSERT_TRUE(spinUntil([&] { return share.records().size() > index; }, 30000)) << "the move was not sent";
    const qint64 latency = share.records()[index].arrivedMs - movedAt;
    std::printf("a change after %lld ms idle arrived %lld ms after the move\n", (long long)idle.elapsed(),
                (long long)latency);
    // One frame interval plus the encode (about 0.1 s); the bound only says it came at once rather
    // than never, as a busy machine can add a second and more.
    EXPECT_LT(latency, 5000) << "the change after the idle period came late";
    share.waitUntilQuiet(1000, 20000);

    // Decode up to that frame and compare pixels: red at the new place, navy at the old one.
    testsupport::TempDir dir;
    const std::string raw = dir.file("frame.rgb");
    const auto decode = testsupport::runProcess(
        "ffmpeg", {"-v", "error", "-i", share.file(), "-vf", "select=eq(n\\," + std::to_string(index) + ")",
                   "-vframes", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-y", raw},
        "", 60000);
    ASSERT_EQ(decode.exitCode, 0) << decode.error;
    std::ifstream in(raw, std::ios::binary);
    const std::string pixels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(pixels.size(), size_t(kWidth * kHeight * 3));
    const auto at = [&](int px, int py, int channel) {
        return int(uint8_t(pixels[size_t((py * kWidth + px) * 3 + channel)]));
    };
    EXPECT_GT(at(1080, 160, 0), 180) << "the moved window is not at its new place";
    EXPECT_LT(at(1080, 160, 2), 80);
    EXPECT_LT(at(120, 120, 0), 80) << "the window is still shown at its old place";
    EXPECT_GT(at(120, 120, 2), 90);

    // Shared again after a pause on the still static screen: the stream goes on with a key frame
    // at once (the Base Unit has nothing to decode otherwise), then falls silent again.
    share.removeFromDisplay();
    spinUntil([] { return false; }, 500);
    const size_t beforeShare = share.records().size();
    ASSERT_TRUE(share.addToDisplay()) << "not on display again";
    ASSERT_TRUE(spinUntil([&] { return share.records().size() > beforeShare; }, 10000))
        << "no frame from a static screen shared again";
    EXPECT_EQ(share.records()[beforeShare].type, 1) << "the first frame of the new share is not a key frame";
    EXPECT_TRUE(share.waitUntilQuiet(1000, 15000)) << "frames flow on a static screen shared again";
    XFreeGC(x, gc);
    XDestroyWindow(x, window);
    XSync(x, 0);
}

// Capture methods 1 (the desktop grab) and 3 (the Tolvi engine, the client's default).
INSTANTIATE_TEST_SUITE_P(Methods, ShareCost, ::testing::Values(1, 3));

namespace {

struct AfterQuietCase {
    int captureMethod;
    int hz; // the screen's rate: the capture rate (30) or half of it
};

class ShareAfterQuiet : public ::testing::TestWithParam<AfterQuietCase> {};

} // namespace

// When the capture began the look that found each frame written to the data connection (steady
// clock, nanoseconds), from the pipeline's frame timeline.
class GrabTimes {
public:
    GrabTimes()
    {
        UPFrameTimeline::setSink([this](uint32_t, const UPFrameStages& stages) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_written.emplace_back(stages.written, stages.grabStart);
        });
    }
    ~GrabTimes() { UPFrameTimeline::setSink(nullptr); }
    // The look of the first frame written after `ns`; 0 when none has been written yet.
    int64_t firstGrabAfter(int64_t ns)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [written, grabStart] : m_written)
            if (written >= ns)
                return grabStart;
        return 0;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int64_t, int64_t>> m_written;
};

// A screen that starts moving after it has stood still, at exactly the capture rate or at half of
// it: the capture takes its first picture within a second (a capture in step with the screen must
// not take every look for "no change", nor stall after the quiet), that frame reaches the room,
// and frames go on arriving while it moves. Three still-then-moving rounds, as the phase between
// screen and capture differs each time. The second is the capture's own; the frame's way to the
// room (the encoding above all) gets the time a busy machine needs.
TEST_P(ShareAfterQuiet, AnimationAtTheCaptureRateOrHalfOfItIsTakenWithinASecond)
{
    const AfterQuietCase c = GetParam();
    GrabTimes grabs; // before the share: the sink is set while no pipeline runs
    {
        CostShare share(30.0f, 0, c.captureMethod);
        ASSERT_TRUE(share.start()) << "no share";
        ASSERT_EQ(share.effectiveFps(), 30.0f);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round + 1));
            ASSERT_TRUE(share.waitUntilQuiet(1000, 20000)) << "a still screen keeps sending";
            const size_t before = share.records().size();
            streamingtest::ScreenAnimatorProcess animator(share.display(), c.hz, kWidth, kHeight);
            ASSERT_TRUE(animator.waitUntilPainted()) << "the animation does not paint";
            const int64_t paintedNs = UPFrameStages::now();
            ASSERT_TRUE(spinUntil([&] { return share.records().size() > before; }, 10000))
                << "method " << c.captureMethod << ", " << c.hz << " Hz screen after a still one: nothing for 10 s";
            int64_t grabbed = 0; // reported just after the write, so possibly after the arrival
            ASSERT_TRUE(spinUntil([&] { return (grabbed = grabs.firstGrabAfter(paintedNs)) != 0; }, 10000));
            const int64_t tookMs = std::max<int64_t>(0, grabbed - paintedNs) / 1000000;
            EXPECT_LT(tookMs, 1000) << "method " << c.captureMethod << ", " << c.hz
                                    << " Hz screen after a still one: the capture took it after " << tookMs << " ms";
            for (int window = 0; window < 3; ++window) {
                const size_t seen = share.records().size();
                QElapsedTimer waited;
                waited.start();
                EXPECT_TRUE(spinUntil([&] { return share.records().size() > seen; }, 3000))
                    << "method " << c.captureMethod << ", " << c.hz << " Hz screen: no frame for "
                    << waited.elapsed() << " ms while it moves";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, ShareAfterQuiet,
                         ::testing::Values(AfterQuietCase{1, 30}, AfterQuietCase{1, 15}, AfterQuietCase{2, 30},
                                           AfterQuietCase{2, 15}, AfterQuietCase{3, 30}, AfterQuietCase{3, 15}));
