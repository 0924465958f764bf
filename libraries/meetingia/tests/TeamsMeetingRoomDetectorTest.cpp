// The Teams template detector on the scripted desktop with scripted capture sources: the capture
// rules over an injectable clock (first analysed frame or 5000 ms for collected windows, 60000 ms
// after a foreground event, nothing past 120 s, no capture while a meeting is detected), the match
// threshold through a matcher seam, the grey conversion, and SIFT on test frames checked against
// python3-opencv.
#include "Recording.h"
#include "ScriptedDesktop.h"
#include "TemplateFrames.h"
#include "TeamsWindows.h"

#include <meetingia/TeamsMeetingRoomDetector.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace meetingtest;
using meetingia::TeamsMeetingRoomDetector;
using Lines = std::vector<std::string>;

namespace {

// Answers a set number of matches and counts the frames it saw.
struct MatcherScript {
    std::atomic<int> answer{0};
    std::atomic<int> frames{0};
};

class ScriptedMatcher : public meetingia::TemplateMatcher {
public:
    explicit ScriptedMatcher(std::shared_ptr<MatcherScript> script) : m_script(std::move(script)) {}
    bool setTemplate(const uint8_t*, int, int) override { return true; }
    int countMatches(const uint8_t*, int, int) override
    {
        ++m_script->frames;
        return m_script->answer;
    }

private:
    std::shared_ptr<MatcherScript> m_script;
};

struct Rig {
    explicit Rig(bool realMatcher = false, std::string templatePath = meetingia::TemplateMatching().templatePath)
    {
        meetingia::TemplateMatching matching;
        matching.templatePath = templatePath;
        if (!realMatcher) {
            auto s = matcher;
            matching.matcher = [s] { return std::make_unique<ScriptedMatcher>(s); };
        }
        detector = std::make_unique<TeamsMeetingRoomDetector>(0, clock.clock(), fakeCaptureSources(capture), matching);
        detector->setEventListener(listener);
    }
    WindowId addTeams(WindowId id, bool withPicture = true, const FrameSpec& spec = {"plain"})
    {
        desktop.addWindow(id, kTeams2Exe, "Chrome_WidgetWin_1", "Microsoft Teams");
        if (withPicture) {
            std::lock_guard<std::mutex> lock(capture->mutex);
            capture->pictures[int64_t(id)] = capturedFrame(spec);
        }
        return id;
    }
    Lines passAfter(int ms)
    {
        clock.advance(ms);
        detector->process();
        return listener->take();
    }
    int made()
    {
        std::lock_guard<std::mutex> lock(capture->mutex);
        return capture->made;
    }
    // Waits until the matcher has seen `count` frames and no frame report is under way, so the
    // detector has finished with what the matcher answered.
    bool analysed(int count)
    {
        return waitUntil([&] {
            if (matcher->frames < count)
                return false;
            std::lock_guard<std::mutex> lock(capture->mutex);
            return capture->delivering == capture->delivered;
        });
    }
    void foreground(WindowId id) { send(*detector, system_event::EVENT_SYSTEM_FOREGROUND, int64_t(id)); }

    ScriptedDesktop desktop;
    ManualClock clock;
    std::shared_ptr<FakeCaptureScript> capture = std::make_shared<FakeCaptureScript>();
    std::shared_ptr<MatcherScript> matcher = std::make_shared<MatcherScript>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::unique_ptr<TeamsMeetingRoomDetector> detector;
};

} // namespace

TEST(TeamsMeetingRoomDetector, CollectedWindowsGetOneAnalysedFrameOrFiveSecondsEach)
{
    Rig rig;
    const WindowId a = rig.addTeams(0x401);
    const WindowId b = rig.addTeams(0x402, false); // never gives a frame
    rig.passAfter(0); // collects both, loads the template
    ASSERT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Searching);
    rig.passAfter(0); // a: the first of the fewest attempts
    ASSERT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Capturing);
    ASSERT_TRUE(rig.analysed(1));
    rig.passAfter(0); // its frame was analysed without a match: the capture ends
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Searching);
    rig.passAfter(0); // b
    EXPECT_EQ(rig.made(), 2);
    rig.passAfter(5000);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Capturing) << "not more than 5000 ms yet";
    rig.passAfter(1);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Searching);
    rig.passAfter(0); // a again (a and b have one attempt each: the first in order)
    ASSERT_TRUE(rig.analysed(2));
    EXPECT_EQ(rig.made(), 3);
    EXPECT_EQ(rig.listener->lines(), Lines{});
    (void)a;
    (void)b;
}

