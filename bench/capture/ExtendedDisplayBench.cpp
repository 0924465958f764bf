// The extended display's share cost beside the primary screen's, on a private Xorg with the dummy
// video driver (root only): the X server's virtual display driver grows the screen to 3840x1080 with
// the virtual monitor right of the first, an animator for each monitor repaints it 30 times a second,
// and the screen server's capture chain (desktop layer, H.264, 30 frames per second) captures one
// monitor at a time: frames per second and CPU seconds per second of streaming; then the desktop
// layer's grab of each monitor alone, 300 times: median and 95th percentile in milliseconds (the
// capture's share of a frame's latency). Target: the extended display within 10 % of the primary
// screen in frame rate and CPU.
// Usage: extended_display_bench [seconds, default 15]
#include "ChainRun.h"

#include "eds/Desktop.h"
#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/VirtualDisplaySetup.h"

#include <benchsupport/Measure.h>
#include <benchsupport/ScreenAnimator.h>
#include <testsupport/XorgDummy.h>

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>

using namespace benchsupport;
namespace di = edscommon::desktopinterface;

namespace {

struct Run {
    ChainRun chain;
    Stats grabMs;
};

Run measure(const QRect& rect, int seconds, std::shared_ptr<const X264Library> library)
{
    Run r;
    r.chain = runChain(1, rect, seconds, library);
    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    std::vector<double> grabs;
    for (int i = 0; i < 300; ++i) {
        auto* image = new EDSScreenGrabberImage;
        const int64_t t = nowNs();
        if (desktop->mfGrabScreenRect(rect, false, image))
            grabs.push_back(double(nowNs() - t) / 1e6);
        image->mpRef(QString());
        image->mpUnRef(QString());
    }
    r.grabMs = stats(grabs);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QCoreApplication app(argc, argv);
    auto library = X264Library::load("libx264.so.164");
    if (!library) {
        std::fprintf(stderr, "libx264.so.164 is not installed\n");
        return 1;
    }
    const std::string missing = testsupport::XorgDummy::missing();
    if (!missing.empty()) {
        std::fprintf(stderr, "needs %s\n", missing.c_str());
        return 1;
    }
    testsupport::XorgDummy xorg;
    if (!xorg.isRunning()) {
        std::fprintf(stderr, "Xorg did not start:\n%s\n", xorg.log().c_str());
        return 1;
    }
    xorg.exportDisplay();
    ::unsetenv("WAYLAND_DISPLAY");
    edscommon::virtualdisplaysetup::install();
    di::storeDesktopState();
    if (!di::requestExtendedDesktop({1, 0})) {
        std::fprintf(stderr, "the desktop did not extend: %s\n",
                     edscommon::virtualdisplaysetup::unavailableReason().toStdString().c_str());
        return 1;
    }
    const EDSDesktopConfiguration c = di::getDesktopConfiguration();
    if (!c.capturedScreen || !c.capturedScreen->virtualScreen) {
        std::fprintf(stderr, "no virtual screen after extending\n");
        return 1;
    }
    const QRect virtualRect = c.capturedScreen->geometry;
    const QRect primaryRect(0, 0, virtualRect.left(), virtualRect.height());
    // Each monitor changes the same way: one animator for each.
    Animator animators[] = {{xorg.display(), primaryRect.width(), primaryRect.height(), 30},
                            {xorg.display(), virtualRect.width(), virtualRect.height(), 30, virtualRect.left()}};

    const Run primary = measure(primaryRect, seconds, library);
    const Run extended = measure(virtualRect, seconds, library);
    for (Animator& animator : animators)
        animator.stop();
    di::restoreDesktopState();
    edscommon::virtualdisplaysetup::uninstall();

    std::printf("primary screen  %4dx%-4d: %5.1f frames/s, %.2f CPU-s/s, grab median %.2f ms, p95 %.2f ms\n",
                primaryRect.width(), primaryRect.height(), primary.chain.fps, primary.chain.cpuPerSecond, primary.grabMs.median,
                primary.grabMs.p95);
    std::printf("extended display %4dx%-4d: %5.1f frames/s, %.2f CPU-s/s, grab median %.2f ms, p95 %.2f ms\n",
                virtualRect.width(), virtualRect.height(), extended.chain.fps, extended.chain.cpuPerSecond,
                extended.grabMs.median, extended.grabMs.p95);
    const double rate = primary.chain.fps > 0 ? extended.chain.fps / primary.chain.fps : 0;
    const double cpu = primary.chain.cpuPerSecond > 0 ? extended.chain.cpuPerSecond / primary.chain.cpuPerSecond : 0;
    const bool met = rate >= 0.9 && cpu <= 1.1;
    std::printf("extended / primary: rate %.2f (>= 0.9), CPU %.2f (<= 1.1): %s\n", rate, cpu, met ? "met" : "MISSED");
    return met ? 0 : 2;
}
