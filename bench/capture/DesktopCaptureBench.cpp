// Desktop capture over GrabKit against ffmpeg's x11grab on a private Xvfb 1920x1080 whose whole
// screen changes at 60 Hz. Prints frames per second, CPU seconds per frame and the ratios
// (targets: rate >= 0.8, CPU per frame <= 1.5 x ffmpeg's), then the CPU use on a still screen.
// Usage: capture_bench [seconds, default 20]
#include "content_source/ContentSourceFactory.h"
#include "content_source/Frame.h"

#include "testsupport/Xvfb.h"

#include <X11/Xlib.h>
#undef Success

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

using namespace content_source;

namespace {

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

// Child process: repaints the whole screen with shifted bands 60 times a second until killed.
pid_t startAnimator(const std::string& display)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        _exit(1);
    const Window root = DefaultRootWindow(dpy);
    GC gc = XCreateGC(dpy, root, 0, nullptr);
    auto next = std::chrono::steady_clock::now();
    for (unsigned frame = 0;; ++frame) {
        for (int band = 0; band < 30; ++band) {
            XSetForeground(dpy, gc, (0x00F3A1u * (band + frame)) & 0xFFFFFFu);
            XFillRectangle(dpy, root, gc, ((band * 64 + frame * 4) % 1920), 0, 64, 1080);
        }
        XSync(dpy, False);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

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
    double fps = 0;
    double cpuPerFrame = 0;
    double cpu = 0;
};

Run runDesktopCapture(int seconds)
{
    auto source = createContentSource(1, 1);
    auto counter = std::make_shared<Counter>();
    counter->source = source.get();
    source->setEventListener(counter);
    source->setOutputResolution(1920, 1080);
    source->setOutputColorFormat(ARGB_32BPP_X888);
    source->setFrameInterval(16, 1000);
    if (source->open() != IContentSource::Success || source->start() != IContentSource::Success) {
        std::fprintf(stderr, "DesktopCapture did not start\n");
        std::exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int frames0 = counter->frames;
    const double cpu0 = selfCpu();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int frames = counter->frames - frames0;
    const double cpu = selfCpu() - cpu0;
    source->close();
    Run r;
    r.fps = double(frames) / seconds;
    r.cpu = cpu;
    r.cpuPerFrame = frames ? cpu / frames : 0;
    return r;
}

Run runFfmpeg(const std::string& display, int seconds)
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
              "-framerate", "60", "-video_size", "1920x1080", "-i", display.c_str(), "-t", t.c_str(), "-f", "null",
              "-", static_cast<char*>(nullptr));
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
    int frames = 0;
    for (size_t at = err.find("frame="); at != std::string::npos; at = err.find("frame=", at + 1))
        frames = std::atoi(err.c_str() + at + 6 + err.substr(at + 6).find_first_not_of(' '));
    Run r;
    r.cpu = cpuSeconds(usage);
    r.fps = double(frames) / seconds;
    r.cpuPerFrame = frames ? r.cpu / frames : 0;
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
    xvfb.exportDisplay();
    Display* keep = XOpenDisplay(xvfb.display().c_str()); // Xvfb resets when its last client leaves
    const pid_t animator = startAnimator(xvfb.display());

    const Run ours = runDesktopCapture(seconds);
    const Run theirs = runFfmpeg(xvfb.display(), seconds);
    std::printf("DesktopCapture: %.1f frames/s, %.2f ms CPU/frame\n", ours.fps, ours.cpuPerFrame * 1000);
    std::printf("ffmpeg x11grab: %.1f frames/s, %.2f ms CPU/frame\n", theirs.fps, theirs.cpuPerFrame * 1000);
    const double rate = theirs.fps > 0 ? ours.fps / theirs.fps : 0;
    const double cpuRatio = theirs.cpuPerFrame > 0 ? ours.cpuPerFrame / theirs.cpuPerFrame : 0;
    std::printf("rate ratio %.2f (target >= 0.8): %s\n", rate, rate >= 0.8 ? "met" : "MISSED");
    std::printf("CPU per frame ratio %.2f (target <= 1.5): %s\n", cpuRatio, cpuRatio <= 1.5 ? "met" : "MISSED");

    kill(animator, SIGTERM);
    waitpid(animator, nullptr, 0);
    const int still = std::max(1, seconds / 4);
    const Run idle = runDesktopCapture(still);
    std::printf("still screen: %.1f frames/s, %.1f %% of one core\n", idle.fps, idle.cpu / still * 100);
    XCloseDisplay(keep);
    return 0;
}