TEST(TeamsMeetingRoomDetector, ForegroundWindowIsWatchedForSixtySecondsWithinTwoMinutes)
{
    Rig rig;
    rig.passAfter(0);
    const WindowId w = rig.addTeams(0x411);
    rig.foreground(w);
    ASSERT_TRUE(rig.analysed(1));
    rig.passAfter(59999);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Capturing) << "an analysed frame does not end it";
    rig.passAfter(2);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Searching);

    // A frame failure pushes the capture's start forward.
    const WindowId v = rig.addTeams(0x412, false);
    rig.foreground(v);
    rig.passAfter(50000);
    rig.detector->onFrameUpdated(1);
    rig.passAfter(50000);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Capturing);

    // Past 120 s after it was first seen a window is neither kept in capture nor picked again.
    rig.passAfter(20001);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Searching) << "v is 120001 ms old";
    const int made = rig.made();
    rig.foreground(v);
    rig.passAfter(1);
    rig.passAfter(1);
    EXPECT_EQ(rig.made(), made);
}

TEST(TeamsMeetingRoomDetector, MoreThanFiveMatchesFindTheMeeting)
{
    struct Case {
        int matches;
        bool found;
    } cases[] = {{0, false}, {5, false}, {6, true}, {60, true}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matches);
        testsupport::LogCapture::instance().clear();
        Rig rig;
        rig.matcher->answer = c.matches;
        const WindowId w = rig.addTeams(0x421);
        rig.passAfter(0);
        rig.passAfter(0);
        ASSERT_TRUE(rig.analysed(1));
        EXPECT_EQ(rig.detector->state(),
                  c.found ? TeamsMeetingRoomDetector::MeetingFound : TeamsMeetingRoomDetector::Capturing);
        const Lines reports = rig.passAfter(0);
        EXPECT_EQ(reports, c.found ? Lines{"start 4 1057 cv ms-teams.exe 0 19045"} : Lines{});
        // A failed analysis is logged and counts as no analysed frame: the capture goes on.
        EXPECT_EQ(testsupport::LogCapture::instance().count("[TeamsMeetingRoomDetector] ezsift memory allocation failed"),
                  c.matches < 0 ? 1 : 0);
        EXPECT_EQ(rig.detector->state(), c.found        ? TeamsMeetingRoomDetector::Polling
                                         : c.matches < 0 ? TeamsMeetingRoomDetector::Capturing
                                                         : TeamsMeetingRoomDetector::Searching);
        (void)w;
    }
}

TEST(TeamsMeetingRoomDetector, FoundMeetingIsPolledBlocksNewCapturesAndEndsWithItsWindow)
{
    Rig rig;
    rig.matcher->answer = 6;
    rig.detector->setLocaleCode(1044);
    const WindowId w = rig.addTeams(0x431);
    rig.passAfter(0);
    rig.passAfter(0);
    ASSERT_TRUE(rig.analysed(1));
    EXPECT_EQ(rig.passAfter(0), Lines{"start 4 1073 cv ms-teams.exe 1044 19045"});
    EXPECT_EQ(rig.passAfter(500), Lines{}) << "the state every more than 500 ms";
    EXPECT_EQ(rig.passAfter(1), Lines{"status 4 1073 0"});
    rig.desktop.state->minimize(w, true);
    EXPECT_EQ(rig.passAfter(501), Lines{"status 4 1073 1"});

    // A frame arriving now is not analysed; another Teams window coming forward is not captured.
    const int frames = rig.matcher->frames;
    rig.detector->onFrameUpdated(0);
    EXPECT_EQ(rig.matcher->frames, frames);
    const WindowId other = rig.addTeams(0x432, false); // gives no frame: its capture stays open
    const int made = rig.made();
    rig.foreground(other);
    EXPECT_EQ(rig.made(), made);

    rig.desktop.state->destroy(w);
    EXPECT_EQ(rig.passAfter(0), Lines{"stop 4 1073"});
    EXPECT_EQ(rig.made(), made + 1) << "the search resumes in the same pass, with the other window";
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Capturing);
}

