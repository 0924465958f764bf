// A share as the session runs it: the screen grabber thread (its own 10 ms tick, pools and element
// chain, frame-rate control on) on a private Xvfb 1920x1080, padded to 1920x1088, encoded (mode 0)
// and sent encrypted to a data-plane peer on 127.0.0.1 that acknowledges every frame; the peer runs
// in a child process so that its decryption is not counted as ours. Two screens: repainted at
// 30 Hz, then standing still (measured once the picture has converged). ffmpeg grabs and encodes
// the same screens with the same x264 options at 30 frames per second while our share is paused.
// Prints per second of sharing what a user pays: frames/s sent, CPU-seconds per second, CPU per
// frame, latency (capture time stamp -> received by the peer; median, p95) and RSS, beside ffmpeg,
// with the ratios and targets (animated: CPU-s/s <= 1.0 x ffmpeg's; static: <= 0.03 cores;
// latency median <= encode + 33 ms, the encode time being pipeline_bench's).
// Then the small change: on the still screen, a 10x10 square is painted after 5 s of stillness, a
// number of times; printed is the time from the paint to the peer's receipt of the frame (median,
// p95). For both, a timeline of each frame's stages (grab, fill, encode queue, convert, encode,
// output queue, seal+write, to the peer) shows where the time goes, from the pipeline's own time
// stamps (UPFrameTimeline) joined with the peer's receipt; refinement passes are left out of it.
// The machine's load average is printed before and after: the figures are only comparable with
// ffmpeg's from the same run.
// Usage: share_bench [seconds per screen, default 20] [capture method: 3 the Tolvi engine (default), 1 the desktop grab]
//                    [small changes, default 8]
#include "upserver/pipeline/UPFrameTimeline.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPScreenGrabberThread.h"

#include "codecs/EDSTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/EDSNetworkConnectionClient.h"

#include <benchsupport/AckingPeerProcess.h>

#include <unifiedprotocoldataplane/FrameHeader.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/Timeline.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace benchsupport;
using namespace unifiedprotocoldataplane;

constexpr int W = 1920, H = 1080, PAD = 8;

// What the peer notes per frame: the frame number, its capture time stamp and when it arrived.
struct Received {
    uint32_t frameNumber;
    uint32_t captureMs;
    int64_t atNs;
};

Received noteFrame(const FrameHeader& h)
{
    return Received{h.value2, h.value1, nowNs()};
}

// Capture time stamps on the clock the peer reads (CLOCK_MONOTONIC, in milliseconds).
class MonotonicMs : public EDSTimestampProvider {
public:
    uint32_t getTimestamp() override { return uint32_t(nowNs() / 1000000); }
};

} // namespace

