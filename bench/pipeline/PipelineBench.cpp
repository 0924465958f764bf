// The element pipeline as a share runs it: a private Xvfb 1920x1080 repainted at 30 Hz is grabbed
// by UPCapturingElement (frame-rate control on at 30 fps, as the screen grabber sets it; the owner
// offers an item every 10 ms), padded to 1920x1088,
// encoded (mode 0) and sent encrypted to a data-plane peer on 127.0.0.1 that acknowledges every
// frame; the peer runs in a child process so that its decryption is not counted as ours. Then
// ffmpeg grabs and encodes the same screen with the same x264 options.
// Prints frames per second, CPU-seconds per second of sharing and per frame (rusage), latency per
// frame (item filled -> received by the peer; median, 95th percentile) and the encode time, with
// the targets (CPU-seconds per second <= 1.0 x ffmpeg's, latency <= encode time + 33 ms).
// The encode stage: its wall time per frame (from the moment the encoder's thread took the item to
// the encoded frame, the pipeline's own time stamps) against its CPU time per frame (the encoder's
// thread "UPThreadChange" and the x264 workers it started, which carry its name), target wall <=
// 1.5 x CPU: no picture waits for a queue or a timer once it is ready. And the per-stage timeline.
// Usage: pipeline_bench [seconds, default 20]
#include "upserver/pipeline/UPCapturingElement.h"
#include "upserver/pipeline/UPH264EncodingElement.h"
#include "upserver/pipeline/UPPipeline.h"
#include "upserver/pipeline/UPScalingElement.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPScreenGrabberEndElement.h"
#include "upserver/pipeline/UPTCPVideoCommunication.h"
#include "upserver/pipeline/UPThreadChangeElement.h"
#include "upserver/pipeline/UPVideoOutputElement.h"

#include "codecs/EDSTimerTimestampProvider.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "eds/EDSScreenGrabberImage.h"

#include <benchsupport/AckingPeerProcess.h>
#include <benchsupport/ShareSurroundings.h>

#include <unifiedprotocoldataplane/FrameHeader.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>
#include <benchsupport/Timeline.h>

#include <dirent.h>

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

// What the peer notes per frame: the frame number and when it arrived.
struct Received {
    uint32_t frameNumber;
    int64_t atNs;
};

Received noteFrame(const FrameHeader& h)
{
    return Received{h.value2, nowNs()};
}

// Notes when an item passes: after the grab, and before and after the encoder.
class Stamp : public UPElement {
public:
    Stamp(const QString& name, std::map<uint32_t, int64_t>* times, std::mutex* mutex)
        : UPElement(name), times(times), mutex(mutex)
    {
    }
    void mpPushData(EDSScreenGrabberDataBase* item) override
    {
        if (auto* d = dynamic_cast<UPScreenGrabberData*>(item)) {
            std::lock_guard<std::mutex> lock(*mutex);
            (*times)[d->frameNumber] = nowNs();
        }
        if (next())
            next()->mpPushData(item);
    }
    std::map<uint32_t, int64_t>* times;
    std::mutex* mutex;
};

// A minimal pipeline owner: the chain of a share and an item offered every 10 ms.
class BenchGrabber : public UPPipeline {
public:
    BenchGrabber(EDSTimestampProvider* clock, EDSConnectionClient* client) : UPPipeline(clock)
    {
        setTcpStreamingParameters(QStringLiteral("127.0.0.1"), client);
        setDescriptor(QStringLiteral("bench/1/1/video"));
    }
    ~BenchGrabber() override { stop(); }

    void tick()
    {
        auto* item = dynamic_cast<UPScreenGrabberData*>(getData());
        if (!item)
            return; // all in flight: skip, as the screen grabber does
        if (!item->image()) {
            item->setImage(new EDSScreenGrabberImage(item->type()));
            item->setTargetImage(new EDSScreenGrabberImage(item->type() + 100));
        }
        item->targetWidth = W;
        item->targetHeight = H + PAD;
        item->paddingWidth = 0;
        item->paddingHeight = PAD;
        item->bitrate = 6000;
        item->frameNumber = ++frameNumber;
        item->frameTimer.restart();
        element(QStringLiteral("UPCapturingElement"))->mpPushData(item);
    }

