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
// The same share then runs on a Wayland desktop (tests/support/wayland/rig.sh: sway, XWayland,
// PipeWire and the portals, 1920x1080), where the client reads the screen through the ScreenCast
// portal's PipeWire stream; an X window of the screen's size on XWayland carries the same animation.
// The Wayland rows are printed beside the X11 ones with their ratios and targets (CPU-s/s and latency
// <= 1.2 x X11's, static < 0.03 cores), with the cast's stream counts (produced by the portal's own
// numbering, dequeued, taken by the engine) beside what was sent, a 60 Hz row, and the screen-casting
// pipeline of GStreamer (pipewiresrc ! videoconvert ! I420 ! x264enc ultrafast/zerolatency) on a
// portal session of its own as the reference; latency is compared again in two more pairs of
// alternating X11 and Wayland phases. For both, the desktop's own CPU while sharing (the X server;
// the compositor, XWayland, PipeWire and the portals) is printed beside what it spends on the same
// animation unshared: the part of a share the client does not pay itself.
// On X11, two window rows follow: openbox on the same Xvfb, a 1280x720 window moving its pattern at
// 30 Hz and then a still one, each shared as a window source through the same screen grabber thread
// into the 1920x1080 stream (target: a still window costs no more than the still screen, <= 0.03
// cores). Then the floor: the share's own encoder (H264VideoEncoder, mode 0: the share's x264 options,
// its conversion to I420 with the padding, the share's bitrate) alone on the same animated screen's
// pictures, grabbed at 30 Hz through the screen layer; its CPU per frame is counted around the
// encoder's calls only, and the share's CPU per frame is printed against it (target <= 1.15 x) and
// the floor against ffmpeg's.
// The machine's load average is printed before and after: the figures are only comparable with
// ffmpeg's and the other desktop's from the same run.
// Usage: share_bench [seconds per screen, default 20] [capture method: 3 the Tolvi engine (default), 1 the desktop grab]
//                    [small changes, default 8] [desktops: both (default), x11, wayland or gnome]
//                    [nowindows]
// Before any X11 header (its macros).
#include "GstReference.h"

#include "content_source/grabkit/CGrabKitCore.h"
#include "upserver/pipeline/UPFrameTimeline.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPScreenGrabberThread.h"

#include "codecs/EDSTimestampProvider.h"
#include "codecs/H264VideoEncoder.h"
#include "content_source/Config.h"
#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "startup/LargeBlocks.h"

#include <benchsupport/AckingPeerProcess.h>
#include <benchsupport/ShareSurroundings.h>

#include <unifiedprotocoldataplane/FrameHeader.h>

#include <screen/screen.h>
#include <screencast/ScreenCast.h>

#include "testsupport/Openbox.h"
#include "testsupport/SplitDesktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include "DialogAnswer.h"
#include "RigScreen.h"

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/Timeline.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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
    if (theirs.cpu > 0) { // ffmpeg ran (it cannot grab a Wayland desktop)
        std::printf("  ffmpeg: %6.1f frames/s, %.3f CPU-s/s, %6.2f ms CPU/frame, RSS peak %ld kB\n", theirFps,
                    theirCps, theirs.frames ? theirs.cpu / theirs.frames * 1000 : 0.0, theirs.maxRssKb);
        std::printf("  ratio CPU-s/s %.2f x ffmpeg, CPU/frame %.2f x ffmpeg\n", cps / theirCps,
                    theirs.frames && ours.frames ? (ours.cpu / ours.frames) / (theirs.cpu / theirs.frames) : 0.0);
    }
    if (ours.latency.median > 0)
        ours.timeline.print(screenName);
}

// Paints small squares on the still screen through a connection of its own.
class Painter {
public:
    Painter(const std::string& display, unsigned long target) : m_display(XOpenDisplay(display.c_str()))
    {
        if (!m_display)
            return;
        m_target = target ? Window(target) : DefaultRootWindow(m_display);
        m_gc = XCreateGC(m_display, m_target, 0, nullptr);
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
        XFillRectangle(m_display, m_target, m_gc, 200 + 97 * index % 1500, 150 + 61 * index % 800, 10, 10);
        XSync(m_display, False);
        return nowNs();
    }

private:
    Display* m_display;
    Window m_target = 0;
    GC m_gc{};
};

// One desktop's run: the share's phases, the desktop's CPU beside them, and ffmpeg's where it can
// grab (X11).
// A cast's stream counts, and the pictures of it the engine found unchanged (the desktop's repeats).
struct CastCounts : platform::screencast::StreamCounts {
    uint64_t unchanged = 0;
};

struct ShareRun {
    Phase animated, still;
    std::vector<double> small;
    size_t painted = 0;
    StageTable smallTimeline;
    double desktopUnshared = 0, desktopAnimated = 0, desktopStatic = 0; // CPU-s/s
    bool withFfmpeg = false;
    FfmpegRun ffmpegAnimated, ffmpegStatic;
    CastCounts stream; // Wayland: the cast's stream over the animated window
};

using StreamCounter = std::function<CastCounts()>;

CastCounts countsBetween(const CastCounts& a,
                                                 const CastCounts& b)
{
    CastCounts between;
    between.produced = b.produced - a.produced;
    between.dequeued = b.dequeued - a.dequeued;
    between.pictures = b.pictures - a.pictures;
    between.taken = b.taken - a.taken;
    between.passedOver = b.passedOver - a.passedOver;
    between.unchanged = b.unchanged - a.unchanged;
    return between;
}

// The buffers gnome-shell made for a cast but could not hand over for want of a free one, so far:
// mutter numbers none of its cast's buffers (the stream's "produced" is then what it dequeued) and
// says each such loss in its log when its screen-cast messages are on (MUTTER_DEBUG=screen-cast,
// which the bench sets for the GNOME rig). 0 elsewhere.
long mutterLost()
{
    const char* work = std::getenv("RIG_WORK");
    if (!work || !std::getenv("SHARE_BENCH_DIALOG"))
        return 0;
    std::ifstream log(std::string(work) + "/gnome-shell.log");
    long lost = 0;
    for (std::string line; std::getline(log, line);)
        lost += line.find("Couldn't dequeue a buffer from pipewire stream") != std::string::npos;
    return lost;
}

