// The Teams template detector's frame analysis against python3-opencv in the same run: each test
// frame's top 1920 x 480 region turned into near-white grey and matched against the template with
// SIFT and the 0.725 ratio test, here (convertToGrey + the SIFT matcher) and in python3 (numpy for
// the grey, cv2.SIFT_create, BFMatcher knnMatch k=2). Prints wall and CPU ms per frame of each, the
// ratio (target <= 1.5), and the peak RSS of each process with its growth during the analyses.
// Then the monitor side: while a captured frame is analysed on the capture thread, how long a pass
// of the detector on the dispatch thread waits (it needs the detector's mutex the analysis holds).
// Usage: teams_template_bench [rounds over the frames, default 5]
#include "Recording.h"
#include "ScriptedDesktop.h"
#include "TemplateFrames.h"

#include <benchsupport/Measure.h>
#include <meetingia/TeamsMeetingRoomDetector.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <QGuiApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

using namespace benchsupport;
using namespace meetingtest;
using meetingia::TeamsMeetingRoomDetector;

namespace {

// Peak resident set of this process so far, in MiB.
double peakRssMiB()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024.0;
}

struct Side {
    double wallMs = 0, cpuMs = 0, peakMiB = 0, growthMiB = 0;
    std::vector<int> matches; // per frame, last round
};

Side runOurs(const std::vector<CapturedPicture>& frames, const std::vector<uint8_t>& templateGrey, int tw, int th,
             int rounds)
{
    Side side;
    const std::unique_ptr<meetingia::TemplateMatcher> matcher = meetingia::makeSiftTemplateMatcher();
    if (!matcher->setTemplate(templateGrey.data(), tw, th)) {
        std::fprintf(stderr, "template extraction failed\n");
        std::exit(1);
    }
    const double before = peakRssMiB();
    std::vector<uint8_t> grey;
    const int64_t start = nowNs();
    const double cpu = selfCpu();
    for (int round = 0; round < rounds; ++round) {
        side.matches.clear();
        for (const CapturedPicture& picture : frames) {
            int rows = 0;
            grey = analysedGrey(picture, rows);
            side.matches.push_back(matcher->countMatches(grey.data(), picture.width, rows));
        }
    }
    const double analyses = double(rounds) * frames.size();
    side.wallMs = (nowNs() - start) / 1e6 / analyses;
    side.cpuMs = (selfCpu() - cpu) * 1000 / analyses;
    side.peakMiB = peakRssMiB();
    side.growthMiB = side.peakMiB - before;
    return side;
}

const char* const kPython = R"PY(
import resource, sys, time
import numpy as np, cv2
template_path, width, rows, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
frames = [np.fromfile(p, dtype=np.uint8).reshape(rows, width, 4) for p in sys.argv[5:]]
sift = cv2.SIFT_create()
_, template = sift.detectAndCompute(cv2.imread(template_path, cv2.IMREAD_GRAYSCALE), None)
matcher = cv2.BFMatcher(cv2.NORM_L2)
def peak():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
before = peak()
def grey(bgrx):
    b, g, r = (bgrx[:, :, i].astype(np.int32) for i in range(3))
    y = np.minimum(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16, 255)
    y[(r <= 180) | (g <= 180) | (b <= 180)] = 16
    return y.astype(np.uint8)
start, cpu = time.perf_counter(), time.process_time()
for _ in range(rounds):
    counts = []
    for f in frames:
        _, d = sift.detectAndCompute(grey(f), None)
        good = 0
        if d is not None and len(d) >= 2:
            for pair in matcher.knnMatch(template, d, k=2):
                good += len(pair) == 2 and pair[0].distance < 0.725 * pair[1].distance
        counts.append(good)
n = rounds * len(frames)
print((time.perf_counter() - start) * 1000 / n, (time.process_time() - cpu) * 1000 / n, peak(), peak() - before)
print(" ".join(str(c) for c in counts))
)PY";

Side runPython(const testsupport::TempDir& dir, const std::vector<CapturedPicture>& frames,
               const std::vector<uint8_t>& templateGrey, int tw, int th, int rounds)
{
    {
        std::ofstream out(dir.file("template.pgm"), std::ios::binary);
        out << "P5\n" << tw << " " << th << "\n255\n";
        out.write(reinterpret_cast<const char*>(templateGrey.data()), std::streamsize(templateGrey.size()));
    }
    std::vector<std::string> arguments = {"-c", kPython, dir.file("template.pgm"), "1920", "480", std::to_string(rounds)};
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string path = dir.file("frame" + std::to_string(i) + ".bgrx");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(frames[i].bgrx.data()), std::streamsize(size_t(1920) * 480 * 4));
        arguments.push_back(path);
    }
    const testsupport::ProcessResult python = testsupport::runProcess("/usr/bin/python3", arguments, "", 600000);
    if (python.exitCode != 0) {
        std::fprintf(stderr, "python3-opencv failed: %s\n", python.error.c_str());
        std::exit(1);
    }
    Side side;
    std::istringstream in(python.output);
    in >> side.wallMs >> side.cpuMs >> side.peakMiB >> side.growthMiB;
    for (int count = 0; in >> count;)
        side.matches.push_back(count);
    return side;
}