    std::mutex mutex;
    std::map<uint32_t, int64_t> filled, encodeStart, encodeEnd;
    UPVideoOutputElement* output = nullptr;
    uint32_t frameNumber = 0;

protected:
    EDSScreenGrabberDataBase* createData(EDSTimestampProvider* clock) override
    {
        return new UPScreenGrabberData(pool().size() + 1, clock);
    }
    void createElements() override
    {
        auto* capture = new UPCapturingElement;
        auto* afterGrab = new Stamp(QStringLiteral("z1"), &filled, &mutex);
        auto* change = new UPThreadChangeElement;
        auto* scaling = new UPScalingElement;
        scaling->setPaddingLeftToEncoder(true); // as the screen grabber builds it
        auto* beforeEncode = new Stamp(QStringLiteral("z2"), &encodeStart, &mutex);
        auto* encoder = new UPH264EncodingElement;
        auto* afterEncode = new Stamp(QStringLiteral("z3"), &encodeEnd, &mutex);
        output = new UPVideoOutputElement(connectionClient(), host(), descriptor());
        auto* end = new UPScreenGrabberEndElement;
        encoder->setFrameRateControlEnabled(true);
        encoder->setFramesPerSecond(30);
        UPElement* chain[] = {capture, afterGrab, change, scaling, beforeEncode, encoder, afterEncode, output, end};
        for (size_t i = 0; i + 1 < std::size(chain); ++i)
            linkElements(chain[i], chain[i + 1]);
        for (UPElement* e : chain)
            addElement(e);
        capture->setFrameRateControlEnabled(true);
        capture->mpSetMaximumFramesPerSecond(30);
        capture->mpSetCaptureProperties(QRect(0, 0, W, H), false, 0, 0, 1);
    }
    void destroyElements() override
    {
        pause();
        static_cast<UPCapturingElementBase*>(element(QStringLiteral("UPCapturingElement")))->stopCapture();
        removeAllElements();
        releasePool();
    }
};