// The counts of the desktop's cast running now (zeros without one); on GNOME what it produced is
// what the stream dequeued and what mutter lost.
CastCounts castCounts()
{
    const auto cast = platform::screencast::ScreenCast::running();
    if (!cast || !cast->stream())
        return {};
    CastCounts counts;
    static_cast<platform::screencast::StreamCounts&>(counts) = cast->stream()->counts();
    counts.unchanged = grabkit::CGrabKitCore::pictureCounts().unchanged;
    if (const long lost = mutterLost())
        counts.produced = std::max<uint64_t>(counts.produced, counts.dequeued + uint64_t(lost));
    return counts;
}

RigScreen* rigOf(RigScreen& screen) { return &screen; }
template <class Screen>
RigScreen* rigOf(Screen&)
{
    return nullptr;
}

// The warm-up of a share; on a desktop's cast (the stream counted) it lasts until the stream has
// handed pictures for 3 s, at most 90 s more: GNOME's session waits for its dialog, which the rig's
// person answers meanwhile (started only then: one ended while it looks upsets the next).
void warmUp(QCoreApplication& app, int ms, const StreamCounter& streamCounts, RigScreen* rig)
{
    if (!streamCounts) {
        runFor(app, ms);
        return;
    }
    runFor(app, ms);
    if (streamCounts().dequeued == 0) { // no session yet: a dialog waits (a restored one shows none)
        DialogAnswer answer([rig](bool uncovered) {
            if (rig)
                rig->uncover(uncovered);
        });
        for (int waited = 0; streamCounts().dequeued == 0 && waited < 90000; waited += 250)
            runFor(app, 250);
    }
    runFor(app, 3000);
}

using Rows = std::map<std::string, double>;

// The figures the comparison of the desktops reads (also what the Wayland run hands its parent).
Rows rowsOf(const ShareRun& run)
{
    const Stats small = stats(run.small);
    return {{"fps", run.animated.frames / run.animated.seconds},
            {"cpu", run.animated.cpu / run.animated.seconds},
            {"cpu_per_frame_ms", run.animated.frames ? run.animated.cpu / run.animated.frames * 1000 : 0.0},
            {"latency_median", run.animated.latency.median},
            {"latency_p95", run.animated.latency.p95},
            {"small_median", small.median},
            {"small_p95", small.p95},
            {"small_seen", double(run.small.size())},
            {"static_fps", run.still.frames / run.still.seconds},
            {"static_cpu", run.still.cpu / run.still.seconds},
            {"rss_kb", double(run.animated.rss.nowKb)},
            {"desktop_unshared", run.desktopUnshared},
            {"desktop_animated", run.desktopAnimated},
            {"desktop_static", run.desktopStatic}};
}

// The share's settings of the bench: the whole 1920x1080 screen into a stream padded to 1088 rows.
UPScreenGrabberParameters shareParameters(int method)
{
    UPScreenGrabberParameters parameters;
    parameters.screenId = 1;
    parameters.captureRect = QRect(0, 0, W, H);
    parameters.actualStreamDescription = UPStreamDescription(W, H + PAD, 0, PAD);
    parameters.captureEngineType = method;
    parameters.framesPerSecond = 30.0f;
    parameters.encryptionKey = QString::fromStdString(benchKey(32, 1));
    parameters.authenticationKey = QString::fromStdString(benchKey(16, 2));
    return parameters;
}

// The share's grabber thread, streaming to the peer through `client`, started with `parameters`
// and still paused.
std::unique_ptr<UPScreenGrabberThread> startGrabber(EDSTimestampProxy& proxy, PeerConnectionClient& client,
                                                    const UPScreenGrabberParameters& parameters)
{
    auto grabber = std::make_unique<UPScreenGrabberThread>(&proxy, false);
    grabber->setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
    grabber->setDescriptor(QStringLiteral("bench/1/1/video"));
    grabber->start();
    grabber->setScreenGrabberParameters(parameters);
    return grabber;
}

// The share through the screen grabber thread on `screen` (whose animator runs): animated, then
// still, then the small changes. The desktop's CPU is read around each measured window.
template <class Screen>
ShareRun runShare(QGuiApplication& app, Screen& screen, AckingPeerProcess<Received>& peer, int seconds, int method,
                  int smallChanges, bool withFfmpeg, int warmUpMs, const StreamCounter& streamCounts = {})
{
    ShareRun run;
    run.withFfmpeg = withFfmpeg;
    TimelineRecorder recorder;
    PeerConnectionClient client(peer.port());
    MonotonicMs clock;
    EDSTimestampProxy proxy(&clock);
    const UPScreenGrabberParameters parameters = shareParameters(method);

    // The desktop drawing the animation with nobody sharing it.
    runFor(app, 1000);
    double desktop0 = screen.desktopCpu();
    int64_t t0 = nowNs();
    runFor(app, std::min(seconds, 10) * 1000);
    run.desktopUnshared = (screen.desktopCpu() - desktop0) / ((nowNs() - t0) / 1e9);

    auto grabber = startGrabber(proxy, client, parameters);
    grabber->resume();

    // Animated: warm-up (connection, first key frame; on Wayland the portal's session), then the
    // measured window.
    warmUp(app, warmUpMs, streamCounts, rigOf(screen));
    double cpu0 = selfCpu();
    desktop0 = screen.desktopCpu();
    const auto counts0 = streamCounts ? streamCounts() : CastCounts{};
    const int64_t a0 = nowNs();
    runFor(app, seconds * 1000);
    const double animatedCpu = selfCpu() - cpu0;
    const int64_t a1 = nowNs();
    if (streamCounts)
        run.stream = countsBetween(counts0, streamCounts());
    run.desktopAnimated = (screen.desktopCpu() - desktop0) / ((a1 - a0) / 1e9);
    const Rss animatedRss = selfRss();
    grabber->pause();
    runFor(app, 500);
    if (withFfmpeg)
        run.ffmpegAnimated = runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(),
                                              {"-f", "h264", "-y", "/dev/null"});

    // Static: the screen stands still; the share converges, then the measured window.
    screen.stopAnimator();
    grabber->resume();
    runFor(app, 5000);
    cpu0 = selfCpu();
    desktop0 = screen.desktopCpu();
    const int64_t s0 = nowNs();
    runFor(app, seconds * 1000);
    const double staticCpu = selfCpu() - cpu0;
    const int64_t s1 = nowNs();
    run.desktopStatic = (screen.desktopCpu() - desktop0) / ((s1 - s0) / 1e9);
    const Rss staticRss = selfRss();

    // Small changes on the still screen, each after 5 s of stillness.
    Painter painter(screen.display(), screen.drawable());
    std::vector<int64_t> painted;
    for (int i = 0; i < smallChanges; ++i) {
        runFor(app, 5000);
        painted.push_back(painter.paint(i));
    }
    runFor(app, 1000);
    grabber->pause();
    runFor(app, 500);
    grabber.reset();
    if (withFfmpeg)
        run.ffmpegStatic = runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(),
                                            {"-f", "h264", "-y", "/dev/null"});

    const std::vector<Received> received = peer.stop();
    run.animated = summarize(received, recorder, a0, a1, animatedCpu, animatedRss);
    run.still = summarize(received, recorder, s0, s1, staticCpu, staticRss);
    // The first frame the peer received after each paint carries it (the screen is otherwise still).
    run.painted = painted.size();
    for (const int64_t at : painted) {
        for (const auto& r : received) {
            if (r.atNs <= at)
                continue;
            run.small.push_back((r.atNs - at) / 1e6);
            UPFrameStages stages;
            if (recorder.find(r.frameNumber, &stages))
                run.smallTimeline.add(stages, at, r.atNs);
            break;
        }
    }
    return run;
}

