// The older mirroring road, one run: the python3 fake receiver (tests/peers/mbp) on 127.0.0.1, a
// mirroring session logged in over loopback TCP channels, and a synthetic 1920x1080 capture that
// repaints the whole screen at the capture engine's 30 frames/s. For JPEG (receiver codecs {4})
// and H.264 ({4, 7}): frames/s that reached the receiver and this process's CPU per frame (the
// receiver runs in its own process). Then the JPEG encoder against cjpeg -quality 80 on the same
// PPM picture (CPU per picture and file size, as ratios), and the command round trip (GetDeviceCap,
// request 0x80 to answer 0x81) on an idle link: median and p99.
// Usage: mbp_share_bench [seconds per codec, default 10] [round trips, default 500]
#include <FakeReceiver.h>
#include <JpegEncoder.h>
#include <ReflexiaClient.h>
#include <TcpIOChannel.h>

#include <OneScreenDesktop.h>
#include <eds/DesktopInterface.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <benchsupport/Measure.h>

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace benchsupport;

// The receiver, the capture, the desktop and the JPEG comparison share this size. One picture at 4
// bytes per pixel takes 1920 * 1080 * 4 = 8294400 bytes.
constexpr int W = 1920, H = 1080;

// A moving diagonal gradient with a sharp grid: every frame differs everywhere.
void paint(std::vector<uint8_t>& pixels, int frame)
{
    for (int y = 0; y < H; ++y) {
        uint8_t* row = pixels.data() + size_t(y) * W * 4;
        for (int x = 0; x < W; ++x) {
            // Grid lines are 2 pixels thick and 64 apart, and move 4 pixels left and 2 up per
            // frame. The vertical line at x = 64 in frame 0 is at x = 60 in frame 1, as (60 + 4) %
            // 64 = 0.
            const bool grid = ((x + frame * 4) % 64) < 2 || ((y + frame * 2) % 64) < 2;
            // The cast wraps at 256, which makes the gradient repeat: x = 260 in frame 0 gives 4.
            row[x * 4 + 0] = grid ? 255 : uint8_t(x + frame * 3);
            row[x * 4 + 1] = grid ? 255 : uint8_t(y + frame);
            row[x * 4 + 2] = grid ? 255 : uint8_t((x + y) / 8);
            row[x * 4 + 3] = 255;
        }
    }
}

// The capture engine at its 30 frames/s, painting on its own thread as the real one grabs.
class SyntheticEngine : public CaptureEngine {
public:
    // The thread must be joined before its member is destroyed, because destroying a joinable
    // std::thread ends the process.
    ~SyntheticEngine() override { stop(); }
    void setup(int, bool) override {}
    void setMode(int) override {}
    void setCallback(CaptureFrameCallback callback, void* context, int width, int height) override
    {
        // run() reads the callback and context without a lock, so the thread has to be finished
        // before they change. Capturing resumes only with the next start().
        stop();
        m_callback = callback;
        m_context = context;
        m_width = width;
        m_height = height;
    }
    void start() override
    {
        // A second start() first ends the earlier thread, since assigning over a joinable
        // std::thread would terminate the process.
        stop();
        // Set before the thread is created; otherwise run() could see false and leave without
        // painting.
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }
    void stop() override
    {
        // The painter sees the flag after its current frame and sleep, so stop() can block for
        // about one frame period plus the callback's time. It must not be called from the
        // callback, where the thread would be joining itself.
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }
    void refresh() override {} // every frame is painted anew
    void getWindowSize(int& width, int& height) override
    {
        width = W;
        height = H;
    }
    void getBitsPerPixel(int& bits) override { bits = 32; }

private:
    void run()
    {
        // One buffer serves all frames of a run, so the pixels handed to the callback are
        // overwritten by the next frame.
        std::vector<uint8_t> pixels(size_t(W) * H * 4);
        auto next = std::chrono::steady_clock::now();
        for (int frame = 0; m_running; ++frame) {
            paint(pixels, frame);
            // The time value follows the frame number, not the clock: frame 30 carries 990, even
            // if painting runs late.
            CaptureFrameInfo info{pixels.data(), 0, uint32_t(frame * 33), uint32_t(pixels.size()), W, H};
            if (m_callback)
                m_callback(&info, m_context);
            // The deadline advances from the previous deadline, not from now, so painting and
            // callback time do not stretch the period. After a slow frame the sleep returns at
            // once until the loop has caught up.
            next += std::chrono::milliseconds(33);
            std::this_thread::sleep_until(next);
        }
    }

    // Atomic because the controlling thread writes it while the painting thread polls it.
    std::atomic<bool> m_running{false};
    std::thread m_thread;
    CaptureFrameCallback m_callback = nullptr;
    void* m_context = nullptr;
    int m_width = 0, m_height = 0;
};

