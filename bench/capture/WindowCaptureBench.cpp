// The window engine against ffmpeg's x11grab on the split Xvfb with openbox: a 1280x720 window whose
// pattern changes 30 times a second, taken by the engine's BitBlt and PrintWindow paths into
// 1920x1080 and, in the same run, by x11grab with the same scaling. Prints CPU seconds per frame of
// each and the ratio (target <= 1.5), and the age of the picture when the engine hands it out
// (median, p95; the window stamps the time of each painting into its first row). A frame handed out
// again (same capture time: the engine heard of no change) counts as a repeat, not a frame. Then a
// still window on both paths: new frames per second and cores. Then the picker's refresh as the
// older interface's road calls it (updateWindowList(6), updateDesktopList()) with two monitors and
// 20 windows, twenty times: the GUI thread's stalls (the gaps between the turns of its event loop,
// a 1 ms timer ticking) while the lists and thumbnails are made; targets p95 <= 16 ms, max <= 50 ms.
// With `plain` the moving rows run again with the window layer's plain reads (GetImage over the
// connection instead of MIT-SHM), beside the shared-memory ones.
// Usage: window_capture_bench [seconds, default 20] [plain]
#include "content_source/Config.h"
#include "content_source/WindowCapture.h"
#include "content_source/WindowQueries.h"
#include "content_source/picker/ContentSourceController.h"

#include <windows/windows.h>

#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include "testsupport/SplitDesktop.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace benchsupport;
using namespace content_source;

namespace {

// Counts frames and keeps the age of each delivered picture.
struct Consumer : IContentSource::EventListener {
    void onFrameUpdated(IContentSource::RenderResult r) override
    {
        if (r != IContentSource::Success || !source)
            return;
        auto frame = source->getFrame();
        if (!frame)
            return;
        const int64_t now = nowNs();
        if (frame->getTimestamp() == lastTimestamp) {
            ++repeats;
            return;
        }
        lastTimestamp = frame->getTimestamp();
        ++frames;
        const uint64_t painted = decodeStamp(*frame);
        std::lock_guard<std::mutex> lock(mutex);
        if (painted > 0 && static_cast<int64_t>(painted) < now)
            ages.push_back(double(now - static_cast<int64_t>(painted)) / 1e6);
    }
    // 64 blocks of 16 pixels, scaled 1.5 times: read the middle of each.
    static uint64_t decodeStamp(const Frame& frame)
    {
        const Rect c = frame.getContentRect();
        const int width = frame.getSize().width;
        const auto* pixels = reinterpret_cast<const uint32_t*>(frame.getData());
        uint64_t value = 0;
        for (int bit = 0; bit < 64; ++bit) {
            const int x = c.x + (bit * 16 + 8) * 3 / 2, y = c.y + 12;
            value = value << 1 | (((pixels[static_cast<size_t>(y) * width + x] >> 8) & 0xFF) > 128 ? 1 : 0);
        }
        return value;
    }
    void onSourceLost() override {}
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}

    IContentSource* source = nullptr;
    std::atomic<int> frames{0}, repeats{0};
    int64_t lastTimestamp = 0; // the engine's thread
    std::mutex mutex;
    std::vector<double> ages;
};

struct Run {
    double cpuPerFrame = 0, fps = 0, cores = 0, repeatsPerSecond = 0;
    Stats age;
};

