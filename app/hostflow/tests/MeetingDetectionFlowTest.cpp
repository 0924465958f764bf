// Meeting detection end to end on the scripted desktop: window events from the desktop through
// the window-event observer's thread into the meeting-app monitor, its detectors on the dispatch
// thread, and the host-flow handler's signals on the GUI thread.
#include "hostflow/HostFlowHandler.h"

#include "FakeCaptureSource.h"
#include "Recording.h"
#include "ScriptedDesktop.h"
#include "SignalLog.h"

#include "settings/FeatureSettings.h"
#include <meetingia/UCMonitor.h>
#include <meetingia/UCMonitorEnvironment.h>
#include <meetingia/WebexDetector.h>
#include <testsupport/EventLoop.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using Lines = std::vector<std::string>;
using system_event::EVENT_OBJECT_FOCUS;

namespace {

// The monitor judges a window by its program path, class and title, so the Zoom windows of these
// tests share this one path and differ in class.
const char* const kZoom = "C:\\Program Files\\Zoom\\bin\\Zoom.exe";
// The log prints window ids in decimal: 0x601 reads 1537, 0x602 reads 1538, 0x621 reads 1569 and
// 0x622 reads 1570. A share of the screen carries the id 1 instead.
constexpr WindowId kMeeting = 0x601, kOther = 0x602, kBorder = 0x603, kBorder1 = 0x604, kSelection = 0x611,
                   kToolbar = 0x612, kFrame = 0x613, kContentView = 0x621, kFloating = 0x622, kWebex = 0x631;
constexpr uint32_t kGreen = 0xFF8CBF26;

// The client's side as the user interface builds it, on a scripted desktop.
struct Flow {
    // The wait limits how long a Zoom pass waits for a captured picture. A test that never
    // supplies one needs a value below the 8000 ms that seen() allows, or its share would be
    // reported too late.
    explicit Flow(int captureWaitMs = 10000)
        : settings(nullptr, nullptr, {"04.32.00.0013", [] { return false; }, [] { return QStringLiteral("cpu"); }})
    {
        handler.setFeatureSettings(&settings);
        handler.setHostFlowUser(true);
        handler.setHostFlowIntegrationEnabled(true);
        meetingia::UCMonitorEnvironment environment;
        environment.captureSources = fakeCaptureSources(capture);
        environment.zoomCaptureWait = std::chrono::milliseconds(captureWaitMs);
        // The detectors are made once a start has discarded the events queued before it.
        environment.detectors.webex = [this] {
            // The factory runs while the test thread polls the counter, hence the atomic. It
            // captures this object, so builds has to outlive the monitor's use of the factory.
            ++builds;
            return std::make_unique<meetingia::WebexDetector>();
        };
        monitor = meetingia::factory::createUCMonitor(false, environment);
        // Listener, delegate and observer are connected before the start, so the first detection
        // already has a receiver.
        monitor->setEventListener(handler.getEventListener());
        monitor->setHostFlowDelegate(handler.getHostFlowDelegate());
        desktop.observer().addListener(monitor);
        start();
    }
    void start()
    {
        // The count is read before the start. Read afterwards, it could already include the new
        // detectors, and the wait below would then run into its timeout. Comparing with the old
        // count also makes a restart work: the second start waits for 2.
        const int before = builds;
        monitor->start();
        EXPECT_TRUE(waitUntil([&] { return builds > before; }));
    }
    // Waits (spinning the GUI thread's events) until `count` lines begin with the prefix.
    bool seen(const std::string& prefix, size_t count = 1, int timeoutMs = 8000)
    {
        // The whole log since construction is counted, so a repeated signal needs a higher count.
        // The prefix has to stand at the beginning of the line: "sharing " does not match
        // "unsharing ".
        return testsupport::spinUntil([&] { return log.starting(prefix).size() >= count; }, timeoutMs);
    }