// Members are destroyed in reverse order, so the client goes before the channels it was given as
// raw pointers, and the receiver goes last. Keep this order: the early returns in share() and
// roundTrips() depend on it.
struct Session {
    FakeReceiver receiver;
    std::unique_ptr<TcpIOChannel> command, data;
    std::unique_ptr<ReflexiaClient> client;

    // The receiver has to start first, because both channels take their ports from it. The codec
    // list is what it is told to offer, and so steers the codec the session ends up with.
    bool open(const std::string& codecs)
    {
        if (!receiver.start({"--codecs", codecs, "--fbf", "0x08", "--width", std::to_string(W), "--height",
                             std::to_string(H)}))
            return false;
        command = std::make_unique<TcpIOChannel>(receiver.commandAddress(), 5000);
        command->setLabels("jtdyunpmYGVW", "etocygouUYSB");
        data = std::make_unique<TcpIOChannel>("127.0.0.1:" + std::to_string(receiver.dataPort()), 5000);
        data->setLabels("", "mbpib");
        client = std::make_unique<ReflexiaClient>(std::make_unique<SyntheticEngine>());
        // The extended login on the data channel is tried only after the command login has
        // returned 0.
        return client->mpLogin(command.get(), QStringLiteral("Bench"), QString()) == 0 &&
               client->mpExtendedLogin(data.get()) == 0;
    }
    void close()
    {
        // The client is torn down while its peer is still running; the channels live on until the
        // Session itself is destroyed.
        client.reset();
        receiver.stop();
    }
};

// Takes a copy so that sorting leaves the caller's samples in their order. The index is size * p
// rounded down and capped at the last element: 500 samples at 0.99 give index 495, the 496th
// smallest. No samples give 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

bool share(const char* name, const std::string& codecs, int expectedCodec, int seconds)
{
    Session s;
    if (!s.open(codecs)) {
        std::printf("%s: login failed\n", name);
        return false;
    }
    // The codec is checked after the start, so that figures of another codec are never printed
    // under this name.
    if (s.client->mpStart(s.data.get(), 128) < 0 || s.client->codecFormat() != expectedCodec) {
        std::printf("%s: start failed (codec %d)\n", name, s.client->codecFormat());
        return false;
    }
    // Warm up (x264's first frames, the receiver's connection), then measure.
    s.receiver.waitForEvent("frame", 10, std::chrono::seconds(30));
    // Serves both as the starting count and as the index of the first measured frame in the event
    // list, which keeps the warm-up frames out of the payload sum.
    const size_t frames0 = s.receiver.events("frame").size();
    const double cpu0 = selfCpu();
    const int64_t t0 = nowNs();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const size_t frames1 = s.receiver.events("frame").size();
    const double cpu1 = selfCpu();
    const double wall = double(nowNs() - t0) / 1e9;
    long long bytes = 0;
    // Frames keep arriving after frames1 was taken, so this list can be longer; the loop stops at
    // frames1 to match the counted frames.
    const auto all = s.receiver.events("frame");
    for (size_t i = frames0; i < frames1 && i < all.size(); ++i)
        bytes += all[i].number("size");
    s.client->mpStop();
    const double frames = double(frames1 - frames0);
    // CPU-s/s is the share of one core in use. With 300 frames and 1.5 CPU seconds in 10 s, this
    // prints 30.0 frames/s, 0.150 and 5.00 ms per frame.
    std::printf("%-5s frames/s %6.1f   CPU-s/s %5.3f   CPU per frame %7.2f ms   payload %7.1f kB/frame\n", name,
                frames / wall, (cpu1 - cpu0) / wall, frames > 0 ? (cpu1 - cpu0) * 1000 / frames : 0.0,
                frames > 0 ? double(bytes) / frames / 1024 : 0.0);
    s.close();
    return true;
}