TEST(TeamsMeetingRoomDetector, ResetLostSourceAndAMissingTemplate)
{
    Rig rig;
    const WindowId w = rig.addTeams(0x441);
    rig.passAfter(0);
    rig.passAfter(0);
    ASSERT_TRUE(rig.analysed(1));
    rig.detector->onSourceLost();
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Collecting);
    rig.passAfter(0);
    EXPECT_EQ(rig.detector->state(), TeamsMeetingRoomDetector::Searching) << "template kept, windows kept";
    rig.detector->reset();
    {
        std::lock_guard<std::mutex> lock(rig.capture->mutex);
        EXPECT_EQ(rig.capture->alive, 0) << "reset deletes the source";
    }
    rig.passAfter(0);
    rig.passAfter(0);
    EXPECT_EQ(rig.made(), 2) << "collected again after reset";

    Rig missing(false, ":/sift/templates/none.png");
    missing.addTeams(0x442);
    missing.passAfter(0);
    missing.passAfter(0);
    missing.foreground(0x442);
    missing.passAfter(0);
    EXPECT_EQ(missing.made(), 0);
    (void)w;
}

TEST(TeamsMeetingRoomDetector, GreyKeepsOnlyNearWhitePixels)
{
    struct Case {
        uint8_t b, g, r;
        uint8_t plain, nearWhite;
    } cases[] = {
        {255, 255, 255, 235, 235},
        {181, 181, 181, 172, 172},
        {255, 255, 180, 216, 16},
        {180, 255, 255, 228, 16},
        {0, 0, 0, 16, 16},
        {0, 0, 255, 82, 16},
    };
    for (const Case& c : cases) {
        const uint8_t pixel[4] = {c.b, c.g, c.r, 0};
        uint8_t plain = 0, nearWhite = 0;
        TeamsMeetingRoomDetector::convertToGrey({0, 0, 1, 1}, {0, 0, 1, 1}, 4, 4, pixel, &plain, nullptr);
        TeamsMeetingRoomDetector::convertToGrey({0, 0, 1, 1}, {0, 0, 1, 1}, 4, 4, pixel, &nearWhite,
                                                &TeamsMeetingRoomDetector::nearWhiteOnly);
        EXPECT_EQ(int(plain), int(c.plain)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_EQ(int(nearWhite), int(c.nearWhite)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // A region reaching past the frame is cut to it; one lying outside changes nothing.
    const std::vector<uint8_t> frame(3 * 2 * 4, 255);
    std::vector<uint8_t> grey(12, 7);
    TeamsMeetingRoomDetector::convertToGrey({0, 0, 3, 2}, {0, 0, 5, 1}, 12, 4, frame.data(), grey.data(), nullptr);
    EXPECT_EQ(grey, (std::vector<uint8_t>{235, 235, 235, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
    TeamsMeetingRoomDetector::convertToGrey({0, 0, 3, 2}, {4, 0, 2, 2}, 12, 4, frame.data(), grey.data(), nullptr);
    EXPECT_EQ(grey[3], 7);

    std::vector<uint8_t> templateGrey;
    int width = 0, height = 0;
    initTemplateResourcesForTests();
    ASSERT_TRUE(TeamsMeetingRoomDetector::loadTemplateImage(meetingia::TemplateMatching().templatePath, templateGrey, width,
                                                            height));
    EXPECT_EQ(width, 522);
    EXPECT_EQ(height, 46);
}

TEST(TeamsMeetingRoomDetector, SiftDecisionsAgreeWithPythonOpenCV)
{
    // Each test frame's analysed region and the template, as grey pictures for both sides.
    testsupport::TempDir dir;
    std::vector<uint8_t> templateGrey;
    int templateWidth = 0, templateHeight = 0;
    initTemplateResourcesForTests();
    ASSERT_TRUE(TeamsMeetingRoomDetector::loadTemplateImage(meetingia::TemplateMatching().templatePath, templateGrey,
                                                            templateWidth, templateHeight));
    auto writePgm = [&](const std::string& path, const std::vector<uint8_t>& grey, int width, int height) {
        std::ofstream out(path, std::ios::binary);
        out << "P5\n" << width << " " << height << "\n255\n";
        out.write(reinterpret_cast<const char*>(grey.data()), std::streamsize(grey.size()));
    };
    writePgm(dir.file("template.pgm"), templateGrey, templateWidth, templateHeight);
    const std::unique_ptr<meetingia::TemplateMatcher> matcher = meetingia::makeSiftTemplateMatcher();
    ASSERT_TRUE(matcher->setTemplate(templateGrey.data(), templateWidth, templateHeight));

    const std::vector<FrameSpec> frames = testFrames();
    std::vector<std::string> arguments = {"-c", R"PY(
import sys, cv2
sift = cv2.SIFT_create()
_, template = sift.detectAndCompute(cv2.imread(sys.argv[1], cv2.IMREAD_GRAYSCALE), None)
for path in sys.argv[2:]:
    _, frame = sift.detectAndCompute(cv2.imread(path, cv2.IMREAD_GRAYSCALE), None)
    good = 0
    if frame is not None and len(frame) >= 2:
        for pair in cv2.BFMatcher(cv2.NORM_L2).knnMatch(template, frame, k=2):
            good += len(pair) == 2 and pair[0].distance < 0.725 * pair[1].distance
    print(good)
)PY", dir.file("template.pgm")};
    std::vector<int> ours;
    for (size_t i = 0; i < frames.size(); ++i) {
        int rows = 0;
        const CapturedPicture picture = capturedFrame(frames[i]);
        const std::vector<uint8_t> grey = analysedGrey(picture, rows);
        writePgm(dir.file("frame" + std::to_string(i) + ".pgm"), grey, picture.width, rows);
        arguments.push_back(dir.file("frame" + std::to_string(i) + ".pgm"));
        ours.push_back(matcher->countMatches(grey.data(), picture.width, rows));
    }
    const testsupport::ProcessResult python = testsupport::runProcess("/usr/bin/python3", arguments, "", 120000);
    ASSERT_EQ(python.exitCode, 0) << python.error;
    std::istringstream lines(python.output);
    for (size_t i = 0; i < frames.size(); ++i) {
        int theirs = -1;
        lines >> theirs;
        const bool expected = frames[i].withTemplate && frames[i].y + 46 <= 480 && frames[i].dim == 1.0;
        std::cout << "[ frame    ] " << frames[i].name << ": " << ours[i] << " matches here, " << theirs
                  << " in python3-opencv\n";
        EXPECT_EQ(ours[i] > 5, expected) << frames[i].name;
        EXPECT_EQ(theirs > 5, expected) << frames[i].name;
    }
}

TEST(TeamsMeetingRoomDetector, RealFramesThroughTheCaptureFindOnlyTheTemplate)
{
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate);
        Rig rig(true);
        rig.addTeams(0x451, true, FrameSpec{"frame", withTemplate});
        rig.passAfter(0);
        rig.passAfter(0);
        Lines reports;
        // Until the meeting is reported, or the frame was analysed without it.
        ASSERT_TRUE(waitUntil(
            [&] {
                for (const std::string& line : rig.passAfter(0))
                    reports.push_back(line);
                return rig.detector->state() == TeamsMeetingRoomDetector::Polling
                    || rig.detector->state() == TeamsMeetingRoomDetector::Searching;
            },
            60000));
        EXPECT_EQ(reports, withTemplate ? Lines{"start 4 1105 cv ms-teams.exe 0 19045"} : Lines{});
    }
}