    ScriptedDesktop desktop;
    // Shared by the test and the fake sources that the monitor uses on its own threads; the tests
    // touch its contents under its mutex.
    std::shared_ptr<FakeCaptureScript> capture = std::make_shared<FakeCaptureScript>();
    client::FeatureSettings settings;
    client::HostFlowHandler handler;
    // Takes the handler by reference, so it is declared after the handler and goes before it.
    SignalLog log{handler};
    std::atomic<int> builds{0};
    std::shared_ptr<meetingia::UCMonitor> monitor;
};

TEST(MeetingDetectionFlow, TeamsBorderWindowSharesSwitchesAndStops)
{
    Flow flow;
    flow.desktop.addWindow(kOther, "C:\\Tools\\editor.exe", "Edit", "Notes");
    flow.desktop.addWindow(kMeeting, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck");
    flow.desktop.addWindow(kBorder, "C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps\\ms-teams.exe",
                           "ScreenBorderWindow", "", Box{90, 90, 910, 710}, false); // hidden until the share starts
    QElapsedTimer clock;
    clock.start();
    flow.desktop.state->show(kBorder);
    ASSERT_TRUE(flow.seen("sharing "));
    // A share is reported a second or more after the border appears. The clock starts before the
    // show, so the measured time includes the whole delay.
    EXPECT_GE(clock.elapsed(), 1000);
    // The shared window is the one below the border, kMeeting (1537), not the border itself and
    // not the editor added earlier.
    EXPECT_EQ(flow.log.starting("sharing "), Lines{"sharing 2 1537 Window 1"});
    EXPECT_FALSE(flow.log.offGuiThread);

    flow.desktop.state->placeBelow(kOther, kBorder); // another window below the border
    ASSERT_TRUE(flow.seen("switch "));
    flow.desktop.setTopmost(kBorder, true); // the whole screen
    ASSERT_TRUE(flow.seen("switch ", 2));
    flow.desktop.state->hide(kBorder);
    ASSERT_TRUE(flow.seen("unsharing "));
    // Still a single line: moving to another source while sharing gives a switch, not a second
    // share.
    EXPECT_EQ(flow.log.starting("sharing "), Lines{"sharing 2 1537 Window 1"});
    EXPECT_EQ(flow.log.starting("switch "), (Lines{"switch 2 1538 Window 1", "switch 2 1 Desktop 1"}));
    // The end names the source shared last, the desktop with id 1, and not the window the share
    // began with.
    EXPECT_EQ(flow.log.starting("unsharing "), Lines{"unsharing 2 1 Desktop"});
    EXPECT_EQ(flow.log.starting("tool "), Lines{"tool teams2.x"});

    // A new cycle with the classic Teams.
    flow.desktop.state->destroy(kBorder);
    flow.monitor->stop();
    // Goes through the helper and not directly to the monitor: a border shown before the new
    // detectors exist would be among the discarded events.
    flow.start();
    flow.desktop.addWindow(kBorder1, "C:\\Users\\u\\AppData\\Local\\Microsoft\\Teams\\current\\Teams.exe",
                           "ScreenBorderWindow", "", Box{90, 90, 910, 710}, false);
    flow.desktop.state->show(kBorder1);
    // The first cycle's line is still in the log, so the second share is the second match.
    ASSERT_TRUE(flow.seen("sharing ", 2));
    flow.desktop.state->hide(kBorder1);
    ASSERT_TRUE(flow.seen("unsharing ", 2));
    // Both borders have the same window class; the program path tells the two versions apart. Each
    // cycle reports its tool once, however often the source switched.
    EXPECT_EQ(flow.log.starting("tool "), (Lines{"tool teams2.x", "tool teams1.x"}));
}

// The Zoom selection as the observer hands it over: the focused name is read for Zoom's windows.
void startZoomShare(Flow& flow, const std::string& focusName)
{
    auto& state = *flow.desktop.state;
    flow.desktop.addWindow(kSelection, kZoom, "ZPSelAppWndClass", "Select a window or an application");
    state.activate(kSelection);
    // The name must be in place before the focus event goes out, because the event is what causes
    // it to be read, on another thread. Both calls use the same object and child numbers, 0 and 3.
    state.setAccessibleName(kSelection, 0, 3, focusName);
    state.sendEvent(EVENT_OBJECT_FOCUS, kSelection, 0, 3);
    flow.desktop.addWindow(kToolbar, kZoom, "ZPFloatToolbarClass", "", Box{700, 0, 1200, 40}, false);
    state.show(kToolbar);
}

TEST(MeetingDetectionFlow, ZoomShareOfAWindowOfTheDesktopAndUnsupported)
{
    struct Case {
        const char* name;
        bool frame, frameCoversScreen;
        const char* focus;
        // The first line is also the prefix to wait for; an empty list means that no report may
        // come. The last two cases have the same windows and differ in the focused name alone: one
        // is reported as unsupported, the other not at all.
        Lines expected;
    } cases[] = {
        {"window", true, false, "Share Deck", {"sharing 5 1537 Window 1"}},
        {"desktop", true, true, "Share Deck", {"sharing 5 1 Desktop 1"}},
        {"no sharing frame", false, false, "Share Deck", {"unsupported 5 []"}},
        {"virtual background", false, false, "Share PowerPoint as Virtual Background", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new flow for each case, so that no lines or windows carry over.
        Flow flow;
        flow.desktop.addWindow(kMeeting, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck");
        if (c.frame) {
            const Box rect = c.frameCoversScreen ? Box{0, 0, 1920, 1080} : Box{90, 90, 910, 710};
            flow.desktop.addWindow(kFrame, kZoom, "sharing frame", "", rect);
            flow.desktop.setTopmost(kFrame, true);
            CapturedPicture picture;
            // The picture has the size and place of the frame window: 910 - 90 = 820 by 710 - 90 =
            // 620 for the window case, 1920 by 1080 for the desktop.
            picture.width = rect.right - rect.left;
            picture.height = rect.bottom - rect.top;
            picture.x = rect.left;
            picture.y = rect.top;
            picture.fill(0xFF000000);
            // Four corner points get the green on an otherwise uniform picture. The lower two lie
            // in the last row but one: for the 820 by 620 frame they are (0, 618) and (819, 618).
            for (auto [x, y] : {std::pair<int, int>{0, 0}, {picture.width - 1, 0}, {0, picture.height - 2},
                                {picture.width - 1, picture.height - 2}})
                picture.set(x, y, kGreen);
            // The picture is stored before the share starts, as the pass may ask for it at once.
            // The lock ends with this block and is not held during the waits below.
            std::lock_guard<std::mutex> lock(flow.capture->mutex);
            flow.capture->pictures[kFrame] = picture;
        }
        QElapsedTimer clock;
        clock.start();
        startZoomShare(flow, c.focus);
        if (!c.expected.empty()) {
            ASSERT_TRUE(flow.seen(c.expected[0]));
            EXPECT_GE(clock.elapsed(), 2000);
        }
        // The toolbar hidden ends the share once its source was looked up (before, it is ignored):
        // hidden again every 100 ms until then.
        QElapsedTimer pace;
        pace.start();
        flow.desktop.state->sendEvent(system_event::EVENT_OBJECT_HIDE, kToolbar);
        ASSERT_TRUE(testsupport::spinUntil(
            [&] {
                if (pace.elapsed() >= 100) {
                    flow.desktop.state->sendEvent(system_event::EVENT_OBJECT_HIDE, kToolbar);
                    pace.restart();
                }
                // An end is reported in each of the four cases, even where no share was. It marks
                // the point after which the log can be judged, which is how the virtual background
                // case shows that nothing came.
                return !flow.log.starting("unsharing 5 ").empty();
            },
            8000));
        Lines reports;
        for (const std::string& line : flow.log.lines)
            if (line.rfind("sharing 5", 0) == 0 || line.rfind("unsupported", 0) == 0)
                reports.push_back(line);
        // The full list is compared, so a report given twice fails as well.
        EXPECT_EQ(reports, c.expected);
    }
}

TEST(MeetingDetectionFlow, ZoomMeetingRoomStartPopOutAndEnd)
{
    Flow flow;
    flow.desktop.addWindow(kContentView, kZoom, "ZPContentViewWndClass", "Zoom Meeting", Box{0, 0, 1280, 720}, false);
    flow.desktop.state->show(kContentView);
    ASSERT_TRUE(flow.seen("startDetected "));
    // The program name appears in lower case and without its folder, although the path says
    // Zoom.exe.
    EXPECT_EQ(flow.log.starting("startDetected "), Lines{"startDetected 6 1569 winapi zoom.exe 0 19045"});
    // The video floats: the content view, popped out of it, is shared once.
    flow.desktop.addWindow(kFloating, kZoom, "ZPFloatVideoWndClass", "zFloatSizableParentWndCls",
                           Box{1500, 800, 1900, 1000}, false);
    flow.desktop.state->show(kFloating);
    ASSERT_TRUE(flow.seen("sharing 5 1569 Window 1"));
    // The share names the content view (1569) while the layout names the floating window (1570).
    // Each step waits for its lines before the next one, because the order is compared at the end.
    ASSERT_TRUE(flow.seen("layout 6 1570"));
    flow.desktop.state->hide(kFloating); // back into the meeting window
    ASSERT_TRUE(flow.seen("unsharing 5 1569 Window")) << ::testing::PrintToString(flow.log.lines);
    ASSERT_TRUE(flow.seen("layout 6 1569"));
    flow.desktop.state->destroy(kContentView); // the meeting ends
    ASSERT_TRUE(flow.seen("stopDetected 6 1569"));
    const Lines lines = flow.log.lines;
    Lines tail;
    for (const std::string& line : lines)
        if (line.find(" 1569") != std::string::npos && line.rfind("tool", 0) != 0)
            tail.push_back(line);
    // The filter drops the layout line for 1570. The second "unsharing" comes from the end of the
    // meeting, which reports one although the share had already ended.
    EXPECT_EQ(tail, (Lines{"startDetected 6 1569 winapi zoom.exe 0 19045", "sharing 5 1569 Window 1",
                           "unsharing 5 1569 Window", "layout 6 1569", "unsharing 5 1569 Window",
                           "stopDetected 6 1569"}));
}

TEST(MeetingDetectionFlow, WebexSharingWindowSharesThePrimaryScreen)
{
    Flow flow;
    flow.desktop.addWindow(kWebex, "C:\\Program Files\\Webex\\atmgr.exe", "CiscoUIFrame", "DlgFITMain",
                           Box{1500, 20, 1800, 80}, false);
    flow.desktop.state->hide(kWebex);
    // Hiding the window reports an end even though no share has begun, so the later end is the
    // second match.
    ASSERT_TRUE(flow.seen("unsharing 1 1 Desktop"));
    flow.desktop.state->show(kWebex);
    ASSERT_TRUE(flow.seen("sharing 1 1 Desktop 1"));
    flow.desktop.state->hide(kWebex);
    ASSERT_TRUE(flow.seen("unsharing 1 1 Desktop", 2));
}

TEST(MeetingDetectionFlow, StartAndStopDoNotWaitForAPassInTheBorderTest)
{
    Flow flow(5000);
    flow.desktop.addWindow(kMeeting, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck");
    // No picture is stored for this frame, so the pass waits for the full 5000 ms.
    flow.desktop.addWindow(kFrame, kZoom, "sharing frame", "", Box{0, 0, 1920, 1080}); // no frame comes
    flow.desktop.setTopmost(kFrame, true);
    startZoomShare(flow, "Share Deck");
    ASSERT_TRUE(waitUntil([&] {
        // Locked anew for each poll, so that the capture side can take the mutex in between and
        // count its start.
        std::lock_guard<std::mutex> lock(flow.capture->mutex);
        return flow.capture->started == 1;
    }, 8000)); // the dispatch thread now waits for a frame
    for (int i = 0; i < 3; ++i) {
        flow.monitor->stop();
        flow.desktop.state->sendEvent(system_event::EVENT_OBJECT_SHOW, kMeeting);
        flow.monitor->start();
        flow.monitor->setDetectorEnabled(meetingia::IUCAppDetector::Webex, false);
    }
    {
        std::lock_guard<std::mutex> lock(flow.capture->mutex);
        // A capture not yet stopped proves that the pass was still waiting after three rounds of
        // stop, event, start and disabling a detector. The block frees the mutex before the wait
        // below.
        EXPECT_EQ(flow.capture->stopped, 0); // all of that returned while the pass still waited
    }
    // Without a picture the result is the window 1537, although the frame spans the screen; with a
    // green-cornered picture the same rectangle gives the desktop.
    ASSERT_TRUE(flow.seen("sharing 5 1537 Window 1"));
    // Declared after the flow, so the mutex is released before the flow is destroyed.
    std::lock_guard<std::mutex> lock(flow.capture->mutex);
    EXPECT_EQ(flow.capture->closed, 1);
}

} // namespace