// An animated screen alone, warm-up then the measured window (the Wayland rows' 60 Hz row and the
// latency pairs): its phase and, on Wayland, the cast's stream over the window.
struct AnimatedRun {
    Phase phase;
    CastCounts stream;
};

template <class Screen>
AnimatedRun runAnimated(QGuiApplication& app, Screen& screen, AckingPeerProcess<Received>& peer, int seconds,
                        int method, int warmUpMs, const StreamCounter& streamCounts = {})
{
    TimelineRecorder recorder;
    PeerConnectionClient client(peer.port());
    MonotonicMs clock;
    EDSTimestampProxy proxy(&clock);
    auto grabber = startGrabber(proxy, client, shareParameters(method));
    grabber->resume();
    warmUp(app, warmUpMs, streamCounts, rigOf(screen));
    const double cpu0 = selfCpu();
    const auto counts0 = streamCounts ? streamCounts() : CastCounts{};
    const int64_t a0 = nowNs();
    runFor(app, seconds * 1000);
    const double cpu = selfCpu() - cpu0;
    const int64_t a1 = nowNs();
    AnimatedRun run;
    if (streamCounts)
        run.stream = countsBetween(counts0, streamCounts());
    const Rss rss = selfRss();
    grabber->pause();
    runFor(app, 500);
    grabber.reset();
    run.phase = summarize(peer.stop(), recorder, a0, a1, cpu, rss);
    return run;
}

void reportStream(const char* what, const CastCounts& c, double seconds, double sent)
{
    std::printf("  %s: the cast's stream per second: %.1f produced (its numbering), %.1f dequeued, %.1f pictures, "
                "%.1f taken by the engine (%.1f of them the same as the one before), %.1f passed over; %.1f sent "
                "(%.1f %% of produced dequeued, %.1f %% of pictures taken)\n",
                what, c.produced / seconds, c.dequeued / seconds, c.pictures / seconds, c.taken / seconds,
                c.unchanged / seconds, c.passedOver / seconds, sent / seconds, c.produced ? 100.0 * c.dequeued / c.produced : 0.0,
                c.pictures ? 100.0 * c.taken / c.pictures : 0.0);
}

void reportDesktop(const char* desktop, const ShareRun& run)
{
    std::printf("  %s's own processes: %.3f CPU-s/s drawing the animation unshared, %.3f while shared, "
                "%.3f on the still screen while shared\n",
                desktop, run.desktopUnshared, run.desktopAnimated, run.desktopStatic);
}

void reportSmallChanges(const ShareRun& run)
{
    const Stats smallStats = stats(run.small);
    std::printf("small change (10x10 after 5 s still), %zu of %zu seen: paint -> peer median %.1f ms p95 %.1f ms\n",
                run.small.size(), run.painted, smallStats.median, smallStats.p95);
    if (!run.small.empty())
        run.smallTimeline.print("small change");
}

QString windowSource(unsigned long window)
{
    return QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":%1}").arg(qulonglong(window));
}

// A window moving its pattern at 30 Hz, then a still one, shared as window sources (the screen
// element's window road) through the grabber thread into the 1920x1080 stream.
struct WindowRun {
    Phase moving, still;
};

WindowRun runWindowShare(QGuiApplication& app, AckingPeerProcess<Received>& peer, int seconds, int method,
                         unsigned long moving, unsigned long still)
{
    TimelineRecorder recorder;
    PeerConnectionClient client(peer.port());
    MonotonicMs clock;
    EDSTimestampProxy proxy(&clock);
    auto grabber = startGrabber(proxy, client, shareParameters(method));
    grabber->setContentSource(windowSource(moving));
    grabber->resume();
    runFor(app, 3000);
    double cpu0 = selfCpu();
    const int64_t m0 = nowNs();
    runFor(app, seconds * 1000);
    const double movingCpu = selfCpu() - cpu0;
    const int64_t m1 = nowNs();
    const Rss movingRss = selfRss();

    grabber->setContentSource(windowSource(still));
    runFor(app, 5000); // the still window's picture converges
    cpu0 = selfCpu();
    const int64_t s0 = nowNs();
    runFor(app, seconds * 1000);
    const double stillCpu = selfCpu() - cpu0;
    const int64_t s1 = nowNs();
    const Rss stillRss = selfRss();
    grabber->pause();
    runFor(app, 500);
    grabber.reset();
    const std::vector<Received> received = peer.stop();
    WindowRun run;
    run.moving = summarize(received, recorder, m0, m1, movingCpu, movingRss);
    run.still = summarize(received, recorder, s0, s1, stillCpu, stillRss);
    return run;
}

// The floor: the share's encoder alone on the animated screen's pictures, at 30 Hz.
struct Floor {
    double frames = 0, cpu = 0, conversionNs = 0;
    double msPerFrame() const { return frames ? cpu / frames * 1000 : 0; }
};