void jpegAgainstCjpeg(int pictures)
{
    if (testsupport::findProgram("cjpeg").empty()) {
        std::printf("JPEG  cjpeg is not installed (libjpeg-turbo-progs): no reference\n");
        return;
    }
    testsupport::TempDir dir;
    std::vector<uint8_t> pixels(size_t(W) * H * 4);
    paint(pixels, 0);
    const std::string ppm = dir.file("screen.ppm");
    {
        std::ofstream out(ppm, std::ios::binary);
        // A binary PPM is this short text header followed by raw R, G, B bytes, hence the
        // reordering and the dropped fourth byte below.
        out << "P6\n" << W << " " << H << "\n255\n";
        for (size_t i = 0; i < pixels.size(); i += 4) {
            // The pictures are B, G, R, X in memory.
            out.put(char(pixels[i + 2]));
            out.put(char(pixels[i + 1]));
            out.put(char(pixels[i + 0]));
        }
    }
    JpegEncoder encoder;
    encoder.open(W, H);
    std::vector<uint8_t> output(size_t(W) * H * 4);
    int length = 0, kind = 0;
    // One encode before the clock starts keeps any first-call cost out of the average.
    encoder.encode(pixels.data(), output.data(), int(output.size()), &length, W, H, &kind);
    const double ours0 = selfCpu();
    for (int i = 0; i < pictures; ++i)
        encoder.encode(pixels.data(), output.data(), int(output.size()), &length, W, H, &kind);
    const double oursMs = (selfCpu() - ours0) * 1000 / pictures;

    const std::string jpg = dir.file("screen.jpg");
    rusage before{}, after{};
    // RUSAGE_CHILDREN sums the children that have ended and been waited for, including earlier
    // ones, so only the difference between two readings belongs to the cjpeg runs.
    getrusage(RUSAGE_CHILDREN, &before);
    for (int i = 0; i < pictures; ++i)
        testsupport::runProcess("cjpeg", {"-quality", "80", "-outfile", jpg, ppm});
    getrusage(RUSAGE_CHILDREN, &after);
    const double theirsMs = (cpuSeconds(after) - cpuSeconds(before)) * 1000 / pictures;
    // Opened at the end, so tellg gives the file size.
    std::ifstream in(jpg, std::ios::binary | std::ios::ate);
    const double theirBytes = double(in.tellg());
    // cjpeg's own start and exit: the same run on a 16x16 picture.
    const std::string tiny = dir.file("tiny.ppm");
    {
        // 16 * 16 * 3 = 768 bytes of one flat colour leave almost nothing to encode, so the CPU
        // time is nearly all process start.
        std::ofstream out(tiny, std::ios::binary);
        out << "P6\n16 16\n255\n" << std::string(16 * 16 * 3, '\x40');
    }
    getrusage(RUSAGE_CHILDREN, &before);
    for (int i = 0; i < pictures; ++i)
        testsupport::runProcess("cjpeg", {"-quality", "80", "-outfile", dir.file("tiny.jpg"), tiny});
    getrusage(RUSAGE_CHILDREN, &after);
    const double startMs = (cpuSeconds(after) - cpuSeconds(before)) * 1000 / pictures;
    // The floor keeps the ratio finite when the two averages are about equal. With 14 ms in total
    // and 2 ms of start, 12 ms remain, and an encoder at 6 ms gives a ratio of 0.50.
    const double encodeMs = std::max(0.01, theirsMs - startMs);
    std::printf("JPEG  encoder %6.2f ms CPU, %7.1f kB   cjpeg -quality 80 %6.2f ms CPU (%.2f of it its start), "
                "%7.1f kB\n      ratio CPU %.2f (against cjpeg without its start), size %.2f\n",
                oursMs, length / 1024.0, theirsMs, startMs, theirBytes / 1024, oursMs / encodeMs,
                theirBytes > 0 ? length / theirBytes : 0.0);
}

void roundTrips(int count)
{
    Session s;
    // mpStart is never called in this session, so no mirroring frames compete with the requests.
    if (!s.open("4,7")) {
        std::printf("round trip: login failed\n");
        return;
    }
    std::vector<double> ms;
    MBPDeviceCaps caps;
    for (int i = 0; i < count; ++i) {
        const int64_t t0 = nowNs();
        // A failed request ends the series; the printed count tells how many samples the
        // percentiles rest on.
        if (s.client->commandClient().GetDeviceCap(caps) < 0)
            break;
        ms.push_back(double(nowNs() - t0) / 1e6);
    }
    std::printf("request round trip (GetDeviceCap, %zu): median %.3f ms   p99 %.3f ms\n", ms.size(),
                percentile(ms, 0.5), percentile(ms, 0.99));
    s.close();
}

double loadAverage()
{
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        // The first number in /proc/loadavg is the one-minute average. An unreadable file or
        // number yields 0.
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, which the lower bound turns into 1.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int trips = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    installOneScreenDesktop(W, H);
    {
        // Painting runs inside this process and so is part of share()'s CPU figures. Measuring it
        // alone lets a reader subtract it: 20 ms per frame with 4 ms of painting leaves 16 ms.
        std::vector<uint8_t> pixels(size_t(W) * H * 4);
        const double cpu0 = selfCpu();
        for (int i = 0; i < 30; ++i)
            paint(pixels, i);
        std::printf("synthetic painting: %.2f ms CPU per frame (counted in the CPU per frame below)\n",
                    (selfCpu() - cpu0) * 1000 / 30);
    }
    std::printf("mbp_share_bench: %d s per codec, synthetic %dx%d capture at 30 frames/s, load average %.1f\n",
                seconds, W, H, loadAverage());
    // The results are not used: a codec that fails prints its own message, the remaining
    // measurements still run, and the exit code stays 0.
    share("JPEG", "4", 4, seconds);
    share("H.264", "4,7", 7, seconds);
    jpegAgainstCjpeg(30);
    roundTrips(trips);
    // Compared with the value printed at the start, this hints at whether other work disturbed the
    // run.
    std::printf("load average at the end %.1f\n", loadAverage());
    return 0;
}
