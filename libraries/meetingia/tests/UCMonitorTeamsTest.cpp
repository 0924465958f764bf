// The meeting-app monitor with its own detectors over the scripted desktop, scripted element trees
// and scripted captures: a Teams 2.x meeting in a supported locale is followed by UI Automation
// (start, status, pop-out, meeting area, stop); in a locale without string tables the monitor
// switches to template matching, which finds the same meeting in its captured frames.
#include "Recording.h"
#include "TeamsWindows.h"
#include "TemplateFrames.h"

#include <meetingia/UCMonitor.h>
#include <meetingia/UCMonitorEnvironment.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using namespace teamstest;
using Lines = std::vector<std::string>;

namespace {

struct MonitorRig {
    MonitorRig()
    {
        testsupport::LogCapture::instance().clear();
        meetingia::UCMonitorEnvironment environment;
        environment.clock = clock.clock();
        environment.accessibility = windows.factory();
        environment.captureSources = fakeCaptureSources(capture);
        monitor = meetingia::factory::createUCMonitor(false, environment);
        monitor->setEventListener(listener);
        monitor->setHostFlowDelegate(delegate);
    }
    ~MonitorRig() { monitor.reset(); } // joins the dispatch thread before the desktop goes

    // A Teams 2.x meeting window in that culture; its captured frame holds the template picture.
    WindowId addMeeting(WindowId window, int culture)
    {
        windows.add(window, kTeams2Exe,
                    teams2({id("microphone-button"), id("video-button"), id("share-button", "\"rect\": [900, 64, 960, 96]"),
                            id("popout-content-button", "\"invokable\": true")},
                           culture));
        std::lock_guard<std::mutex> lock(capture->mutex);
        capture->pictures[int64_t(window)] = capturedFrame(FrameSpec{"meeting", true});
        return window;
    }

    // Waits until the Teams meeting-room reports (type 4) since the last look match.
    bool meetingReports(const Lines& expected, int timeoutMs = 20000)
    {
        return waitUntil(
            [&] {
                for (const std::string& line : listener->take())
                    if (line.find(" 4 ") != std::string::npos)
                        reports.push_back(line);
                return reports == expected;
            },
            timeoutMs);
    }
    Lines takeReports()
    {
        Lines out;
        out.swap(reports);
        return out;
    }

    ScriptedDesktop desktop;
    TeamsWindows windows{desktop};
    ManualClock clock;
    std::shared_ptr<FakeCaptureScript> capture = std::make_shared<FakeCaptureScript>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<StubDelegate> delegate = std::make_shared<StubDelegate>();
    std::unique_ptr<meetingia::UCMonitor> monitor;
    Lines reports;
};

int logged(const std::string& text)
{
    return testsupport::LogCapture::instance().count(text);
}

// The UI Automation detectors have read the desktop's windows: each window's one-second spacing runs
// from then, so the manual clock may only move once they have (`n` collections since the rig began).
bool windowsCollected(int n)
{
    return waitUntil([&] { return logged("[TeamsDetectorUIAutomation::collectTeamsWindows]") == n; });
}

} // namespace

