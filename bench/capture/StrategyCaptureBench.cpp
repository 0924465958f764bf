// The capturing elements of the mixed stream against independent tools, in one run:
// 1. The Tolvi element (GrabKit, ADVANCED) filling 1920x1080 items at SetMaxFPS 60 on a private Xvfb
//    whose whole screen changes at 60 Hz, beside ffmpeg's x11grab at 60 fps: frames per second and
//    CPU seconds per frame (targets: rate >= 0.8, CPU per frame <= 1.5 x ffmpeg's).
// 2. The mixing element's composition of a 1280x1080 and a 640x1080 picture into one 1920x1080
//    picture, against `ffmpeg -benchmark` hstack of the same two rawvideo inputs (target <= 1.0).
// Usage: strategy_capture_bench [seconds, default 20]
#include "upserver/nodes/tests/NodeTestSupport.h"
#include "upserver/pipeline/UPElement.h"
#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/streaming/UPMixerContentCaptureElement.h"
#include "upserver/streaming/UPTolviCapturingElement.h"

#include "eds/EDSScreenGrabberImage.h"

#include <benchsupport/AnimatedScreen.h>
#include <benchsupport/FfmpegReference.h>
#include <benchsupport/Measure.h>

#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace benchsupport;

namespace {

// The end of the chain: counts the filled items and hands each straight back to the element, as
// the screen grabber's pool would.
class Loop : public UPElement {
public:
    Loop() : UPElement(QStringLiteral("loop")) { mpSetEnabled(true); }
    void mpPushData(EDSScreenGrabberDataBase* item) override
    {
        ++frames;
        if (back)
            back->mpPushData(item);
    }
    std::atomic<int> frames{0};
    UPElement* back = nullptr;
};

struct Items {
    explicit Items(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto* item = new UPScreenGrabberData(i + 1, nullptr);
            item->mpRef(QString());
            item->setImage(new EDSScreenGrabberImage(i + 1));
            list.push_back(item);
        }
    }
    ~Items()
    {
        for (auto* item : list)
            item->mpUnRef(QString());
    }
    std::vector<UPScreenGrabberData*> list;
};

struct Run {
    double fps = 0;
    double cpuPerFrame = 0;
};

Run runTolvi(int seconds)
{
    UPTolviCapturingElement element(3, nullptr, 1, 0, 0, 1919, 1079, 0);
    Loop loop;
    loop.back = &element;
    element.setNext(&loop);
    element.mpSetMaximumFramesPerSecond(60);
    Items items(4);
    element.mpSetEnabled(true);
    for (auto* item : items.list)
        element.mpPushData(item);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int frames0 = loop.frames;
    const double cpu0 = selfCpu();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const int frames = loop.frames - frames0;
    const double cpu = selfCpu() - cpu0;
    element.mpSetEnabled(false);
    return Run{double(frames) / seconds, frames ? cpu / frames : 0};
}

// Composition time per picture (ms): both sources deliver, every event composes one picture.
double runMixer(int pictures)
{
    upserver::CaptureSourceServices services;
    std::vector<std::shared_ptr<nodetest::EngineScript>> scripts;
    services.createSource = [&](int32_t type, int64_t id) -> std::unique_ptr<content_source::IContentSource> {
        auto script = std::make_shared<nodetest::EngineScript>();
        script->type = type;
        script->id = id;
        if (type != 4)
            scripts.push_back(script);
        return std::make_unique<nodetest::ScriptedEngine>(script);
    };
    services.isForegroundWindow = [](int64_t) { return true; };
    services.isValidWindow = [](int64_t) { return true; };
    upserver::UPMixerContentCaptureElement element(nullptr, nullptr, services);
    Loop loop;
    loop.back = &element;
    element.setNext(&loop);
    element.mpSetCaptureProperties(QRect(0, 0, 1920, 1080), false, 0, 1, 3);
    element.mpSetMaximumFramesPerSecond(100000); // no output limit: every event composes
    element.mpSetEnabled(true);
    element.setContentSource(QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":1}"));
    element.setContentSource2(QStringLiteral("{\"sourceType\":\"Window\",\"sourceID\":2}"));
    Items items(2);
    for (auto* item : items.list)
        element.mpPushData(item);
    scripts[0]->frame = nodetest::solidFrame(1280, 1080, 0x00336699u, content_source::ARGB_32BPP_X888, 4, 2, 1);
    scripts[1]->frame = nodetest::solidFrame(640, 1080, 0x00996633u, content_source::ARGB_32BPP_X888, 4, 2, 2);
    auto listener = scripts[0]->lockListener();
    for (int i = 0; i < 20; ++i)
        listener->onFrameUpdated(content_source::IContentSource::Success);
    const int before = loop.frames;
    const int64_t t0 = nowNs();
    for (int i = 0; i < pictures; ++i)
        listener->onFrameUpdated(content_source::IContentSource::Success);
    const int64_t t1 = nowNs();
    const int composed = loop.frames - before;
    if (composed < pictures / 2)
        std::fprintf(stderr, "only %d of %d pictures composed\n", composed, pictures);
    element.mpSetEnabled(false);
    return composed ? double(t1 - t0) / 1e6 / composed : 0;
}

