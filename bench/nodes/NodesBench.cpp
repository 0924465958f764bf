// A share over the node pipeline: a VideoStream (desktop source, H.264 encode and output nodes) on a
// private Xvfb 1920x1080 repainted at 30 Hz, padded to 1920x1088 and sent encrypted to the Base
// Unit's data-plane port 6545 on 127.0.0.1, where a peer in a child process acknowledges every frame
// (its decryption is not counted as ours). Then ffmpeg grabs and encodes the same screen with the
// same x264 options.
// Prints frames per second, CPU seconds per frame (rusage) of both and their ratio (target <= 1.0),
// the capture-to-send latency (median, 95th percentile) and the pictures the encode node dropped.
// Soak mode runs for minutes with acknowledgements delayed by 100 ms and prints the pool's chunk
// count and the resident memory every 30 s, and whether they levelled off: the chunks stay within
// what the nodes can hold at once (a picture passing, one waiting and one being encoded with its
// frame, one frame waiting, ten in the output node's window) and the memory besides the chunks
// does not grow in the second half.
// Runs only inside a network namespace of its own (the fixed port):
//   unshare -rn build/bench/nodes/nodes_bench [seconds, default 20]
//   unshare -rn build/bench/nodes/nodes_bench --soak [minutes, default 10]
#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoFrameH264.h"
#include "upserver/nodes/VideoOutputNode.h"
#include "upserver/nodes/VideoStream.h"

#include "codecs/EDSTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSNetworkConnectionClient.h"

#include <benchsupport/AckingPeerProcess.h>
#include <benchsupport/ShareSurroundings.h>

#include <unifiedprotocoldataplane/FrameHeader.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <ifaddrs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace benchsupport;

constexpr int W = 1920, H = 1080, PAD = 8;

struct Received {
    uint32_t frameNumber;
    int64_t atNs;
};

Received noteFrame(const unifiedprotocoldataplane::FrameHeader& h)
{
    return Received{h.value2, nowNs()};
}

class MonotonicMs : public EDSTimestampProvider {
public:
    uint32_t getTimestamp() override { return uint32_t(nowNs() / 1000000); }
};

