// The element pipeline as a share runs it: a private Xvfb 1920x1080 repainted at 30 Hz is grabbed
// by UPCapturingElement (no rate cap: the owner offers an item every 10 ms), padded to 1920x1088,
// encoded (mode 0) and sent encrypted to a data-plane peer on 127.0.0.1 that acknowledges every
// frame; the peer runs in a child process so that its decryption is not counted as ours. Then
// ffmpeg grabs and encodes the same screen with the same x264 options.
// Prints frames per second, CPU seconds per frame (rusage), latency per frame (item filled ->
// received by the peer; median, 95th percentile) and the encode time, with the targets
// (CPU per frame <= 1.0 x ffmpeg's, latency <= encode time + 33 ms).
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
#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/MyPlatform.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/Xvfb.h"

#include <unifiedprotocoldataplane/Base64.h>
#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/EventListener.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <X11/Xlib.h>
#undef Success

#include <algorithm>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace unifiedprotocoldataplane;

constexpr int W = 1920, H = 1080, PAD = 8;

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuSeconds(const rusage& r)
{
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

double selfCpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return cpuSeconds(r);
}

std::string key(int bytes, int seed)
{
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        raw[static_cast<size_t>(i)] = uint8_t(seed * 31 + i);
    std::string text;
    createBase64()->encode(raw, text);
    return text;
}

// Child process: repaints the whole screen with shifted bands 30 times a second until killed.
pid_t startAnimator(const std::string& display)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the bench
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        _exit(1);
    const Window root = DefaultRootWindow(dpy);
    GC gc = XCreateGC(dpy, root, 0, nullptr);
    auto next = std::chrono::steady_clock::now();
    for (unsigned frame = 0;; ++frame) {
        for (int band = 0; band < 30; ++band) {
            XSetForeground(dpy, gc, (0x00F3A1u * (band + frame)) & 0xFFFFFFu);
            XFillRectangle(dpy, root, gc, ((band * 64 + frame * 4) % W), 0, 64, H);
        }
        XSync(dpy, False);
        next += std::chrono::microseconds(33333);
        std::this_thread::sleep_until(next);
    }
}

// The Base Unit's data plane in a child process: acknowledges each frame at once and reports
// (frame number, receive time) pairs through `out` when `in` closes.
struct Peer : EventListener {
    void frame(const FrameHeader& h) { received.emplace_back(h.value2, nowNs()); }
    void videoFrameEvent(const FrameHeader& h, const uint8_t*, uint32_t) override
    {
        frame(h);
        stream->sendAck(FrameAck{h.value2, 0, 0, 0, 0});
    }
    MyPlatform platform;
    std::unique_ptr<DataPlaneServer> stream;
    std::vector<std::pair<uint32_t, int64_t>> received;
};

[[noreturn]] void runPeer(int in, int out, int argc, char** argv)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    QTcpServer server;
    server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 port = server.serverPort();
    if (write(out, &port, sizeof port) != sizeof port)
        _exit(1);
    Peer peer;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto* connection = new EDSNetworkConnection(socket);
            QObject::connect(connection, &EDSNetworkConnection::sgDescriptorReceived, [&peer, connection](QString) {
                peer.stream = createDataPlaneServer(&peer.platform);
                peer.stream->setEventListener(&peer);
                peer.stream->setKeys(key(32, 1), key(16, 2));
                peer.stream->setNonceRange(1u << 20, 1u << 24);
                peer.stream->setChannel(
                    std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
            });
            connection->mpWaitForDescriptor();
        }
    });
    QSocketNotifier closed(in, QSocketNotifier::Read);
    QObject::connect(&closed, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    app.exec();
    const uint64_t n = peer.received.size();
    if (write(out, &n, sizeof n) != sizeof n)
        _exit(1);
    for (const auto& r : peer.received)
        if (write(out, &r, sizeof r) != sizeof r)
            _exit(1);
    _exit(0);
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

struct Stats {
    double median = 0, p95 = 0;
};

Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    return s;
}

struct FfmpegRun {
    double cpu = 0;
    int frames = 0;
};

