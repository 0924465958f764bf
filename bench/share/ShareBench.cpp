// A share as the session runs it: the screen grabber thread (its own 10 ms tick, pools and element
// chain) on a private Xvfb 1920x1080 repainted at 30 Hz, padded to 1920x1088, encoded (mode 0) and
// sent encrypted to a data-plane peer on 127.0.0.1 that acknowledges every frame; the peer runs in a
// child process so that its decryption is not counted as ours. Then ffmpeg grabs and encodes the
// same screen with the same x264 options.
// Prints frames per second, CPU seconds per frame (rusage) and latency per frame (capture time
// stamp -> received by the peer; median, 95th percentile), with the CPU target (<= 1.0 x ffmpeg's).
// The encode time of the latency target is pipeline_bench's.
// Usage: share_bench [seconds, default 20]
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

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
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

    PeerConnectionClient client(peer.port());
    MonotonicMs clock;
    EDSTimestampProxy proxy(&clock);
    UPScreenGrabberParameters parameters;
    parameters.screenId = 1;
    parameters.captureRect = QRect(0, 0, W, H);
    parameters.actualStreamDescription = UPStreamDescription(W, H + PAD, 0, PAD);
    parameters.captureEngineType = 1;
    parameters.framesPerSecond = 30.0f;
    parameters.encryptionKey = QString::fromStdString(benchKey(32, 1));
    parameters.authenticationKey = QString::fromStdString(benchKey(16, 2));
    auto grabber = std::make_unique<UPScreenGrabberThread>(&proxy, false);
    grabber->setTcpStreamingParameters(QStringLiteral("127.0.0.1"), &client);
    grabber->setDescriptor(QStringLiteral("bench/1/1/video"));
    grabber->start();
    grabber->setScreenGrabberParameters(parameters);
    grabber->resume();
    // Warm-up (connection, first key frame), then the measured window.
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu0 = selfCpu();
    const int64_t t0 = nowNs();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = selfCpu() - cpu0;
    const int64_t t1 = nowNs();
    grabber->pause();
    grabber.reset();

    const std::vector<Received> received = peer.stop();

    std::vector<double> latency;
    int frames = 0;
    for (const auto& r : received) {
        if (r.atNs < t0 || r.atNs > t1)
            continue;
        ++frames;
        latency.push_back(double(uint32_t(r.atNs / 1000000) - r.captureMs));
    }
    const double window = (t1 - t0) / 1e9;
    const FfmpegRun theirs =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "h264", "-y", "/dev/null"});

    const double ours = frames ? cpu / frames : 0;
    const double ref = theirs.frames ? theirs.cpu / theirs.frames : 0;
    const Stats lat = stats(latency);
    std::printf("share (screen grabber thread): %.1f frames/s, %.2f ms CPU/frame, latency median %.1f ms, "
                "p95 %.1f ms\n",
                frames / window, ours * 1000, lat.median, lat.p95);
    std::printf("ffmpeg x11grab+libx264: %.1f frames/s, %.2f ms CPU/frame\n", theirs.frames / double(seconds),
                ref * 1000);
    const double ratio = ref > 0 ? ours / ref : 0;
    std::printf("CPU per frame ratio %.2f (target <= 1.00)%s\n", ratio, ratio <= 1.0 ? "" : "  ABOVE TARGET");
    return 0;
}