// Monitor passes (every 33 ms) on this thread while the capture thread analyses `frames` frames of
// a watched Teams window, 200 ms apart. Prints the passes' waits and the analyses' durations.
void runPassWaits(int frames)
{
    ScriptedDesktop desktop;
    auto capture = std::make_shared<FakeCaptureScript>();
    TeamsMeetingRoomDetector detector(0, meetingia::steadyClock(), fakeCaptureSources(capture));
    detector.process(); // loads the template; no Teams window yet
    // A Teams window first seen by its foreground event: watched for 60 s, whatever its frames show.
    const WindowId window = desktop.addWindow(0x601, "C:\\Program Files\\WindowsApps\\MSTeams\\ms-teams.exe",
                                              "Chrome_WidgetWin_1", "Microsoft Teams");
    capture->pictures[int64_t(window)] = capturedFrame(FrameSpec{"no template"});
    send(detector, system_event::EVENT_SYSTEM_FOREGROUND, int64_t(window));

    std::vector<double> idle, busy, analyses;
    std::atomic<bool> analysing{false}, done{false};
    std::thread captureThread([&] {
        // The source's own first frame may still be under analysis: begin after a quiet moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (int i = 0; i < frames; ++i) {
            analysing = true;
            const int64_t start = nowNs();
            detector.onFrameUpdated(0);
            analyses.push_back((nowNs() - start) / 1e6);
            analysing = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        done = true;
    });
    while (!done) {
        const bool during = analysing;
        const int64_t start = nowNs();
        detector.process();
        const double ms = (nowNs() - start) / 1e6;
        (during || analysing ? busy : idle).push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
    captureThread.join();
    if (detector.state() != TeamsMeetingRoomDetector::Capturing)
        std::printf("  (the capture ended early: state %d)\n", int(detector.state()));
    const Stats a = stats(analyses), b = stats(busy), i = stats(idle);
    const double longest = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
    std::printf("monitor pass during an analysis: median %.2f ms, p95 %.2f ms, longest %.2f ms (%zu passes)\n",
                b.median, b.p95, longest, busy.size());
    std::printf("monitor pass otherwise:          median %.3f ms, p95 %.3f ms (%zu passes)\n", i.median, i.p95,
                idle.size());
    std::printf("frame analysis on the capture thread: median %.1f ms, p95 %.1f ms (%d frames)\n", a.median, a.p95,
                frames);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::vector<uint8_t> templateGrey;
    int tw = 0, th = 0;
    initTemplateResourcesForTests();
    if (!TeamsMeetingRoomDetector::loadTemplateImage(meetingia::TemplateMatching().templatePath, templateGrey, tw, th)) {
        std::fprintf(stderr, "template picture missing\n");
        return 1;
    }
    std::vector<CapturedPicture> frames;
    for (const FrameSpec& spec : testFrames())
        frames.push_back(capturedFrame(spec));

    std::printf("template %dx%d, %zu frames, top 1920x480 analysed, %d rounds\n", tw, th, frames.size(), rounds);
    const Side ours = runOurs(frames, templateGrey, tw, th, rounds);
    testsupport::TempDir dir;
    const Side theirs = runPython(dir, frames, templateGrey, tw, th, rounds);

    const std::vector<FrameSpec> specs = testFrames();
    for (size_t i = 0; i < specs.size(); ++i)
        std::printf("  %-40s matches: %3d here, %3d python3-opencv\n", specs[i].name, ours.matches[i],
                    i < theirs.matches.size() ? theirs.matches[i] : -1);
    std::printf("detector analysis:  %8.1f ms/frame wall, %8.1f ms/frame CPU, peak RSS %.1f MiB (+%.1f MiB)\n",
                ours.wallMs, ours.cpuMs, ours.peakMiB, ours.growthMiB);
    std::printf("python3-opencv:     %8.1f ms/frame wall, %8.1f ms/frame CPU, peak RSS %.1f MiB (+%.1f MiB)\n",
                theirs.wallMs, theirs.cpuMs, theirs.peakMiB, theirs.growthMiB);
    const double ratio = theirs.wallMs > 0 ? ours.wallMs / theirs.wallMs : 0;
    std::printf("ratio (wall, detector / python3-opencv): %.2f  target <= 1.5  %s\n", ratio,
                ratio <= 1.5 ? "ok" : "MISSED");

    runPassWaits(10);
    return ratio <= 1.5 ? 0 : 2;
}