// ffmpeg's hstack of the same two rawvideo inputs (bgr0), per picture: user CPU time (ms) as
// `-benchmark` reports it, over `pictures` pictures.
double runHstack(int pictures)
{
    testsupport::TempDir dir;
    const std::string left = dir.file("left.raw"), right = dir.file("right.raw");
    testsupport::writeFile(left, std::string(size_t(1280) * 1080 * 4, '\x40'));
    testsupport::writeFile(right, std::string(size_t(640) * 1080 * 4, '\x90'));
    const std::string loops = std::to_string(pictures - 1);
    const auto r = testsupport::runProcess(
        "ffmpeg", {"-nostdin", "-benchmark", "-stream_loop", loops, "-f", "rawvideo", "-pix_fmt", "bgr0", "-s",
                   "1280x1080", "-i", left, "-stream_loop", loops, "-f", "rawvideo", "-pix_fmt", "bgr0", "-s",
                   "640x1080", "-i", right, "-filter_complex",
                   "[0:v][1:v]hstack=inputs=2", "-f", "rawvideo", "-y", "/dev/null"},
        "", 300000);
    std::smatch m;
    const std::string text = r.output + r.error;
    if (!std::regex_search(text, m, std::regex("utime=([0-9.]+)s")))
        return 0;
    return std::stod(m[1]) * 1000 / pictures;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    AnimatedScreen screen(60);
    if (!screen.isRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    screen.exportDisplay();

    const Run tolvi = runTolvi(seconds);
    const FfmpegRun grab = runFfmpegX11Grab(screen.display(), seconds, 60, "1920x1080", {}, {"-f", "null", "-"});
    const Run ffmpeg{double(grab.frames) / seconds, grab.frames ? grab.cpu / grab.frames : 0};
    std::printf("Tolvi element:  %.1f frames/s, %.2f ms CPU/frame\n", tolvi.fps, tolvi.cpuPerFrame * 1000);
    std::printf("ffmpeg x11grab: %.1f frames/s, %.2f ms CPU/frame\n", ffmpeg.fps, ffmpeg.cpuPerFrame * 1000);
    const double rate = ffmpeg.fps > 0 ? tolvi.fps / ffmpeg.fps : 0;
    const double cpu = ffmpeg.cpuPerFrame > 0 ? tolvi.cpuPerFrame / ffmpeg.cpuPerFrame : 0;
    std::printf("rate ratio %.2f (target >= 0.8): %s\n", rate, rate >= 0.8 ? "met" : "MISSED");
    std::printf("CPU per frame ratio %.2f (target <= 1.5): %s\n", cpu, cpu <= 1.5 ? "met" : "MISSED");
    screen.stopAnimator();

    const int pictures = 300;
    const double mix = runMixer(pictures);
    const double hstack = runHstack(pictures);
    std::printf("mixing element: %.3f ms per 1920x1080 picture\n", mix);
    std::printf("ffmpeg hstack:  %.3f ms per 1920x1080 picture (user CPU)\n", hstack);
    const double ratio = hstack > 0 ? mix / hstack : 0;
    std::printf("composition ratio %.2f (target <= 1.0): %s\n", ratio, ratio > 0 && ratio <= 1.0 ? "met" : "MISSED");
    return 0;
}