TEST(UCMonitorTeams, SupportedLocaleMeetingIsFollowedByUIAutomation)
{
    MonitorRig rig;
    rig.delegate->feature0 = true;
    rig.delegate->ultrawide = true;
    const WindowId w = rig.addMeeting(0x501, 1033);
    rig.monitor->start();
    // The first pass collects the window; it is examined once more than a second has passed.
    ASSERT_TRUE(waitUntil([&] { return logged("[UCMonitorImpl::initApp - add uia detector]") == 1; }));
    ASSERT_TRUE(windowsCollected(2)); // the meeting-room and the pop-up detector
    rig.clock.advance(1001);
    // Examined: the meeting area, then the start at the next pass, then the first poll at once
    // (more than a second since the detector was made): the minimised state, the pop-out button
    // pressed, the meeting area.
    ASSERT_TRUE(rig.meetingReports({"area 4 1281 64", "start 4 1281 uia ms-teams.exe 1033 19045", "status 4 1281 0",
                                    "area 4 1281 64"}))
        << ::testing::PrintToString(rig.reports);
    rig.takeReports();
    EXPECT_EQ(rig.windows.automation->takeInvokes(), Lines{"1281 popout-content-button"});
    EXPECT_EQ(logged("[UCMonitorImpl::checkTeamsLocaleSupport] - teams locale supported = 1033"), 1);

    // Then a poll each time more than a second has passed.
    for (int poll = 0; poll < 2; ++poll) {
        rig.clock.advance(1001);
        ASSERT_TRUE(rig.meetingReports({"status 4 1281 0", "area 4 1281 64"})) << ::testing::PrintToString(rig.reports);
        rig.takeReports();
        EXPECT_EQ(rig.windows.automation->takeInvokes(), Lines{"1281 popout-content-button"});
    }

    rig.desktop.state->destroy(w);
    ASSERT_TRUE(rig.meetingReports({"stop 4 1281"})) << ::testing::PrintToString(rig.reports);
    EXPECT_EQ(logged("switch to cv"), 0);
}

TEST(UCMonitorTeams, UnsupportedLocaleSwitchesToTemplateMatchingOncePerStart)
{
    MonitorRig rig;
    const WindowId w = rig.addMeeting(0x502, 1044);
    rig.monitor->start();
    ASSERT_TRUE(waitUntil([&] { return logged("[UCMonitorImpl::initApp - add uia detector]") == 1; }));
    ASSERT_TRUE(windowsCollected(1));
    rig.clock.advance(1001);
    ASSERT_TRUE(waitUntil([&] { return logged("switch to cv, not support locale = 1044") == 1; }));
    EXPECT_EQ(logged("[UCMonitorImpl::checkTeamsLocaleSupport] found teams localeCode = 1044"), 1);
    // The name rules had no texts for that locale.
    EXPECT_GE(logged("[TeamsCommonDetectRules::getUILocalizedName] Current Locale is not support: 1044"), 1);

    // The template detector finds the meeting in the window's frames and reports the locale.
    ASSERT_TRUE(rig.meetingReports({"start 4 1282 cv ms-teams.exe 1044 19045"}, 60000))
        << ::testing::PrintToString(rig.reports);
    rig.takeReports();
    rig.clock.advance(501);
    ASSERT_TRUE(rig.meetingReports({"status 4 1282 0"})) << ::testing::PrintToString(rig.reports);
    rig.takeReports();
    rig.desktop.state->destroy(w);
    ASSERT_TRUE(rig.meetingReports({"stop 4 1282"})) << ::testing::PrintToString(rig.reports);
    rig.takeReports();

    // Stopping reports what each meeting-room detector saw, in list order: Zoom meeting room,
    // then the template detector. The next start begins with UI Automation again, and the
    // switch happens once more only when a window reports its locale.
    rig.monitor->stop();
    ASSERT_TRUE(waitUntil([&] { return rig.listener->count("roominfo ") == 2; }));
    EXPECT_EQ(rig.listener->take(), (Lines{"roominfo winapi [] 1044 19045", "roominfo cv [ms-teams.exe] 1044 19045"}));
    rig.addMeeting(0x503, 1044);
    rig.monitor->start();
    ASSERT_TRUE(waitUntil([&] { return logged("[UCMonitorImpl::initApp - add uia detector]") == 2; }));
    EXPECT_EQ(logged("switch to cv, not support locale = 1044"), 1);
    ASSERT_TRUE(windowsCollected(2));
    rig.clock.advance(1001);
    ASSERT_TRUE(waitUntil([&] { return logged("switch to cv, not support locale = 1044") == 2; }));
    ASSERT_TRUE(rig.meetingReports({"start 4 1283 cv ms-teams.exe 1044 19045"}, 60000))
        << ::testing::PrintToString(rig.reports);
    EXPECT_EQ(logged("switch to cv, not support locale = 1044"), 2);
}