namespace {

struct Phase {
    double seconds = 0, frames = 0, cpu = 0;
    Stats latency;
    Rss rss;
    StageTable timeline;
};

// The frames the peer noted inside [t0, t1] with their latency; the timeline of those that carry a
// new picture.
Phase summarize(const std::vector<Received>& received, TimelineRecorder& recorder, int64_t t0, int64_t t1, double cpu,
                Rss rss)
{
    Phase p;
    p.seconds = (t1 - t0) / 1e9;
    p.cpu = cpu;
    p.rss = rss;
    std::vector<double> latency;
    for (const auto& r : received) {
        if (r.atNs < t0 || r.atNs > t1)
            continue;
        ++p.frames;
        UPFrameStages stages;
        const bool known = recorder.find(r.frameNumber, &stages);
        if (known && stages.refinement)
            continue; // a refinement pass: its capture stamp is an older picture's
        latency.push_back(double(uint32_t(r.atNs / 1000000) - r.captureMs));
        if (known)
            p.timeline.add(stages, 0, r.atNs);
    }
    p.latency = stats(latency);
    return p;
}

void runFor(QCoreApplication& app, int ms)
{
    QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    app.exec();
}

void report(const char* screenName, const Phase& ours, const FfmpegRun& theirs, double seconds)
{
    const double fps = ours.frames / ours.seconds, cps = ours.cpu / ours.seconds;
    const double theirFps = theirs.frames / seconds, theirCps = theirs.cpu / seconds;
    std::printf("%s screen\n", screenName);
    std::printf("  share:  %6.1f frames/s, %.3f CPU-s/s, %6.2f ms CPU/frame, latency median %.1f ms p95 %.1f ms, "
                "RSS %ld kB (peak %ld kB)\n",
                fps, cps, ours.frames ? ours.cpu / ours.frames * 1000 : 0.0, ours.latency.median, ours.latency.p95,
                ours.rss.nowKb, ours.rss.peakKb);
    std::printf("  share RSS: %ld kB anonymous (heap: encoder, items, pools; stacks), %ld kB mapped files "
                "(program, Qt, x264 and the other libraries), %ld kB shared memory (the screen buffers)\n",
                ours.rss.anonKb, ours.rss.fileKb, ours.rss.shmemKb);
    std::printf("  ffmpeg: %6.1f frames/s, %.3f CPU-s/s, %6.2f ms CPU/frame, RSS peak %ld kB\n", theirFps, theirCps,
                theirs.frames ? theirs.cpu / theirs.frames * 1000 : 0.0, theirs.maxRssKb);
    std::printf("  ratio CPU-s/s %.2f x ffmpeg, CPU/frame %.2f x ffmpeg\n", theirCps > 0 ? cps / theirCps : 0.0,
                theirs.frames && ours.frames ? (ours.cpu / ours.frames) / (theirs.cpu / theirs.frames) : 0.0);
    if (ours.latency.median > 0)
        ours.timeline.print(screenName);
}

// Paints small squares on the still screen through a connection of its own.
class Painter {
public:
    explicit Painter(const std::string& display) : m_display(XOpenDisplay(display.c_str()))
    {
        if (m_display)
            m_gc = XCreateGC(m_display, DefaultRootWindow(m_display), 0, nullptr);
    }
    ~Painter()
    {
        if (m_display) {
            XFreeGC(m_display, m_gc);
            XCloseDisplay(m_display);
        }
    }
    // Paints a 10x10 square and returns the time it was on the screen (after the server's answer).
    int64_t paint(int index)
    {
        if (!m_display)
            return 0;
        XSetForeground(m_display, m_gc, (0x3C71A5u * uint32_t(index + 1)) & 0xFFFFFFu);
        XFillRectangle(m_display, DefaultRootWindow(m_display), m_gc, 200 + 97 * index % 1500, 150 + 61 * index % 800, 10,
                       10);
        XSync(m_display, False);
        return nowNs();
    }

private:
    Display* m_display;
    GC m_gc{};
};

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int method = argc > 2 && std::atoi(argv[2]) == 1 ? 1 : 3;
    const int smallChanges = argc > 3 ? std::max(0, std::atoi(argv[3])) : 8;
    std::printf("machine at start: %s\n", machineLoad().c_str());
    AnimatedScreen screen(30);
    if (!screen.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    AckingPeerProcess<Received> peer;
    if (!peer.start(benchKey(32, 1), benchKey(16, 2), &noteFrame, argc, argv)) {
        std::fprintf(stderr, "the data-plane peer did not start\n");
        return 1;
    }

    screen.exportDisplay();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    TimelineRecorder recorder;
    PeerConnectionClient client(peer.port());
    MonotonicMs clock;
    EDSTimestampProxy proxy(&clock);
    UPScreenGrabberParameters parameters;
    parameters.screenId = 1;
    parameters.captureRect = QRect(0, 0, W, H);
    parameters.actualStreamDescription = UPStreamDescription(W, H + PAD, 0, PAD);
    parameters.captureEngineType = method;
    parameters.framesPerSecond = 30.0f;
    parameters.encryptionKey = QString::fromStdString(benchKey(32, 1));
    parameters.authenticationKey = QString::fromStdString(benchKey(16, 2));
    auto grabber = std::make_unique<UPScreenGrabberThread>(&proxy, false);
    grabber->setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
    grabber->setDescriptor(QStringLiteral("bench/1/1/video"));
    grabber->start();
    grabber->setScreenGrabberParameters(parameters);
    grabber->resume();

    // Animated: warm-up (connection, first key frame), then the measured window.
    runFor(app, 2000);
    double cpu0 = selfCpu();
    const int64_t a0 = nowNs();
    runFor(app, seconds * 1000);
    const double animatedCpu = selfCpu() - cpu0;
    const int64_t a1 = nowNs();
    const Rss animatedRss = selfRss();
    grabber->pause();
    runFor(app, 500);
    const FfmpegRun theirAnimated =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "h264", "-y", "/dev/null"});

    // Static: the screen stands still; the share converges, then the measured window.
    screen.stopAnimator();
    grabber->resume();
    runFor(app, 5000);
    cpu0 = selfCpu();
    const int64_t s0 = nowNs();
    runFor(app, seconds * 1000);
    const double staticCpu = selfCpu() - cpu0;
    const int64_t s1 = nowNs();
    const Rss staticRss = selfRss();

    // Small changes on the still screen, each after 5 s of stillness.
    Painter painter(screen.display());
    std::vector<int64_t> painted;
    for (int i = 0; i < smallChanges; ++i) {
        runFor(app, 5000);
        painted.push_back(painter.paint(i));
    }
    runFor(app, 1000);
    grabber->pause();
    runFor(app, 500);
    grabber.reset();
    const FfmpegRun theirStatic =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "h264", "-y", "/dev/null"});

    const std::vector<Received> received = peer.stop();
    const Phase animated = summarize(received, recorder, a0, a1, animatedCpu, animatedRss);
    const Phase still = summarize(received, recorder, s0, s1, staticCpu, staticRss);
    std::printf("share (screen grabber thread, capture method %d, limit 30 fps), %d s per screen\n", method, seconds);
    report("animated 30 Hz", animated, theirAnimated, seconds);
    report("static", still, theirStatic, seconds);

    // The first frame the peer received after each paint carries it (the screen is otherwise still).
    std::vector<double> small;
    StageTable smallTimeline;
    for (const int64_t at : painted) {
        for (const auto& r : received) {
            if (r.atNs <= at)
                continue;
            small.push_back((r.atNs - at) / 1e6);
            UPFrameStages stages;
            if (recorder.find(r.frameNumber, &stages))
                smallTimeline.add(stages, at, r.atNs);
            break;
        }
    }
    const Stats smallStats = stats(small);
    std::printf("small change (10x10 after 5 s still), %zu of %zu seen: paint -> peer median %.1f ms p95 %.1f ms\n",
                small.size(), painted.size(), smallStats.median, smallStats.p95);
    if (!small.empty())
        smallTimeline.print("small change");

    const double animatedRatio =
        theirAnimated.cpu > 0 ? (animated.cpu / animated.seconds) / (theirAnimated.cpu / seconds) : 0;
    const double staticCores = still.cpu / still.seconds;
    std::printf("target animated CPU-s/s <= 1.00 x ffmpeg: %.2f%s\n", animatedRatio,
                animatedRatio <= 1.0 ? "" : "  ABOVE TARGET");
    std::printf("target static <= 0.030 cores: %.3f%s\n", staticCores, staticCores <= 0.03 ? "" : "  ABOVE TARGET");
    std::printf("target latency median <= 30 ms, p95 <= 45 ms: %.1f / %.1f%s\n", animated.latency.median,
                animated.latency.p95,
                animated.latency.median <= 30 && animated.latency.p95 <= 45 ? "" : "  ABOVE TARGET");
    std::printf("target small change median <= 50 ms: %.1f%s\n", smallStats.median,
                !small.empty() && smallStats.median <= 50 ? "" : "  ABOVE TARGET");
    std::printf("target RSS (animated) <= ffmpeg's peak: %ld kB vs %ld kB%s\n", animated.rss.nowKb,
                theirAnimated.maxRssKb, animated.rss.nowKb <= theirAnimated.maxRssKb ? "" : "  ABOVE TARGET");
    std::printf("machine at end: %s\n", machineLoad().c_str());
    return 0;
}