Run runEngine(unsigned long window, int32_t path, int seconds)
{
    WindowCapture engine(static_cast<int64_t>(window));
    engine.forceCapturePath(path);
    auto consumer = std::make_shared<Consumer>();
    consumer->source = &engine;
    engine.setEventListener(consumer);
    engine.setOutputResolution(1920, 1080);
    engine.setOutputColorFormat(ARGB_32BPP_X888);
    engine.setAspectRatioMode(KeepAspectRatio);
    engine.setFrameInterval(33, 100);
    if (engine.open() != IContentSource::Success || engine.start() != IContentSource::Success) {
        std::fprintf(stderr, "the window engine did not start\n");
        std::exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    {
        std::lock_guard<std::mutex> lock(consumer->mutex);
        consumer->ages.clear();
    }
    const int frames0 = consumer->frames, repeats0 = consumer->repeats;
    const double cpu0 = selfCpu();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int frames = consumer->frames - frames0;
    const double cpu = selfCpu() - cpu0;
    const int repeats = consumer->repeats - repeats0;
    engine.close();
    Run r;
    r.fps = double(frames) / seconds;
    r.cores = cpu / seconds;
    r.repeatsPerSecond = double(repeats) / seconds;
    r.cpuPerFrame = frames ? cpu / frames : 0;
    std::lock_guard<std::mutex> lock(consumer->mutex);
    r.age = stats(consumer->ages);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const bool plainToo = argc > 2 && std::string(argv[2]) == "plain";
    testsupport::SplitDesktop desktop(true);
    if (!desktop.ok()) {
        std::fprintf(stderr, "%s\n", desktop.error().c_str());
        return 1;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication app(argc, argv);
    Config::getInstance();
    setWindows(platform::windows::make_windows());

    {
        testsupport::WindowPeer peer({"pattern", "Bench Window", "100", "100", "1280", "720", "animate", "30", "stamp"});
        const unsigned long window = peer.window("Bench Window");
        platform::windows::Geometry g;
        if (!peer.ok() || !windowsLayer()->windowInfo(window, g)) {
            std::fprintf(stderr, "the window did not show\n");
            return 1;
        }
        const Run bitBlt = runEngine(window, WindowCapture::BitBlt, seconds);
        const Run printWindow = runEngine(window, WindowCapture::PrintWindow, seconds);
        std::vector<std::pair<const char*, Run>> plainRuns;
        if (plainToo) {
            setWindows(platform::windows::make_windows_without_shm());
            plainRuns.emplace_back("BitBlt, plain reads", runEngine(window, WindowCapture::BitBlt, seconds));
            plainRuns.emplace_back("PrintWindow, plain reads", runEngine(window, WindowCapture::PrintWindow, seconds));
            setWindows(platform::windows::make_windows());
        }
        const FfmpegRun reference = runFfmpegX11Grab(
            desktop.display() + "+" + std::to_string(g.client.left) + "," + std::to_string(g.client.top), seconds, 30,
            "1280x720", {"-vf", "scale=1920:1080:flags=bilinear"}, {"-f", "null", "-"});
        const double referencePerFrame = reference.frames ? reference.cpu / reference.frames : 0;
        std::printf("window 1280x720 at 30 Hz into 1920x1080, %d s each\n", seconds);
        std::printf("ffmpeg x11grab + scale: %.1f frames/s, %.2f ms CPU/frame\n", double(reference.frames) / seconds,
                    referencePerFrame * 1000);
        std::vector<std::pair<const char*, Run>> rows{{"BitBlt", bitBlt}, {"PrintWindow", printWindow}};
        rows.insert(rows.end(), plainRuns.begin(), plainRuns.end());
        for (const auto& [name, run] : rows) {
            const double ratio = referencePerFrame > 0 ? run.cpuPerFrame / referencePerFrame : 0;
            std::printf("%-12s %.1f frames/s, %.2f ms CPU/frame, ratio %.2f (target <= 1.5): %s; "
                        "picture age median %.1f ms, p95 %.1f ms\n",
                        name, run.fps, run.cpuPerFrame * 1000, ratio, ratio <= 1.5 ? "met" : "MISSED",
                        run.age.median, run.age.p95);
        }
    }

    {
        testsupport::WindowPeer still({"pattern", "Still Window", "100", "100", "1280", "720"});
        if (!still.ok()) {
            std::fprintf(stderr, "the still window did not show\n");
            return 1;
        }
        const unsigned long window = still.window("Still Window");
        for (const auto& [name, path] : {std::pair{"BitBlt", int32_t(WindowCapture::BitBlt)},
                                         std::pair{"PrintWindow", int32_t(WindowCapture::PrintWindow)}}) {
            const Run run = runEngine(window, path, seconds);
            std::printf("still window, %-12s %.2f new frames/s, %.1f repeats/s, %.4f cores (target <= 0.03): %s\n",
                        name, run.fps, run.repeatsPerSecond, run.cores, run.cores <= 0.03 ? "met" : "MISSED");
        }
    }

    // The picker's refresh with two monitors and 20 windows, as the older interface's road calls it.
    std::vector<std::string> arguments;
    for (int i = 0; i < 20; ++i)
        arguments.insert(arguments.end(), {"plain", "Window " + std::to_string(i + 1), std::to_string(40 + (i % 5) * 370),
                                           std::to_string(60 + (i / 5) * 240), "360", "220", "3070C0"});
    testsupport::WindowPeer windows(arguments);
    if (!windows.ok()) {
        std::fprintf(stderr, "the windows did not show\n");
        return 1;
    }
    ContentSourceController controller;
    std::vector<double> gaps;
    int64_t last = nowNs();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const int64_t now = nowNs();
        gaps.push_back(double(now - last) / 1e6);
        last = now;
    });
    int passes = 0;
    const int64_t refreshStart = nowNs();
    for (int i = 0; i < 20; ++i) {
        while (!controller.listsIdle())
            app.processEvents(QEventLoop::AllEvents, 5);
        last = nowNs();
        tick.start();
        // The road's two calls, from the event loop as a click on the picker makes them.
        QTimer::singleShot(0, [&] {
            passes += controller.updateWindowList(6) ? 1 : 0;
            controller.updateDesktopList();
        });
        app.processEvents(QEventLoop::AllEvents, 5);
        while (!controller.listsIdle())
            app.processEvents(QEventLoop::WaitForMoreEvents, 5);
        tick.stop();
    }
    const double refreshSeconds = double(nowNs() - refreshStart) / 1e9;
    const Stats stall = stats(gaps);
    const double worst = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    std::printf("refresh (updateWindowList(6) + updateDesktopList()), 2 monitors + 20 windows, %d passes in %.1f s: "
                "GUI-thread gaps median %.1f ms, p95 %.1f ms (target <= 16), max %.1f ms (target <= 50): %s\n",
                passes, refreshSeconds, stall.median, stall.p95, worst,
                stall.p95 <= 16 && worst <= 50 ? "met" : "MISSED");
    return 0;
}