Floor runFloor(const std::string& display, int seconds)
{
    Floor floor;
    Animator animator(display, W, H, 30);
    auto screen = platform::screen::make_screen();
    H264VideoEncoder encoder(0);
    encoder.setBitrate(UPScreenGrabberParameters().bitrate);
    encoder.open(W, H + PAD);
    std::vector<uint8_t> picture(size_t(W) * H * 4), output(8 << 20);
    const QRect whole(0, 0, W, H);
    const auto period = std::chrono::microseconds(33333);
    auto next = std::chrono::steady_clock::now();
    const int warmUp = 30, count = seconds * 30;
    for (int i = 0; i < warmUp + count; ++i) {
        std::this_thread::sleep_until(next);
        next += period;
        if (!screen->grab(whole, picture.data()))
            continue;
        int length = 0, kind = 0;
        const double cpu0 = selfCpu();
        encoder.encodePadded(picture.data(), W * 4, W, H, output.data(), int(output.size()), &length, W, H + PAD, &kind);
        if (i < warmUp)
            continue;
        floor.cpu += selfCpu() - cpu0;
        floor.conversionNs += double(encoder.lastConversionNs());
        ++floor.frames;
    }
    encoder.close();
    return floor;
}

void reportWindows(const WindowRun& run, const Phase& stillScreen)
{
    const auto line = [](const char* name, const Phase& p) {
        std::printf("  %-22s %6.1f frames/s, %.3f CPU-s/s, %6.2f ms CPU/frame, latency median %.1f ms p95 %.1f ms, "
                    "RSS %ld kB\n",
                    name, p.frames / p.seconds, p.cpu / p.seconds, p.frames ? p.cpu / p.frames * 1000 : 0.0,
                    p.latency.median, p.latency.p95, p.rss.nowKb);
    };
    std::printf("window rows (a 1280x720 window into the 1920x1080 stream, openbox)\n");
    line("moving window 30 Hz:", run.moving);
    line("still window:", run.still);
    line("still screen (above):", stillScreen);
    const double stillWindow = run.still.cpu / run.still.seconds, screen = stillScreen.cpu / stillScreen.seconds;
    std::printf("target still window <= still screen and <= 0.030 cores: %.3f vs %.3f%s\n", stillWindow, screen,
                stillWindow <= 0.03 && stillWindow <= screen * 1.1 + 0.002 ? "" : "  ABOVE TARGET");
    std::printf("target moving window >= 29 frames/s: %.1f%s\n", run.moving.frames / run.moving.seconds,
                run.moving.frames / run.moving.seconds >= 29 ? "" : "  BELOW TARGET");
    if (run.moving.latency.median > 0)
        run.moving.timeline.print("moving window");
}

void reportFloor(const Floor& floor, const Phase& animated, const FfmpegRun& ffmpeg)
{
    const double floorMs = floor.msPerFrame();
    const double conversionMs = floor.frames ? floor.conversionNs / floor.frames / 1e6 : 0;
    const double oursMs = animated.frames ? animated.cpu / animated.frames * 1000 : 0;
    const double ffmpegMs = ffmpeg.frames ? ffmpeg.cpu / ffmpeg.frames * 1000 : 0;
    std::printf("\nfloor: the share's encoder alone (H264VideoEncoder mode 0, its x264 options and conversion), "
                "%.0f frames: %.2f ms CPU/frame (of it the conversion to I420 %.2f ms wall)\n",
                floor.frames, floorMs, conversionMs);
    std::printf("  share %.2f ms CPU/frame = %.2f x floor (target <= 1.15)%s; floor = %.2f x ffmpeg's %.2f ms\n",
                oursMs, floorMs > 0 ? oursMs / floorMs : 0.0, floorMs > 0 && oursMs / floorMs <= 1.15 ? "" : "  ABOVE TARGET",
                ffmpegMs > 0 ? floorMs / ffmpegMs : 0.0, ffmpegMs);
}

// The X11 rows: a private Xvfb, ffmpeg beside the share, the targets against ffmpeg.
int runX11(int argc, char** argv, int seconds, int method, int smallChanges, bool windowRows, Rows* rows)
{
    AnimatedScreen screen(30);
    AckingPeerProcess<Received> peer;
    if (!startShareSurroundings(screen, peer, &noteFrame, argc, argv))
        return 1;
    QGuiApplication app(argc, argv);
    const ShareRun run = runShare(app, screen, peer, seconds, method, smallChanges, true, 2000);

    std::printf("X11: share (screen grabber thread, capture method %d, limit 30 fps), %d s per screen\n", method,
                seconds);
    report("animated 30 Hz", run.animated, run.ffmpegAnimated, seconds);
    report("static", run.still, run.ffmpegStatic, seconds);
    reportDesktop("the X server", run);
    reportSmallChanges(run);
    const Stats smallStats = stats(run.small);

    if (windowRows) {
        content_source::Config::getInstance(); // as the client makes it at start-up (the window engine asks it)
        Display* manager = XOpenDisplay(screen.display().c_str());
        std::optional<testsupport::Openbox> openbox;
        if (manager)
            openbox.emplace(manager);
        AckingPeerProcess<Received> windowPeer;
        if (!openbox || !openbox->error().empty()
            || !windowPeer.start(benchKey(32, 1), benchKey(16, 2), &noteFrame, argc, argv)) {
            std::fprintf(stderr, "the window rows cannot run (openbox or the peer did not start)\n");
        } else {
            setenv("DISPLAY", screen.display().c_str(), 1);
            testsupport::WindowPeer windows({"pattern", "Moving Window", "200", "150", "1280", "720", "animate", "30"});
            testsupport::WindowPeer still({"pattern", "Still Window", "300", "250", "1280", "720"});
            const unsigned long movingId = windows.window("Moving Window"), stillId = still.window("Still Window");
            if (!windows.ok() || !still.ok() || !movingId || !stillId) {
                std::fprintf(stderr, "the windows of the window rows did not show\n");
            } else {
                const WindowRun windowRun = runWindowShare(app, windowPeer, seconds, method, movingId, stillId);
                reportWindows(windowRun, run.still);
            }
        }
        openbox.reset();
        if (manager)
            XCloseDisplay(manager);
    }
    const Floor floor = runFloor(screen.display(), seconds);
    reportFloor(floor, run.animated, run.ffmpegAnimated);

    const double animatedRatio = run.ffmpegAnimated.cpu > 0
                                     ? (run.animated.cpu / run.animated.seconds) / (run.ffmpegAnimated.cpu / seconds)
                                     : 0;
    const double staticCores = run.still.cpu / run.still.seconds;
    std::printf("target animated CPU-s/s <= 1.00 x ffmpeg: %.2f%s\n", animatedRatio,
                animatedRatio <= 1.0 ? "" : "  ABOVE TARGET");
    std::printf("target static <= 0.030 cores: %.3f%s\n", staticCores, staticCores <= 0.03 ? "" : "  ABOVE TARGET");
    std::printf("target latency median <= 30 ms, p95 <= 45 ms: %.1f / %.1f%s\n", run.animated.latency.median,
                run.animated.latency.p95,
                run.animated.latency.median <= 30 && run.animated.latency.p95 <= 45 ? "" : "  ABOVE TARGET");
    std::printf("target small change median <= 50 ms: %.1f%s\n", smallStats.median,
                !run.small.empty() && smallStats.median <= 50 ? "" : "  ABOVE TARGET");
    std::printf("target RSS (animated) <= ffmpeg's peak: %ld kB vs %ld kB%s\n", run.animated.rss.nowKb,
                run.ffmpegAnimated.maxRssKb,
                run.animated.rss.nowKb <= run.ffmpegAnimated.maxRssKb ? "" : "  ABOVE TARGET");
    *rows = rowsOf(run);
    if (floor.frames > 0)
        (*rows)["floor_ms"] = floor.msPerFrame();
    return 0;
}