FfmpegRun runFfmpeg(const std::string& display, int seconds)
{
    int errPipe[2];
    if (pipe(errPipe) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        const std::string t = std::to_string(seconds);
        execl("/usr/bin/ffmpeg", "ffmpeg", "-nostdin", "-loglevel", "info", "-f", "x11grab", "-draw_mouse", "0",
              "-framerate", "30", "-video_size", "1920x1080", "-i", display.c_str(), "-c:v", "libx264", "-preset",
              "ultrafast", "-tune", "zerolatency", "-x264-params",
              "fps=30:keyint=infinite:min-keyint=infinite:crf=23:crf-max=35:partitions=i4x4,i8x8:8x8dct=1:"
              "intra-refresh=1:vbv-maxrate=6000:vbv-bufsize=6000",
              "-t", t.c_str(), "-f", "h264", "-y", "/dev/null", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errPipe[1]);
    std::string err;
    char buf[4096];
    ssize_t n;
    while ((n = read(errPipe[0], buf, sizeof buf)) > 0)
        err.append(buf, static_cast<size_t>(n));
    close(errPipe[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    FfmpegRun r;
    for (size_t at = err.find("frame="); at != std::string::npos; at = err.find("frame=", at + 1))
        r.frames = std::atoi(err.c_str() + at + 6 + err.substr(at + 6).find_first_not_of(' '));
    r.cpu = cpuSeconds(usage);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    testsupport::Xvfb xvfb("1920x1080x24");
    if (!xvfb.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    Display* keep = XOpenDisplay(xvfb.display().c_str()); // Xvfb resets when its last client leaves
    const pid_t animator = startAnimator(xvfb.display());
    int toPeer[2], fromPeer[2];
    // Made after the animator, closed on exec: no other child keeps the peer's pipe open.
    if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0)
        return 1;
    const pid_t peerPid = fork();
    if (peerPid == 0) {
        close(toPeer[1]);
        close(fromPeer[0]);
        runPeer(toPeer[0], fromPeer[1], argc, argv);
    }
    close(toPeer[0]);
    close(fromPeer[1]);
    quint16 port = 0;
    if (read(fromPeer[0], &port, sizeof port) != sizeof port || port == 0) {
        std::fprintf(stderr, "the data-plane peer did not start\n");
        return 1;
    }

    xvfb.exportDisplay();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    // Our connections go to the peer's port on loopback, whatever port the element names.
    struct Client : EDSConnectionClient {
        quint16 port;
        EDSAbstractConnection* mpAddConnection(QString descriptor, QString) override
        {
            return new EDSNetworkConnection(QStringLiteral("127.0.0.1"), port, descriptor);
        }
    } client;
    client.port = port;
    EDSTimerTimestampProvider clock;
    BenchGrabber grabber(&clock, &client);
    grabber.start();
    grabber.resume();
    grabber.output->mpSetKeys(QString::fromStdString(key(32, 1)), QString::fromStdString(key(16, 2)));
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
    const int64_t t0 = nowNs();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = selfCpu() - cpu0;
    const int64_t t1 = nowNs();
    ticker.stop();
    grabber.stop();

    close(toPeer[1]);
    uint64_t count = 0;
    std::vector<std::pair<uint32_t, int64_t>> received;
    if (read(fromPeer[0], &count, sizeof count) == sizeof count) {
        received.resize(count);
        for (auto& r : received)
            if (read(fromPeer[0], &r, sizeof r) != sizeof r)
                break;
    }
    waitpid(peerPid, nullptr, 0);

    std::vector<double> latency, encode;
    int frames = 0;
    for (const auto& r : received) {
        if (r.first < firstFrame || r.second > t1)
            continue;
        ++frames;
        const auto f = grabber.filled.find(r.first);
        if (f != grabber.filled.end())
            latency.push_back((r.second - f->second) / 1e6);
        const auto s = grabber.encodeStart.find(r.first), e = grabber.encodeEnd.find(r.first);
        if (s != grabber.encodeStart.end() && e != grabber.encodeEnd.end())
            encode.push_back((e->second - s->second) / 1e6);
    }
    const double window = (t1 - t0) / 1e9;
    const FfmpegRun theirs = runFfmpeg(xvfb.display(), seconds);
    kill(animator, SIGTERM);
    waitpid(animator, nullptr, 0);
    XCloseDisplay(keep);

    const double ours = frames ? cpu / frames : 0;
    const double ref = theirs.frames ? theirs.cpu / theirs.frames : 0;
    const Stats lat = stats(latency), enc = stats(encode);
    std::printf("element pipeline: %.1f frames/s, %.2f ms CPU/frame, latency median %.1f ms, p95 %.1f ms, "
                "encode median %.1f ms\n",
                frames / window, ours * 1000, lat.median, lat.p95, enc.median);
    std::printf("ffmpeg x11grab+libx264: %.1f frames/s, %.2f ms CPU/frame\n", theirs.frames / double(seconds),
                ref * 1000);
    const double ratio = ref > 0 ? ours / ref : 0;
    std::printf("CPU per frame ratio %.2f (target <= 1.00)%s\n", ratio, ratio <= 1.0 ? "" : "  ABOVE TARGET");
    std::printf("latency median %.1f ms vs encode + 33 ms = %.1f ms%s\n", lat.median, enc.median + 33,
                lat.median <= enc.median + 33 ? "" : "  ABOVE TARGET");
    return 0;
}
