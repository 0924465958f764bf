// Desktop capture over GrabKit against ffmpeg's x11grab on a private Xvfb 1920x1080 whose whole
// screen changes at 60 Hz. Prints frames per second, CPU seconds per frame and the ratios
// (targets: rate >= 0.8, CPU per frame <= 1.5 x ffmpeg's), then the CPU use on a still screen.
// Usage: capture_bench [seconds, default 20]
#include "content_source/ContentSourceFactory.h"
#include "content_source/Frame.h"

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace benchsupport;
using namespace content_source;

namespace {

// Measures how fast and how cheaply a capture source delivers frames, then puts ffmpeg through the
// same length of run for comparison. The source calls the listener, which counts usable frames
// while runDesktopCapture sleeps; the frame count and CPU reading at both ends of that sleep give
// the result. The two captures run one after the other, so neither takes CPU from the other.
struct Counter : IContentSource::EventListener {
    std::atomic<int> frames{0};
    IContentSource* source = nullptr;
    void onFrameUpdated(IContentSource::RenderResult r) override
    {
        if (r == IContentSource::Success && source && source->getFrame())
            ++frames;
    }
    void onSourceLost() override {}
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}
};

struct Run {
    // Rates are per second of wall time; both CPU fields are in seconds, and main multiplies by
    // 1000 to print milliseconds.
    double fps = 0;
    double cpuPerFrame = 0;
    double cpu = 0;
};

Run runDesktopCapture(int seconds)
{
    auto source = createContentSource(1, 1);
    auto counter = std::make_shared<Counter>();
    // The pointer is set before the listener is registered, because the callback ignores updates
    // while it is null.
    counter->source = source.get();
    source->setEventListener(counter);
    source->setOutputResolution(1920, 1080);
    source->setOutputColorFormat(ARGB_32BPP_X888);
    source->setFrameInterval(16, 1000);
    if (source->open() != IContentSource::Success || source->start() != IContentSource::Success) {
        std::fprintf(stderr, "DesktopCapture did not start\n");
        std::exit(1);
    }
    // Start-up frames and start-up CPU fall into this half second, before both baselines are read.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int frames0 = counter->frames;
    const double cpu0 = selfCpu();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int frames = counter->frames - frames0;
    const double cpu = selfCpu() - cpu0;
    // Closed only after both readings, so shutdown costs are not measured.
    source->close();
    Run r;
    r.fps = double(frames) / seconds;
    r.cpu = cpu;
    // For example, 1200 frames and 6 CPU seconds give 0.005 s per frame; no frames gives 0 instead
    // of a division by zero.
    r.cpuPerFrame = frames ? cpu / frames : 0;
    return r;
}

Run runFfmpeg(const std::string& display, int seconds)
{
    const FfmpegRun run = runFfmpegX11Grab(display, seconds, 60, "1920x1080", {}, {"-f", "null", "-"});
    Run r;
    r.cpu = run.cpu;
    r.fps = double(run.frames) / seconds;
    r.cpuPerFrame = run.frames ? r.cpu / run.frames : 0;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number, zero and negatives all become 1, so the divisions by seconds stay
    // valid.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    AnimatedScreen screen(60);
    if (!screen.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    // Must precede runDesktopCapture, which is given no display name, unlike runFfmpeg.
    screen.exportDisplay();

    const Run ours = runDesktopCapture(seconds);
    const Run theirs = runFfmpeg(screen.display(), seconds);
    std::printf("DesktopCapture: %.1f frames/s, %.2f ms CPU/frame\n", ours.fps, ours.cpuPerFrame * 1000);
    std::printf("ffmpeg x11grab: %.1f frames/s, %.2f ms CPU/frame\n", theirs.fps, theirs.cpuPerFrame * 1000);
    const double rate = theirs.fps > 0 ? ours.fps / theirs.fps : 0;
    const double cpuRatio = theirs.cpuPerFrame > 0 ? ours.cpuPerFrame / theirs.cpuPerFrame : 0;
    std::printf("rate ratio %.2f (target >= 0.8): %s\n", rate, rate >= 0.8 ? "met" : "MISSED");
    std::printf("CPU per frame ratio %.2f (target <= 1.5): %s\n", cpuRatio, cpuRatio <= 1.5 ? "met" : "MISSED");

    screen.stopAnimator();
    // A quarter of the run, 5 s for the default 20; 3 / 4 truncates to 0 and is raised to 1.
    const int still = std::max(1, seconds / 4);
    const Run idle = runDesktopCapture(still);
    std::printf("still screen: %.1f frames/s, %.1f %% of one core\n", idle.fps, idle.cpu / still * 100);
    return 0;
}