// An X11 latency phase of the pairs: a private Xvfb animated at 30 Hz, shared for `seconds`.
Rows runX11Animated(int argc, char** argv, int seconds, int method)
{
    AnimatedScreen screen(30);
    AckingPeerProcess<Received> peer;
    if (!startShareSurroundings(screen, peer, &noteFrame, argc, argv))
        return {};
    QGuiApplication app(argc, argv);
    const AnimatedRun run = runAnimated(app, screen, peer, seconds, method, 2000);
    return {{"fps", run.phase.frames / run.phase.seconds},
            {"latency_median", run.phase.latency.median},
            {"latency_p95", run.phase.latency.p95}};
}

Rows streamRows(const char* prefix, const CastCounts& c, double seconds)
{
    const std::string p(prefix);
    return {{p + "produced", c.produced / seconds}, {p + "dequeued", c.dequeued / seconds},
            {p + "pictures", c.pictures / seconds}, {p + "taken", c.taken / seconds},
            {p + "passed_over", c.passedOver / seconds}, {p + "unchanged", c.unchanged / seconds}};
}

// Inside the rig: the Wayland rows, printed and written to RIG_WORK/rows for the parent. `mode`:
// "full"; "latency", the animated 30 Hz phase alone (a phase of the latency pairs); "share", all
// but the reference; "reference", the reference alone.
int runInRig(int argc, char** argv, int seconds, int method, int smallChanges, const std::string& mode)
{
    RigScreen screen(W, H, 30);
    if (!screen.isRunning()) {
        std::fprintf(stderr, "the test desktop's XWayland or portal is not there\n");
        return 1;
    }
    AckingPeerProcess<Received> peer;
    if (!peer.start(benchKey(32, 1), benchKey(16, 2), &noteFrame, argc, argv)) {
        std::fprintf(stderr, "the data-plane peer did not start\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (mode == "latency") {
        const AnimatedRun run = runAnimated(app, screen, peer, seconds, method, 5000, castCounts);
        std::printf("Wayland latency phase: %.1f frames/s, latency median %.1f ms p95 %.1f ms\n",
                    run.phase.frames / run.phase.seconds, run.phase.latency.median, run.phase.latency.p95);
        reportStream("animated 30 Hz", run.stream, run.phase.seconds, run.phase.frames);
        Rows rows{{"fps", run.phase.frames / run.phase.seconds},
                  {"latency_median", run.phase.latency.median},
                  {"latency_p95", run.phase.latency.p95}};
        rows.merge(streamRows("stream_", run.stream, run.phase.seconds));
        std::ofstream out(std::string(std::getenv("RIG_WORK")) + "/rows");
        for (const auto& [key, value] : rows)
            out << key << ' ' << value << '\n';
        return out ? 0 : 1;
    }
    ShareRun run;
    Rows rows;
    if (mode != "reference") {
        // The portal's session (its dialog answered by the rig's chooser) starts with the first grab.
        run = runShare(app, screen, peer, seconds, method, smallChanges, false, 5000, castCounts);
        std::printf("Wayland: share through the ScreenCast portal and PipeWire (capture method %d), %d s per screen\n",
                    method, seconds);
        report("animated 30 Hz", run.animated, FfmpegRun{}, seconds);
        report("static", run.still, FfmpegRun{}, seconds);
        reportStream("animated 30 Hz", run.stream, run.animated.seconds, run.animated.frames);
        reportDesktop(std::getenv("SHARE_BENCH_DIALOG") ? "the desktop (gnome-shell, XWayland, PipeWire, portals)"
                                                        : "the desktop (sway, XWayland, PipeWire, portals)",
                      run);
        reportSmallChanges(run);
        rows = rowsOf(run);
        rows.merge(streamRows("stream_", run.stream, run.animated.seconds));

        // The same window at 60 Hz: the pacing limit (30) is what goes out.
        screen.animate(60);
        AckingPeerProcess<Received> peer60;
        std::fflush(stdout); // the peer is a fork: what is buffered would be printed twice
        if (peer60.start(benchKey(32, 1), benchKey(16, 2), &noteFrame, argc, argv)) {
            const AnimatedRun fast = runAnimated(app, screen, peer60, seconds, method, 5000, castCounts);
            report("animated 60 Hz", fast.phase, FfmpegRun{}, seconds);
            reportStream("animated 60 Hz", fast.stream, fast.phase.seconds, fast.phase.frames);
            rows["fps60"] = fast.phase.frames / fast.phase.seconds;
            rows["latency60_median"] = fast.phase.latency.median;
            rows["latency60_p95"] = fast.phase.latency.p95;
            rows.merge(streamRows("stream60_", fast.stream, fast.phase.seconds));
        } else {
            std::fprintf(stderr, "the data-plane peer of the 60 Hz row did not start\n");
        }
    }

    // The reference on the 30 Hz window, with the share's cast ended.
    screen.animate(30);
    if (mode != "share") {
        std::fflush(stdout); // the pipeline is a fork: what is buffered would be printed twice
        DialogAnswer answer([&screen](bool uncovered) { screen.uncover(uncovered); });
        const GstReference::Run gst = GstReference::run(seconds, 3000, &answer, &mutterLost);
        if (!gst.error.empty()) {
            std::fprintf(stderr, "the GStreamer reference did not run: %s\n", gst.error.c_str());
        } else {
            const double share = run.animated.frames ? run.animated.cpu / run.animated.frames * 1000 : 0;
            const double theirs = gst.frames ? gst.cpu / gst.frames * 1000 : 0;
            std::printf("  GStreamer (pipewiresrc ! videoconvert ! video/x-raw,format=I420 ! x264enc "
                        "speed-preset=ultrafast tune=zerolatency ! fakesink), its own portal session: %.1f frames/s, "
                        "%.3f CPU-s/s, %.2f ms CPU/frame, RSS %ld kB (peak %ld kB)\n",
                        gst.frames / gst.seconds, gst.cpu / gst.seconds, theirs, gst.rssKb, gst.peakKb);
            // Unnumbered (GNOME): what the source passed on and what mutter says it lost.
            const double produced = gst.produced >= 0 ? gst.produced : gst.lost >= 0 ? gst.passed + gst.lost : -1;
            if (gst.produced >= 0)
                std::printf("  GStreamer's session per second: %.1f produced by the portal (its numbering), %.1f passed "
                            "on by pipewiresrc, %.1f encoded\n",
                            produced / gst.seconds, gst.passed / gst.seconds, gst.frames / gst.seconds);
            else if (produced >= 0)
                std::printf("  GStreamer's session per second: %.1f produced by the desktop (passed on, and %.1f it "
                            "could not hand over), %.1f passed on by pipewiresrc, %.1f encoded\n",
                            produced / gst.seconds, gst.lost / gst.seconds, gst.passed / gst.seconds,
                            gst.frames / gst.seconds);
            else
                std::printf("  GStreamer's session per second: %.1f passed on by pipewiresrc, %.1f encoded (the portal "
                            "numbers no buffers: what it produced is not known here)\n",
                            gst.passed / gst.seconds, gst.frames / gst.seconds);
            if (share > 0)
                std::printf("  share CPU/frame = %.2f x GStreamer's (target <= 0.6)%s\n",
                            theirs > 0 ? share / theirs : 0.0,
                            theirs > 0 && share / theirs <= 0.6 ? "" : "  ABOVE TARGET");
            rows["gst_fps"] = gst.frames / gst.seconds;
            if (produced >= 0)
                rows["gst_produced"] = produced / gst.seconds;
            rows["portal_numbers"] = gst.produced >= 0 ? 1 : 0;
            // How evenly the desktop hands its pictures of the 30 Hz window (33.3 ms apart when even).
            if (!gst.intervalsMs.empty()) {
                std::vector<double> sorted = gst.intervalsMs;
                std::sort(sorted.begin(), sorted.end());
                const Stats spread = stats(sorted);
                const double low = sorted[sorted.size() * 5 / 100];
                const double shortShare =
                    double(std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms < 20; })) / sorted.size();
                const double longShare =
                    double(std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 45; })) / sorted.size();
                std::printf("  GStreamer's pictures, time from one to the next by their stamps (%zu): p5 %.1f ms, median "
                            "%.1f ms, p95 %.1f ms; %.0f %% under 20 ms, %.0f %% over 45 ms\n",
                            sorted.size(), low, spread.median, spread.p95, 100 * shortShare, 100 * longShare);
                rows["gst_interval_p5"] = low;
                rows["gst_interval_median"] = spread.median;
                rows["gst_interval_p95"] = spread.p95;
                rows["gst_interval_short"] = shortShare;
            }
            rows["gst_passed"] = gst.passed / gst.seconds;
            rows["gst_cpu"] = gst.cpu / gst.seconds;
            rows["gst_cpu_per_frame_ms"] = theirs;
            rows["gst_rss_kb"] = double(gst.rssKb);
        }
    }
    std::ofstream out(std::string(std::getenv("RIG_WORK")) + "/rows");
    for (const auto& [key, value] : rows)
        out << key << ' ' << value << '\n';
    return out ? 0 : 1;
}

