// The screen server's capture chain (desktop layer and GrabKit ADVANCED, H.264, 30 frames per second,
// CPU load limit 100 %) on a private Xvfb whose whole 1920x1080 screen changes 30 times a second,
// beside ffmpeg's x11grab encoding with the share's x264 options, in one run: frames per second, CPU
// seconds per second of streaming and peak resident set. Target: CPU per second <= 1.5 x ffmpeg's at a
// frame rate >= 0.9 x ffmpeg's.
// Usage: eds_chain_bench [seconds, default 20]
#include "ChainRun.h"

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace benchsupport;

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

    const QRect whole(0, 0, AnimatedScreen::kWidth, AnimatedScreen::kHeight);
    const ChainRun desktop = runChain(1, whole, seconds, library);
    const ChainRun engine = runChain(3, whole, seconds, library);
    const FfmpegRun grab =
        runFfmpegX11Grab(screen.display(), seconds, 30, "1920x1080", shareX264Args(), {"-f", "null", "-"});
    const ChainRun ffmpeg{double(grab.frames) / seconds, grab.cpu / seconds};
    std::printf("chain, desktop layer: %.1f frames/s, %.2f CPU-s/s\n", desktop.fps, desktop.cpuPerSecond);
    std::printf("chain, GrabKit:       %.1f frames/s, %.2f CPU-s/s\n", engine.fps, engine.cpuPerSecond);
    std::printf("ffmpeg x11grab+x264:  %.1f frames/s, %.2f CPU-s/s, peak RSS %ld kB\n", ffmpeg.fps,
                ffmpeg.cpuPerSecond, grab.maxRssKb);
    std::printf("peak RSS of this process: %ld kB\n", selfRss().peakKb);
    bool met = true;
    for (const auto& [name, run] : {std::pair<const char*, ChainRun>{"desktop layer", desktop}, {"GrabKit", engine}}) {
        const double rate = ffmpeg.fps > 0 ? run.fps / ffmpeg.fps : 0;
        const double cpu = ffmpeg.cpuPerSecond > 0 ? run.cpuPerSecond / ffmpeg.cpuPerSecond : 0;
        const bool ok = rate >= 0.9 && cpu <= 1.5;
        met = met && ok;
        std::printf("%s: rate ratio %.2f (>= 0.9), CPU ratio %.2f (<= 1.5): %s\n", name, rate, cpu,
                    ok ? "met" : "MISSED");
    }
    return met ? 0 : 2;
}