// True when the only network interface is the loopback one (a namespace of our own); then it is
// brought up.
bool inOwnNamespace()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    std::set<std::string> names;
    for (ifaddrs* a = list; a; a = a->ifa_next)
        names.insert(a->ifa_name);
    freeifaddrs(list);
    if (names.size() != 1 || *names.begin() != "lo")
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("ip", "ip", "link", "set", "lo", "up", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long residentKb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Chunks the nodes can hold at once: a picture in the worker's hands, the encode node's waiting
// picture, the one it encodes and its frame, its finished frame, and the output node's window.
constexpr int kChunkBound = 1 + 1 + 2 + 1 + upserver::VideoOutputNode::kWindow;

int chunks(upserver::VideoStream& stream)
{
    auto pool = std::dynamic_pointer_cast<upserver::FixedSizeMemoryPoolImp>(stream.getPool());
    return pool ? pool->getUsedCount() + pool->getFreeCount() : 0;
}

// Latencies in 0.1 ms steps up to 5 s, in memory of a fixed size (the soak measures ours).
class LatencyHistogram {
public:
    void add(double ms) { ++counts[size_t(std::min(std::max(ms, 0.0) * 10.0, double(counts.size() - 1)))]; ++total; }
    double percentile(double p) const
    {
        const int64_t wanted = int64_t(double(total) * p);
        int64_t seen = 0;
        for (size_t i = 0; i < counts.size(); ++i)
            if ((seen += counts[i]) > wanted)
                return double(i) / 10.0;
        return 0;
    }

private:
    std::vector<int64_t> counts = std::vector<int64_t>(50000, 0);
    int64_t total = 0;
};

void runFor(QCoreApplication& app, int ms)
{
    QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    const bool soak = argc > 1 && std::strcmp(argv[1], "--soak") == 0;
    const int amount = argc > (soak ? 2 : 1) ? std::max(1, std::atoi(argv[soak ? 2 : 1])) : (soak ? 10 : 20);
    const int seconds = soak ? amount * 60 : amount;
    if (!inOwnNamespace()) {
        std::fprintf(stderr, "run inside a network namespace of its own: unshare -rn %s\n", argv[0]);
        return 1;
    }
    AnimatedScreen screen(30);
    AckingPeerProcess<Received> peer;
    if (!startShareSurroundings(screen, peer, &noteFrame, argc, argv, 6545, soak ? 100 : 0))
        return 1;
    QGuiApplication app(argc, argv);

    EDSNetworkConnectionClient client;
    MonotonicMs clock;
    EDSTimestampProxy proxy(&clock);
    upserver::VideoStream stream("127.0.0.1", &client, &proxy);
    LatencyHistogram latency;
    bool measuring = false;
    stream.getOutputNode()->setSendObserver([&](const upserver::VideoFrameH264& frame) {
        if (measuring && frame.captureNs > 0)
            latency.add(double(nowNs() - frame.captureNs) / 1e6);
    });
    stream.setSharingContent(1, 1);
    stream.setStreamingDescription({W, H + PAD, 0, PAD});
    stream.connect("bench/1/1/video", benchKey(32, 1), benchKey(16, 2));
    stream.resume();
    runFor(app, 2000); // connection, first key frame

    const auto encoder = stream.getEncoderNode();
    const int dropped0 = encoder->droppedCount();
    const double cpu0 = selfCpu();
    const int64_t t0 = nowNs();
    measuring = true;
    int peakChunks = 0;
    long otherFirstHalf = 0, otherPeak = 0; // resident memory besides the chunks
    const long chunkKb = long(stream.getPool()->getChunkSize()) / 1024;
    if (soak) {
        for (int at = 30; at <= seconds; at += 30) {
            runFor(app, 30000);
            const int c = chunks(stream);
            const long rss = residentKb();
            const long other = rss - c * chunkKb;
            peakChunks = std::max(peakChunks, c);
            otherPeak = std::max(otherPeak, other);
            if (at <= seconds / 2)
                otherFirstHalf = otherPeak;
            std::printf("\n%4d s: %d chunks, %ld kB resident, %ld kB besides the chunks\n", at, c, rss, other);
            std::fflush(stdout);
        }
    } else {
        runFor(app, seconds * 1000);
    }
    measuring = false;
    const double cpu = selfCpu() - cpu0;
    const int64_t t1 = nowNs();
    const int dropped = encoder->droppedCount() - dropped0;
    stream.pause();
    const std::vector<Received> received = peer.stop();
    int frames = 0;
    for (const auto& r : received)
        frames += r.atNs >= t0 && r.atNs <= t1;
    const double window = (t1 - t0) / 1e9;
    const double ours = frames ? cpu / frames : 0;
    std::printf("\nnode pipeline (VideoStream): %.1f frames/s, %.2f ms CPU/frame, capture-to-send latency median "
                "%.1f ms, p95 %.1f ms, %d pictures dropped by the encode node\n",
                frames / window, ours * 1000, latency.percentile(0.5), latency.percentile(0.95), dropped);
    if (soak) {
        const bool level = peakChunks <= kChunkBound && otherPeak <= otherFirstHalf + 4 * 1024;
        std::printf("peak %d chunks (bound %d), peak %ld kB besides the chunks (%ld kB in the first half): %s\n",
                    peakChunks, kChunkBound, otherPeak, otherFirstHalf, level ? "levelled off" : "STILL GROWING");
        return 0;
    }
    const FfmpegRun theirs =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "h264", "-y", "/dev/null"});
    const double ref = theirs.frames ? theirs.cpu / theirs.frames : 0;
    std::printf("ffmpeg x11grab+libx264: %.1f frames/s, %.2f ms CPU/frame\n", theirs.frames / double(seconds),
                ref * 1000);
    const double ratio = ref > 0 ? ours / ref : 0;
    std::printf("CPU per frame ratio %.2f (target <= 1.00)%s\n", ratio, ratio <= 1.0 ? "" : "  ABOVE TARGET");
    return 0;
}