// Runs this program's Wayland rows inside the test desktop (sway's, or GNOME's with its dialog
// answered) and reads them back.
bool runWayland(int seconds, int method, int smallChanges, Rows* rows, const char* mode = "full", bool gnome = false)
{
    char work[] = "/tmp/share-bench-rig-XXXXXX";
    if (!mkdtemp(work)) {
        std::fprintf(stderr, "no work folder for the test desktop\n");
        return false;
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return false;
    std::vector<std::string> args = {"bash", LUMA_RIG_SCRIPT, work, LUMA_RIG_SHIM};
    if (gnome)
        args = {"bash", LUMA_GNOME_RIG_SCRIPT, work};
    args.insert(args.end(), {self,
                                           "--in-rig",
                                           std::to_string(seconds),
                                           std::to_string(method),
                                           std::to_string(smallChanges),
                                           mode});
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("RIG_SIZE", "1920x1080", 1);
        if (gnome) {
            setenv("SHARE_BENCH_DIALOG", LUMA_GNOME_DIALOG, 1);
            setenv("RIG_WATCH", "0", 1); // no watcher looking at the screen throughout
            setenv("MUTTER_DEBUG", "screen-cast", 1); // its cast's lost buffers in its log (mutterLost)
        }
        execvp("bash", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the Wayland rows failed (exit %d; the desktop's logs are in %s)\n",
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1, work);
        return false;
    }
    std::ifstream in(std::string(work) + "/rows");
    std::string key;
    double value = 0;
    while (in >> key >> value)
        (*rows)[key] = value;
    const bool withReference = std::strcmp(mode, "full") == 0 || std::strcmp(mode, "reference") == 0;
    if (rows->empty() || (withReference && !rows->count("gst_fps"))) {
        std::fprintf(stderr, "the desktop's logs are in %s\n", work);
        return !rows->empty();
    }
    std::filesystem::remove_all(work); // the desktop's logs are kept only when something failed
    return true;
}

void reportAlone(const Rows& wayland, const char* name);

void compare(const Rows& x11, const Rows& wayland)
{
    auto at = [](const Rows& rows, const char* key) {
        const auto it = rows.find(key);
        return it == rows.end() ? 0.0 : it->second;
    };
    std::printf("Wayland beside X11 (same run)\n");
    std::printf("  %-44s %10s %10s %7s\n", "", "X11", "Wayland", "ratio");
    const struct {
        const char* key;
        const char* label;
    } lines[] = {{"fps", "animated: frames/s"},
                 {"cpu", "animated: client CPU-s/s"},
                 {"cpu_per_frame_ms", "animated: client CPU per frame (ms)"},
                 {"latency_median", "animated: latency median (ms)"},
                 {"latency_p95", "animated: latency p95 (ms)"},
                 {"small_median", "small change paint -> peer median (ms)"},
                 {"small_p95", "small change paint -> peer p95 (ms)"},
                 {"static_fps", "static: frames/s"},
                 {"static_cpu", "static: client cores"},
                 {"rss_kb", "animated: client RSS (kB)"},
                 {"desktop_unshared", "desktop's CPU-s/s, animated, unshared"},
                 {"desktop_animated", "desktop's CPU-s/s, animated, shared"},
                 {"desktop_static", "desktop's CPU-s/s, still, shared"}};
    for (const auto& line : lines) {
        const double a = at(x11, line.key), b = at(wayland, line.key);
        std::printf("  %-44s %10.3f %10.3f %7.2f\n", line.label, a, b, a > 0 ? b / a : 0.0);
    }
    const double cpuRatio = at(x11, "cpu") > 0 ? at(wayland, "cpu") / at(x11, "cpu") : 0;
    const double medianRatio =
        at(x11, "latency_median") > 0 ? at(wayland, "latency_median") / at(x11, "latency_median") : 0;
    const double p95Ratio = at(x11, "latency_p95") > 0 ? at(wayland, "latency_p95") / at(x11, "latency_p95") : 0;
    std::printf("target Wayland client CPU-s/s <= 1.2 x X11's: %.2f%s\n", cpuRatio,
                cpuRatio <= 1.2 ? "" : "  ABOVE TARGET");
    std::printf("target Wayland latency <= 1.2 x X11's (median, p95): %.2f, %.2f%s\n", medianRatio, p95Ratio,
                medianRatio <= 1.2 && p95Ratio <= 1.2 ? "" : "  ABOVE TARGET");
    std::printf("target Wayland static < 0.030 cores: %.3f%s\n", at(wayland, "static_cpu"),
                at(wayland, "static_cpu") < 0.03 ? "" : "  ABOVE TARGET");

    Rows withFloor = wayland; // the CPU target's floor was measured on the X11 rows' screen
    if (x11.count("floor_ms"))
        withFloor["floor_ms"] = at(x11, "floor_ms");
    reportAlone(withFloor, "Wayland");
    std::printf("target Wayland RSS <= X11's + 20 MB: %.0f vs %.0f kB%s\n", at(wayland, "rss_kb"), at(x11, "rss_kb"),
                at(wayland, "rss_kb") <= at(x11, "rss_kb") + 20 * 1024 ? "" : "  ABOVE TARGET");
}

// The rows of one Wayland desktop that need no X11 run: the stream's counts, what was sent, the
// reference's, and their targets.
void reportAlone(const Rows& wayland, const char* name)
{
    auto at = [](const Rows& rows, const char* key) {
        const auto it = rows.find(key);
        return it == rows.end() ? 0.0 : it->second;
    };
    std::printf("%s alone (per second; the reference on its own portal session of the same desktop)\n", name);
    const struct {
        const char* key;
        const char* label;
    } alone[] = {{"stream_produced", "30 Hz: the stream's produced"},
                 {"stream_dequeued", "30 Hz: dequeued"},
                 {"stream_taken", "30 Hz: taken by the engine"},
                 {"stream_unchanged", "30 Hz: of them the same as before"},
                 {"fps", "30 Hz: sent"},
                 {"stream60_produced", "60 Hz: the stream's produced"},
                 {"stream60_dequeued", "60 Hz: dequeued"},
                 {"stream60_taken", "60 Hz: taken by the engine"},
                 {"stream60_unchanged", "60 Hz: of them the same as before"},
                 {"fps60", "60 Hz: sent"},
                 {"latency60_median", "60 Hz: latency median (ms)"},
                 {"latency60_p95", "60 Hz: latency p95 (ms)"},
                 {"gst_produced", "GStreamer's session: the portal's produced"},
                 {"gst_passed", "GStreamer: passed on by pipewiresrc"},
                 {"gst_fps", "GStreamer: frames/s (encoded)"},
                 {"gst_cpu", "GStreamer: CPU-s/s"},
                 {"gst_cpu_per_frame_ms", "GStreamer: CPU per frame (ms)"},
                 {"gst_rss_kb", "GStreamer: RSS (kB)"},
                 {"cpu", "client CPU-s/s (30 Hz)"},
                 {"cpu_per_frame_ms", "client CPU per frame (ms, 30 Hz)"},
                 {"rss_kb", "client RSS (kB, 30 Hz)"}};
    for (const auto& line : alone)
        std::printf("  %-44s %10.3f\n", line.label, at(wayland, line.key));
    for (const char* rate : {"", "60"}) {
        const std::string p = std::string("stream") + rate + "_";
        const double produced = at(wayland, (p + "produced").c_str()), dequeued = at(wayland, (p + "dequeued").c_str());
        const double sent = at(wayland, *rate ? "fps60" : "fps"), limit = std::min(produced, 30.0);
        std::printf("target %s Hz: dequeued >= 98 %% of produced, sent within 2 %% of min(produced, 30): %.1f %%, "
                    "%.1f %%%s\n",
                    *rate ? rate : "30", produced > 0 ? 100 * dequeued / produced : 0.0,
                    limit > 0 ? 100 * sent / limit : 0.0,
                    produced > 0 && dequeued >= 0.98 * produced && limit > 0 && std::abs(sent - limit) <= 0.02 * limit
                        ? ""
                        : "  OFF TARGET");
        // The desktop's repeats show nothing new: no frame goes out for them.
        const double changed = produced - at(wayland, (p + "unchanged").c_str());
        const double changedLimit = std::min(changed, 30.0);
        std::printf("  %s Hz: sent %.1f %% of min(produced pictures that showed a change, 30)\n", *rate ? rate : "30",
                    changedLimit > 0 ? 100 * sent / changedLimit : 0.0);
    }
    if (wayland.count("portal_numbers") && at(wayland, "portal_numbers") == 0)
        std::printf("  (this portal numbers no buffers, as GStreamer's session shows: \"produced\" is what the stream "
                    "dequeued%s)\n",
                    std::strcmp(name, "GNOME") == 0 ? " and what mutter's log says it could not hand over" : "");
    const double gstPerFrame = at(wayland, "gst_cpu_per_frame_ms");
    const double perFrame = at(wayland, "cpu_per_frame_ms");
    std::printf("target %s CPU per frame <= 0.6 x GStreamer's: %.2f%s\n", name,
                gstPerFrame > 0 ? perFrame / gstPerFrame : 0.0,
                gstPerFrame > 0 && perFrame <= 0.6 * gstPerFrame ? "" : "  ABOVE TARGET");
    // Where the share's encoder alone costs more than 0.6 x GStreamer's (its x264 options stay), the
    // share is held to 1.15 x that floor instead.
    const double floorMs = at(wayland, "floor_ms");
    if (floorMs > 0 && gstPerFrame > 0) {
        const bool floorAbove = floorMs > 0.6 * gstPerFrame;
        std::printf("  the floor (the share's encoder alone, same run): %.2f ms = %.2f x GStreamer's; %s CPU per "
                    "frame %.2f ms = %.2f x the floor\n",
                    floorMs, floorMs / gstPerFrame, name, perFrame, perFrame / floorMs);
        const bool met = perFrame <= 0.6 * gstPerFrame || (floorAbove && perFrame <= 1.15 * floorMs);
        std::printf("target %s CPU per frame <= 0.6 x GStreamer's, or <= 1.15 x the floor where the floor is above "
                    "that: %.2f x %s%s\n",
                    name, floorAbove ? perFrame / floorMs : perFrame / gstPerFrame,
                    floorAbove ? "the floor" : "GStreamer's", met ? "" : "  ABOVE TARGET");
    }
}

// Latency on the two desktops in alternating phases (the machine's load changes during a run): the
// full runs make the first pair, two more pairs of animated phases follow; the ratios are medians
// of the pairs'.
void comparePairs(int argc, char** argv, int seconds, int method, const Rows& x11, const Rows& wayland)
{
    auto at = [](const Rows& rows, const char* key) {
        const auto it = rows.find(key);
        return it == rows.end() ? 0.0 : it->second;
    };
    std::vector<std::pair<Rows, Rows>> pairs{{x11, wayland}};
    for (int i = 0; i < 2; ++i) {
        Rows a = runX11Animated(argc, argv, seconds, method), b;
        if (a.empty() || !runWayland(seconds, method, 0, &b, "latency"))
            break;
        pairs.emplace_back(a, b);
    }
    std::vector<double> medians, p95s;
    std::printf("latency pairs, X11 then Wayland, animated 30 Hz (median / p95 ms, frames/s)\n");
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Rows &a = pairs[i].first, &b = pairs[i].second;
        const double m = at(a, "latency_median") > 0 ? at(b, "latency_median") / at(a, "latency_median") : 0;
        const double p = at(a, "latency_p95") > 0 ? at(b, "latency_p95") / at(a, "latency_p95") : 0;
        medians.push_back(m);
        p95s.push_back(p);
        std::printf("  pair %zu: X11 %.1f / %.1f (%.1f), Wayland %.1f / %.1f (%.1f; stream %.1f produced, %.1f "
                    "dequeued): ratios %.2f / %.2f\n",
                    i + 1, at(a, "latency_median"), at(a, "latency_p95"), at(a, "fps"), at(b, "latency_median"),
                    at(b, "latency_p95"), at(b, "fps"), at(b, "stream_produced"), at(b, "stream_dequeued"), m, p);
    }
    const double m = stats(medians).median, p = stats(p95s).median;
    std::printf("target Wayland latency <= 1.2 x X11's, medians of the pairs (median, p95): %.2f, %.2f%s\n", m, p,
                m <= 1.2 && p <= 1.2 ? "" : "  ABOVE TARGET");
}

} // namespace

