// The window engine against ffmpeg's x11grab on the split Xvfb with openbox: a 1280x720 window whose
// pattern changes 30 times a second, taken by the engine's BitBlt and PrintWindow paths into
// 1920x1080 and, in the same run, by x11grab with the same scaling. Prints CPU seconds per frame of
// each and the ratio (target <= 1.5), and the age of the picture when the engine hands it out
// (median, p95; the window stamps the time of each painting into its first row). Then the GUI
// thread's stall in the picker's updateWindowList(6) with eight windows (budget 100 ms).
// Usage: window_capture_bench [seconds, default 20]
#include "content_source/Config.h"
#include "content_source/WindowCapture.h"
#include "content_source/WindowQueries.h"
#include "content_source/picker/ContentSourceController.h"

#include <windows/windows.h>

#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include "testsupport/SplitDesktop.h"

#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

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
    std::atomic<int> frames{0};
    std::mutex mutex;
    std::vector<double> ages;
};

struct Run {
    double cpuPerFrame = 0, fps = 0;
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
    const int frames0 = consumer->frames;
    const double cpu0 = selfCpu();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int frames = consumer->frames - frames0;
    const double cpu = selfCpu() - cpu0;
    engine.close();
    Run r;
    r.fps = double(frames) / seconds;
    r.cpuPerFrame = frames ? cpu / frames : 0;
    std::lock_guard<std::mutex> lock(consumer->mutex);
    r.age = stats(consumer->ages);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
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
        const FfmpegRun reference = runFfmpegX11Grab(
            desktop.display() + "+" + std::to_string(g.client.left) + "," + std::to_string(g.client.top), seconds, 30,
            "1280x720", {"-vf", "scale=1920:1080:flags=bilinear"}, {"-f", "null", "-"});
        const double referencePerFrame = reference.frames ? reference.cpu / reference.frames : 0;
        std::printf("window 1280x720 at 30 Hz into 1920x1080, %d s each\n", seconds);
        std::printf("ffmpeg x11grab + scale: %.1f frames/s, %.2f ms CPU/frame\n", double(reference.frames) / seconds,
                    referencePerFrame * 1000);
        for (const auto& [name, run] : {std::pair{"BitBlt", bitBlt}, std::pair{"PrintWindow", printWindow}}) {
            const double ratio = referencePerFrame > 0 ? run.cpuPerFrame / referencePerFrame : 0;
            std::printf("%-12s %.1f frames/s, %.2f ms CPU/frame, ratio %.2f (target <= 1.5): %s; "
                        "picture age median %.1f ms, p95 %.1f ms\n",
                        name, run.fps, run.cpuPerFrame * 1000, ratio, ratio <= 1.5 ? "met" : "MISSED",
                        run.age.median, run.age.p95);
        }
    }

    // The older picker's list with eight windows: the whole rebuild runs on the GUI thread.
    std::vector<std::string> arguments;
    for (int i = 0; i < 8; ++i)
        arguments.insert(arguments.end(), {"plain", "Window " + std::to_string(i + 1), std::to_string(40 + (i % 4) * 460),
                                           std::to_string(60 + (i / 4) * 480), "420", "380", "3070C0"});
    testsupport::WindowPeer windows(arguments);
    if (!windows.ok()) {
        std::fprintf(stderr, "the windows did not show\n");
        return 1;
    }
    ContentSourceController controller;
    std::vector<double> stalls;
    for (int i = 0; i < 20; ++i) {
        const int64_t start = nowNs();
        controller.updateWindowList(6);
        stalls.push_back(double(nowNs() - start) / 1e6);
    }
    const Stats stall = stats(stalls);
    std::printf("updateWindowList(6), 2 monitors + 6 of 8 windows: GUI stall median %.1f ms, p95 %.1f ms "
                "(budget 100 ms): %s\n",
                stall.median, stall.p95, stall.p95 <= 100 ? "met" : "MISSED");
    return 0;
}