// CPU seconds of this process's threads whose system name is `name` (/proc/self/task/*/stat).
double threadCpu(const std::string& name)
{
    const double tick = double(sysconf(_SC_CLK_TCK));
    double total = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = std::string("/proc/self/task/") + entry->d_name + "/stat";
        FILE* f = std::fopen(path.c_str(), "r");
        if (!f)
            continue;
        char line[1024] = {};
        const size_t n = std::fread(line, 1, sizeof line - 1, f);
        std::fclose(f);
        const std::string text(line, n);
        const size_t open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || text.substr(open + 1, close - open - 1) != name)
            continue;
        // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
        unsigned long utime = 0, stime = 0;
        const char* p = text.c_str() + close + 2;
        int field = 3;
        while (*p && field < 14) {
            if (*p++ == ' ')
                ++field;
        }
        if (std::sscanf(p, "%lu %lu", &utime, &stime) == 2)
            total += (utime + stime) / tick;
    }
    closedir(dir);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    AnimatedScreen screen(30);
    AckingPeerProcess<Received> peer;
    if (!startShareSurroundings(screen, peer, &noteFrame, argc, argv))
        return 1;
    QGuiApplication app(argc, argv);

    std::printf("machine at start: %s\n", machineLoad().c_str());
    TimelineRecorder recorder;
    PeerConnectionClient client(peer.port());
    EDSTimerTimestampProvider clock;
    BenchGrabber grabber(&clock, &client);
    grabber.start();
    grabber.resume();
    grabber.output->mpSetKeys(QString::fromStdString(benchKey(32, 1)), QString::fromStdString(benchKey(16, 2)));
    QElapsedTimer wait;
    wait.start();
    while (!grabber.output->communication()->isConnected() && wait.elapsed() < 5000)
        app.processEvents(QEventLoop::AllEvents, 10);
    if (!grabber.output->communication()->isConnected()) {
        std::fprintf(stderr, "no data connection\n");
        return 1;
    }
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { grabber.tick(); });
    ticker.start(10);
    // Warm-up, then the measured window.
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    const uint32_t firstFrame = grabber.frameNumber + 1;
    const double cpu0 = selfCpu();
    const double encoderCpu0 = threadCpu("UPThreadChange");
    const int64_t t0 = nowNs();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = selfCpu() - cpu0;
    const double encoderCpu = threadCpu("UPThreadChange") - encoderCpu0;
    const int64_t t1 = nowNs();
    ticker.stop();
    grabber.stop();

    const std::vector<Received> received = peer.stop();

    std::vector<double> latency, encode;
    StageTable timeline;
    double encodeWallSum = 0;
    int frames = 0, encodeWallFrames = 0;
    for (const auto& r : received) {
        if (r.frameNumber < firstFrame || r.atNs > t1)
            continue;
        ++frames;
        UPFrameStages stages;
        if (recorder.find(r.frameNumber, &stages)) {
            if (stages.dequeued > 0 && stages.encoded >= stages.dequeued) {
                encodeWallSum += (stages.encoded - stages.dequeued) / 1e6;
                ++encodeWallFrames;
            }
            if (!stages.refinement)
                timeline.add(stages, 0, r.atNs);
        }
        const auto f = grabber.filled.find(r.frameNumber);
        if (f != grabber.filled.end())
            latency.push_back((r.atNs - f->second) / 1e6);
        const auto s = grabber.encodeStart.find(r.frameNumber), e = grabber.encodeEnd.find(r.frameNumber);
        if (s != grabber.encodeStart.end() && e != grabber.encodeEnd.end())
            encode.push_back((e->second - s->second) / 1e6);
    }
    const double window = (t1 - t0) / 1e9;
    const FfmpegRun theirs =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "h264", "-y", "/dev/null"});

    const double ours = frames ? cpu / frames : 0;
    const double ref = theirs.frames ? theirs.cpu / theirs.frames : 0;
    const Stats lat = stats(latency), enc = stats(encode);
    const double cps = cpu / window, theirCps = theirs.cpu / double(seconds);
    std::printf("element pipeline: %.1f frames/s, %.3f CPU-s/s, %.2f ms CPU/frame, latency median %.1f ms, "
                "p95 %.1f ms, encode median %.1f ms\n",
                frames / window, cps, ours * 1000, lat.median, lat.p95, enc.median);
    std::printf("ffmpeg x11grab+libx264: %.1f frames/s, %.3f CPU-s/s, %.2f ms CPU/frame\n",
                theirs.frames / double(seconds), theirCps, ref * 1000);
    const double ratio = theirCps > 0 ? cps / theirCps : 0;
    std::printf("CPU-s/s ratio %.2f (target <= 1.00)%s; CPU per frame ratio %.2f\n", ratio,
                ratio <= 1.0 ? "" : "  ABOVE TARGET", ref > 0 ? ours / ref : 0);
    std::printf("latency median %.1f ms vs encode + 33 ms = %.1f ms%s\n", lat.median, enc.median + 33,
                lat.median <= enc.median + 33 ? "" : "  ABOVE TARGET");
    const double wallPerFrame = encodeWallFrames ? encodeWallSum / encodeWallFrames : 0;
    const double cpuPerFrame = frames ? encoderCpu / frames * 1000 : 0;
    std::printf("encode stage (thread take -> encoded, pad + convert + x264): wall %.2f ms/frame, CPU %.2f ms/frame "
                "(encoder thread and its x264 workers): wall/CPU %.2f (target <= 1.5)%s\n",
                wallPerFrame, cpuPerFrame, cpuPerFrame > 0 ? wallPerFrame / cpuPerFrame : 0.0,
                cpuPerFrame > 0 && wallPerFrame / cpuPerFrame <= 1.5 ? "" : "  ABOVE TARGET");
    timeline.print("animated 30 Hz");
    std::printf("machine at end: %s\n", machineLoad().c_str());
    return 0;
}