int main(int argc, char** argv)
{
    returnLargeBlocksToTheSystem(); // as the client does: its memory as it runs
    const bool inRig = argc > 1 && std::strcmp(argv[1], "--in-rig") == 0;
    const int first = inRig ? 2 : 1;
    const int seconds = argc > first ? std::max(1, std::atoi(argv[first])) : 20;
    const int method = argc > first + 1 && std::atoi(argv[first + 1]) == 1 ? 1 : 3;
    const int smallChanges = argc > first + 2 ? std::max(0, std::atoi(argv[first + 2])) : 8;
    const std::string desktops = argc > first + 3 ? argv[first + 3] : "both";
    const bool windowRows = !(argc > first + 4 && std::strcmp(argv[first + 4], "nowindows") == 0);
    if (inRig)
        return runInRig(argc, argv, seconds, method, smallChanges, argc > first + 3 ? argv[first + 3] : "full");

    std::printf("machine at start: %s\n", machineLoad().c_str());
    Rows x11, wayland;
    if (desktops != "wayland" && desktops != "gnome" &&
        runX11(argc, argv, seconds, method, smallChanges, windowRows, &x11) != 0)
        return 1;
    if (desktops == "gnome") { // GNOME's rows alone, the reference after the share on the same desktop
        Rows gnome;
        if (!runWayland(seconds, method, smallChanges, &gnome, "full", true))
            return 1;
        Rows reference; // a desktop whose reference got no session: the reference alone on a fresh one
        if (!gnome.count("gst_fps") && runWayland(seconds, method, 0, &reference, "reference", true))
            for (const auto& [key, value] : reference)
                gnome[key] = value;
        // The floor of the CPU target: the share's encoder alone on the same animation, on a private
        // X server (the desktop's own processes are gone by now).
        AnimatedScreen floorScreen(30);
        if (floorScreen.isRunning()) {
            floorScreen.exportDisplay();
            const Floor floor = runFloor(floorScreen.display(), seconds);
            if (floor.frames > 0)
                gnome["floor_ms"] = floor.msPerFrame();
        } else {
            std::fprintf(stderr, "Xvfb did not start: no floor for the CPU target\n");
        }
        reportAlone(gnome, "GNOME");
    } else if (desktops != "x11") {
        if (!runWayland(seconds, method, smallChanges, &wayland))
            return 1;
        if (!x11.empty()) {
            compare(x11, wayland);
            comparePairs(argc, argv, seconds, method, x11, wayland);
        }
    }
    std::printf("machine at end: %s\n", machineLoad().c_str());
    return 0;
}
