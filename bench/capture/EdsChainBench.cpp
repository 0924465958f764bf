// The screen server's capture chain (desktop layer and GrabKit ADVANCED, H.264, 30 frames per second,
// CPU load limit 100 %) on a private Xvfb whose whole 1920x1080 screen changes 30 times a second,
// beside ffmpeg's x11grab encoding with the share's x264 options, in one run: frames per second, CPU
// seconds per second of streaming and peak resident set. Target: CPU per second <= 1.5 x ffmpeg's at a
// frame rate >= 0.9 x ffmpeg's.
// Usage: eds_chain_bench [seconds, default 20]
#include "eds/EDSScreenGrabber.h"
#include "eds/EDSTolviCapturingElement.h"

#include "codecs/EDSH264Codec.h"
#include "codecs/X264Library.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSScreenGrabberElement.h"

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace benchsupport;

namespace {

class BenchHost : public EDSGrabberHost {
public:
    int mfGetMaximumCPULoad() const override { return 100; }
    int mfGetCapturingEngineType() const override { return engine; }
    int mfGetCodecType() const override { return 2; }
    EDSCodec* mfGetCodec() const override { return codec.get(); }
    QRect mfGetCaptureRect(int* rotation) const override
    {
        if (rotation)
            *rotation = 0;
        return QRect(0, 0, AnimatedScreen::kWidth, AnimatedScreen::kHeight);
    }
    float mfGetCurrentFrameRate() const override { return 30.0f; }
    void mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper) override { ++frames; }

    int engine = 1;
    std::unique_ptr<EDSCodec> codec;
    int frames = 0;
};

struct Run {
    double fps = 0, cpuPerSecond = 0;
};

Run runChain(int engine, int seconds, std::shared_ptr<const X264Library> library)
{
    BenchHost host;
    host.engine = engine;
    host.codec = std::make_unique<EDSH264Codec>(library);
    EDSScreenGrabberThread thread(&host, nullptr);
    thread.mpSetTargetResolution(AnimatedScreen::kWidth, AnimatedScreen::kHeight, 0, 0);
    thread.mpStart(false);
    thread.mpResume();
    // The frames arrive through this thread's event loop; it sleeps between them.
    const auto runFor = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    runFor(2000); // pools filled, encoder opened
    const int framesBefore = host.frames;
    const double cpuBefore = selfCpu();
    const int64_t start = nowNs();
    runFor(seconds * 1000);
    const double wall = double(nowNs() - start) / 1e9;
    Run r{double(host.frames - framesBefore) / wall, (selfCpu() - cpuBefore) / wall};
    thread.mpStop();
    QCoreApplication::processEvents();
    EDSTolviCapturingElement::releaseCaptureEngine();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QCoreApplication app(argc, argv);
    auto library = X264Library::load("libx264.so.164");
    if (!library) {
        std::fprintf(stderr, "libx264.so.164 is not installed\n");
        return 1;
    }
    AnimatedScreen screen(30);
    if (!screen.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    screen.exportDisplay();

    const Run desktop = runChain(1, seconds, library);
    const Run engine = runChain(3, seconds, library);
    const FfmpegRun grab =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "null", "-"});
    const Run ffmpeg{double(grab.frames) / seconds, grab.cpu / seconds};
    std::printf("chain, desktop layer: %.1f frames/s, %.2f CPU-s/s\n", desktop.fps, desktop.cpuPerSecond);
    std::printf("chain, GrabKit:       %.1f frames/s, %.2f CPU-s/s\n", engine.fps, engine.cpuPerSecond);
    std::printf("ffmpeg x11grab+x264:  %.1f frames/s, %.2f CPU-s/s, peak RSS %ld kB\n", ffmpeg.fps,
                ffmpeg.cpuPerSecond, grab.maxRssKb);
    std::printf("peak RSS of this process: %ld kB\n", selfRss().peakKb);
    bool met = true;
    for (const auto& [name, run] : {std::pair<const char*, Run>{"desktop layer", desktop}, {"GrabKit", engine}}) {
        const double rate = ffmpeg.fps > 0 ? run.fps / ffmpeg.fps : 0;
        const double cpu = ffmpeg.cpuPerSecond > 0 ? run.cpuPerSecond / ffmpeg.cpuPerSecond : 0;
        const bool ok = rate >= 0.9 && cpu <= 1.5;
        met = met && ok;
        std::printf("%s: rate ratio %.2f (>= 0.9), CPU ratio %.2f (<= 1.5): %s\n", name, rate, cpu,
                    ok ? "met" : "MISSED");
    }
    return met ? 0 : 2;
}
