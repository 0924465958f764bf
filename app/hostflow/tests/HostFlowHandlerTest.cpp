// The host-flow handler on the scripted desktop: detections turned into signals on the GUI thread,
// the delegate's answers, sharing and unsharing the meeting window (with the JSON a python3 reader
// parses), the retries, the ultrawide shape, the meeting area, the restore of a minimised meeting
// window, and a handler that goes while detectors keep its listener.
#include "hostflow/HostFlowHandler.h"

#include "Recording.h"
#include "ScriptedDesktop.h"
#include "SignalLog.h"

#include "settings/FeatureSettings.h"
#include <meetingia/HostFlowDelegate.h>
#include <platform_utils/WindowsHelpers.h>
#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <thread>

using client::HostFlowHandler;
using meetingia::IUCAppDetector;
using namespace meetingtest;
using Lines = std::vector<std::string>;

namespace {

// In decimal these are 1281, 1282 and 1283, the form in which they appear in the expected log
// lines and in the content id "1282".
constexpr WindowId kMeeting = 0x501, kContent = 0x502, kOther = 0x503;

// A desktop with three windows and a handler already set up as a host-flow user with a meeting
// window. Member order matters: the log and the handler are destroyed before the settings to which
// the handler holds a plain pointer.
class HostFlowHandlerTest : public ::testing::Test {
protected:
    HostFlowHandlerTest()
        : settings(nullptr, nullptr, {"04.32.00.0013", [] { return false; }, [] { return QStringLiteral("cpu"); }})
    {
        desktop.addWindow(kOther, "C:\\Tools\\editor.exe", "Edit", "Notes", Box{0, 0, 640, 480});
        desktop.addWindow(kContent, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck", Box{50, 50, 850, 650});
        // The meeting window is 1200 wide and 800 high with its top at 100; the area tests
        // calculate with these numbers.
        desktop.addWindow(kMeeting, "C:\\Teams\\ms-teams.exe", "TeamsWebView", "Meeting", Box{0, 100, 1200, 900});
        handler.setFeatureSettings(&settings);
        handler.setHostFlowUser(true);
        handler.setUCMeetingSourceId(kMeeting);
        // Drops the change signal caused by setting the meeting id, so each test starts with an
        // empty signal log.
        log.take();
        testsupport::LogCapture::instance().clear();
    }
    void ultrawide(bool on) { settings.setBaseunitInfo(on ? "TK-4" : "", on); }
    Box rectOf(WindowId id) { return desktop.state->window(id).geometry.window; }
    static std::vector<int> corners(const Box& b) { return {b.left, b.top, b.right, b.bottom}; }
    // Finds a timer by the object name given in the handler's constructor; renaming it there makes
    // this return null and the tests that use it fail.
    QTimer* timer(const char* name) { return handler.findChild<QTimer*>(name); }
    // Written by hand in the handler's compact form with the keys in sorted order, so a change of
    // key order or spacing shows up.
    std::string description(WindowId id) { return "{\"sourceID\":" + std::to_string(id) + ",\"sourceType\":\"Window\"}"; }

    ScriptedDesktop desktop;
    client::FeatureSettings settings;
    HostFlowHandler handler;
    SignalLog log{handler};
};

TEST_F(HostFlowHandlerTest, NotAHostFlowUserChangesNothing)
{
    handler.setHostFlowUser(false);
    handler.setContentSourceId(kContent);
    // Ultrawide and a real screen size are set so that an operation that forgot the user check
    // would move the window; the unchanged corners below prove that none did.
    ultrawide(true);
    handler.setScreenSize(3440, 1440);
    EXPECT_FALSE(handler.tryStartingUCMeeting());
    EXPECT_FALSE(handler.tryStoppingUCMeeting());
    EXPECT_FALSE(handler.checkAndRetryStartingContentShareIfFailed(false, "Window", "1282"));
    handler.checkAndRetryStartingContentShareIfFailed();
    EXPECT_FALSE(handler.stopRetryContentShare());
    handler.requestWindowRestore();
    EXPECT_EQ(log.take(), Lines{});
    EXPECT_FALSE(timer("retryContentShareTimer")->isActive());
    EXPECT_FALSE(timer("retryTalkingHeadShareTimer")->isActive());
    EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 100, 1200, 900}));
    // Still empty because the refusal comes before the source is stored.
    EXPECT_EQ(handler.getContentSourceType(), "");
    auto& capture = testsupport::LogCapture::instance();
    // The start is logged before the user check, so the line is there although the start was
    // refused.
    EXPECT_EQ(capture.count("[HostFlowHandler::tryStartingUCMeeting] isUltrawideAdvancedLayoutSupported: 1 screenWidth: "
                            "3440 screenHeight: 1440 _titleBarScreenOffset: 0"),
              1);
    EXPECT_EQ(capture.count("[HostFlowHandler::tryStoppingUCMeeting]"), 1);

    // The restore was not scheduled: a host-flow user's restore of the same window, asked now,
    // is the only one that runs.
    desktop.state->minimize(kMeeting, true);
    HostFlowHandler user;
    user.setHostFlowUser(true);
    user.setUCMeetingSourceId(kMeeting);
    user.setContentSourceId(kContent);
    user.requestWindowRestore();
    // Ends as soon as the window is back. The second step, due 800 ms later, is dropped because
    // its receiver is destroyed with the test.
    ASSERT_TRUE(testsupport::spinUntil([&] { return !desktop.state->window(kMeeting).geometry.minimized; }, 5000));
}

TEST_F(HostFlowHandlerTest, StartAndStopShareTheMeetingWindow)
{
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    ASSERT_TRUE(handler.tryStoppingUCMeeting());
    EXPECT_EQ(log.take(), (Lines{"startMeeting " + description(kMeeting), "stopMeeting " + description(kMeeting)}));

    // No meeting window: nothing, and not taken for a closed one.
    handler.setUCMeetingSourceId(0);
    // Setting the id to 0 emitted a change signal of its own, which is not what is checked here.
    log.take();
    EXPECT_FALSE(handler.tryStartingUCMeeting());
    EXPECT_EQ(log.take(), Lines{});
    EXPECT_EQ(testsupport::LogCapture::instance().count("invalid meeting source id"), 0);

    // A meeting window that has closed turns the start into a stop.
    handler.setUCMeetingSourceId(kMeeting);
    // The id stays 1281 while its window is gone, the case in which the start becomes a stop.
    desktop.state->destroy(kMeeting);
    log.take();
    EXPECT_FALSE(handler.tryStartingUCMeeting());
    // A single line: no startMeeting went out before the stop.
    EXPECT_EQ(log.take(), Lines{"stopMeeting " + description(kMeeting)});
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HostFlowHandler::tryStartingUCMeeting] invalid meeting source id"), 1);
}

TEST_F(HostFlowHandlerTest, SourceDescriptionIsJsonWithTheWidenedHandleFirst)
{
    // 0xFFFF1234 read as a signed 32-bit number is -60876, and that is the value the JSON must
    // carry.
    const WindowId high = 0xFFFF1234; // its handle widened with sign is negative
    desktop.addWindow(high, "C:\\Teams\\ms-teams.exe", "TeamsWebView", "Meeting 2");
    handler.setUCMeetingSourceId(static_cast<int32_t>(high));
    log.take();
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    const Lines lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    const std::string json = lines[0].substr(std::string("startMeeting ").size());
    // The compact form has no space anywhere, so the text stays a single word.
    EXPECT_EQ(json.find(' '), std::string::npos);
    const auto parsed = testsupport::runProcess(
        "/usr/bin/python3",
        {"-c", "import json,sys; d=json.loads(sys.argv[1]); print(list(d.keys()), type(d['sourceID']).__name__, "
               "d['sourceID'], d['sourceType'])",
         json});
    // A separate JSON reader confirms the key order and that the id is a whole number, not a
    // floating-point one.
    EXPECT_EQ(parsed.output, "['sourceID', 'sourceType'] int -60876 Window\n") << parsed.error;

    handler.setUCMeetingSourceId(static_cast<int32_t>(high));
    EXPECT_EQ(log.take(), Lines{}); // the same value: no change signal
    handler.setUCMeetingSourceId(7);
    EXPECT_EQ(log.take(), Lines{"sourceIdChanged 7"});
}

TEST_F(HostFlowHandlerTest, TalkingHeadsShareIsRepeatedOnceWhenNotOnDisplay)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    // The first line comes at once from the start, the second from the timeout.
    ASSERT_TRUE(testsupport::spinUntil([&] { return log.lines.size() == 2; }, 5000));
    // A lower bound like this holds because the timer is precise; a coarse one could fire at about
    // 1900 ms.
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_EQ(log.take(), Lines(2, "startMeeting " + description(kMeeting)));
    // The timeout itself set this flag; the test did not report the stream as shown.
    EXPECT_TRUE(handler.isStreamOnDisplay(1)); // so that no further retry follows
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HostFlowHandler::onRetryTalkingHeadShareTimerUpdate] error "), 1);

    // On display in time, or stopped: no repetition.
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    ASSERT_TRUE(testsupport::spinUntil([&] { return !timer("retryTalkingHeadShareTimer")->isActive(); }, 5000));
    // Cleared, so that in the next step only the stop can prevent the repeat.
    handler.setStreamIsOnDisplay(1, false);
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    ASSERT_TRUE(handler.tryStoppingUCMeeting());
    EXPECT_FALSE(timer("retryTalkingHeadShareTimer")->isActive());
    EXPECT_EQ(log.take(), (Lines{"startMeeting " + description(kMeeting), "startMeeting " + description(kMeeting),
                                 "stopMeeting " + description(kMeeting)}));

    // The meeting window shared as the content itself: its share answers for itself (a share the
    // person stopped meanwhile is never asked again).
    handler.setMeetingSharedAsContent(true);
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    ASSERT_TRUE(testsupport::spinUntil([&] { return !timer("retryTalkingHeadShareTimer")->isActive(); }, 5000));
    EXPECT_EQ(log.take(), Lines{"startMeeting " + description(kMeeting)});
}

TEST_F(HostFlowHandlerTest, ContentShareIsRetriedOnce2000msAfterTheLastArming)
{
    // On display in time: no retry.
    ASSERT_TRUE(handler.checkAndRetryStartingContentShareIfFailed(false, "Window", "1282"));
    handler.setStreamIsOnDisplay(0, true);
    // The timer is not stopped by the display report; it runs out, and its slot finds the content
    // shown.
    ASSERT_TRUE(testsupport::spinUntil([&] { return !timer("retryContentShareTimer")->isActive(); }, 5000));
    EXPECT_EQ(log.take(), Lines{});

    // Not on display: one retry with what was stored; armed twice, 2000 ms after the second.
    handler.setStreamIsOnDisplay(0, false);
    QElapsedTimer clock;
    clock.start();
    // This first arming would give "Desktop 0" after 2000 ms. The second one, at 1000 ms, replaces
    // the source and restarts the count, so the retry comes no earlier than 1000 + 2000 = 3000 ms.
    ASSERT_TRUE(handler.checkAndRetryStartingContentShareIfFailed(true, "Desktop", "not a number"));
    testsupport::spinUntil([&] { return clock.elapsed() >= 1000; }, 5000);
    ASSERT_TRUE(handler.checkAndRetryStartingContentShareIfFailed(true, "Window", "1282"));
    ASSERT_TRUE(testsupport::spinUntil([&] { return !log.lines.empty(); }, 6000));
    EXPECT_GE(clock.elapsed(), 3000);
    // The short limit is enough: a single-shot timer is already inactive when its slot runs, and
    // the slot does not arm it again.
    ASSERT_TRUE(testsupport::spinUntil([&] { return !timer("retryContentShareTimer")->isActive(); }, 100));
    // The 0 is the bShowMeOnly argument, which a retry sends as false.
    EXPECT_EQ(log.take(), Lines{"retryContentShare 0 Window 1282"});
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HostFlowHandler::onRetryContentShareTimerUpdate] error "), 1);

    ASSERT_TRUE(handler.checkAndRetryStartingContentShareIfFailed(false, "Desktop", "x"));
    // "x" is not a number, so the 1282 of the previous share is replaced by 0 and does not linger.
    EXPECT_EQ(handler.getContentSourceId(), 0);
    ASSERT_TRUE(handler.stopRetryContentShare());
    EXPECT_FALSE(timer("retryContentShareTimer")->isActive());
}

TEST_F(HostFlowHandlerTest, UltrawideShapeAndFullScreenAgain)
{
    ultrawide(true);
    handler.setScreenSize(3440, 1440);
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    // 3440 * 9 / 21 = 1474, with the top moved from 100 to 0.
    EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 0, 3440, 1474}));
    ASSERT_TRUE(handler.tryStoppingUCMeeting());
    // Stopping gives the window the full screen height of 1440 again.
    EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 0, 3440, 1440}));

    // Sharing content of its own: the meeting window goes full screen and behind the others.
    ASSERT_TRUE(handler.checkAndRetryStartingContentShareIfFailed(false, "Window", "1282"));
    // The enumeration runs from front to back, so the last entry is the window behind all others.
    EXPECT_EQ(platform_utils::enumDesktopWindows().back(), kMeeting);
    // That sharing stopped: the content type is still set, so the shape stays.
    handler.checkAndRetryStartingContentShareIfFailed();
    EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 0, 3440, 1440}));
    // Clearing the type is what allows the shape again; the same call three lines earlier changed
    // nothing.
    handler.setContentSourceType("");
    handler.checkAndRetryStartingContentShareIfFailed();
    EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 0, 3440, 1474}));

    const std::pair<int, int> heights[] = {{2560, 1097}, {3440, 1474}, {5120, 2194}};
    for (const auto& [width, height] : heights) {
        // The third argument is 1 to show that the screen height has no influence: the height
        // follows from the width alone, for example 2560 * 9 / 21 = 1097.
        handler.adjustWindowSizeForUltrawideDisplay(kMeeting, width, 1);
        EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 0, width, height}));
    }

    // Without the advanced layout nothing is shaped.
    ultrawide(false);
    // Put back at its first place, so that a move by the start or the stop would show in the
    // corners.
    desktop.state->moveTo(kMeeting, Box{0, 100, 1200, 900});
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    ASSERT_TRUE(handler.tryStoppingUCMeeting());
    EXPECT_EQ(corners(rectOf(kMeeting)), (std::vector<int>{0, 100, 1200, 900}));
}

TEST_F(HostFlowHandlerTest, MeetingAreaFromTheDetectorsThreadReportedOncePerWindowSize)
{
    auto listener = handler.getEventListener();
    auto report = [&](int offset) {
        // Joined at once, so the window is measured before the test goes on to move it. The
        // signals wait in the GUI thread's queue until the event loop runs.
        std::thread([&] { listener->onMeetingAreaChanged(IUCAppDetector::TeamsMeetingRoom, kMeeting, offset); }).join();
    };
    report(140); // talking heads not on display: only kept
    handler.setStreamIsOnDisplay(1, true);
    report(140);
    report(160); // the same size: nothing
    // Only the width changes, from 1200 to 1000, and that is enough for a new report.
    desktop.state->moveTo(kMeeting, Box{0, 100, 1000, 900});
    report(160);
    ASSERT_TRUE(testsupport::spinUntil([&] { return log.lines.size() >= 2; }, 5000));
    // The tops are offset minus window top: 140 - 100 = 40 and 160 - 100 = 60. The report of 160
    // at the old size has left no line.
    EXPECT_EQ(log.take(), (Lines{"area 1281 0 40 1200 800", "area 1281 0 60 1000 800"}));
    EXPECT_FALSE(log.offGuiThread);

    // Minimised: no area.
    desktop.state->minimize(kMeeting, true);
    // A new size while minimised: if the window were measured anyway, an extra area line would
    // appear in the list checked at the end.
    desktop.state->moveTo(kMeeting, Box{0, 0, 10, 10});
    report(50);
    desktop.state->minimize(kMeeting, false);
    // The offset kept is used when the meeting starts in the ultrawide shape.
    ultrawide(true);
    handler.setScreenSize(2560, 1440);
    // The start moves the window to the top, so the kept offset of 50 becomes the area's top, 50 -
    // 0. The area is expected before startMeeting because it is measured first.
    ASSERT_TRUE(handler.tryStartingUCMeeting());
    ASSERT_TRUE(testsupport::spinUntil([&] { return log.lines.size() >= 2; }, 5000));
    EXPECT_EQ(log.take(), (Lines{"area 1281 0 50 2560 1097", "startMeeting " + description(kMeeting)}));
}

TEST_F(HostFlowHandlerTest, MinimisedMeetingWindowIsRestoredThenSentBehindTheContent)
{
    desktop.state->minimize(kMeeting, true);
    // Without a content id the restore request would be refused.
    handler.setContentSourceId(kContent);
    handler.setContentSourceType("Window");
    QElapsedTimer clock;
    clock.start();
    handler.requestWindowRestore();
    handler.requestWindowRestore(); // pending: ignored
    ASSERT_TRUE(testsupport::spinUntil([&] { return !desktop.state->window(kMeeting).geometry.minimized; }, 5000));
    // QTimer::singleShot uses a precise timer for delays below 2000 ms, so the measured times can
    // be held against exact lower bounds.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(platform_utils::getForegroundWindow(), kMeeting);
    EXPECT_EQ(platform_utils::enumDesktopWindows().front(), kMeeting);
    // The content comes to the front because its type is "Window"; for another type the meeting
    // window would only go to the back.
    ASSERT_TRUE(testsupport::spinUntil([&] { return platform_utils::getForegroundWindow() == kContent; }, 5000));
    // The two delays follow each other: 300 + 800 = 1100 ms.
    EXPECT_GE(clock.elapsed(), 1100);
    EXPECT_EQ(platform_utils::enumDesktopWindows(), (std::vector<platform_utils::WindowHandle>{kContent, kOther, kMeeting}));

    // Not asked without a content window, and forgotten by a reset: a second handler's restore of
    // another window, asked afterwards, runs to its end while the meeting window stays minimised.
    handler.setContentSourceId(0);
    desktop.state->minimize(kMeeting, true);
    // Refused, since the content id is 0 at this moment; setting it afterwards does not bring the
    // request back.
    handler.requestWindowRestore();
    handler.setContentSourceId(kContent);
    handler.requestWindowRestore();
    // The accepted request has its first step already queued; clearing the pending flag turns that
    // step into nothing.
    handler.reset();
    // Serves as the clock for something that must not happen: its request comes later and takes
    // the full 1100 ms, so by its end the first handler's step would have run too.
    HostFlowHandler control;
    control.setHostFlowUser(true);
    control.setUCMeetingSourceId(kOther);
    control.setContentSourceId(kContent);
    control.setContentSourceType("Window");
    desktop.state->minimize(kOther, true);
    control.requestWindowRestore();
    // Restored and last in the order means that both steps of the second handler are over.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return !desktop.state->window(kOther).geometry.minimized && platform_utils::enumDesktopWindows().back() == kOther; },
        5000));
    EXPECT_TRUE(desktop.state->window(kMeeting).geometry.minimized);
}

TEST_F(HostFlowHandlerTest, ListenerReportsArriveAsSignalsOnTheGuiThread)
{
    auto listener = handler.getEventListener();
    // All reports are made and the thread is gone before the event loop runs, so the signals are
    // delivered from the queue, in the order in which they were sent.
    std::thread([&] {
        listener->onFocusDetected(IUCAppDetector::Zoom, 5);
        // The negative id checks that the sign survives the way through the signal.
        listener->onSharingDetected(IUCAppDetector::Teams, -4, "Window", true);
        listener->onUnSupportedSharingDetected(IUCAppDetector::Zoom, "");
        listener->onSwitchSharingDetected(IUCAppDetector::Teams, 1, "Desktop", false);
        listener->onUnsharingDetected(IUCAppDetector::Webex, 1, "Desktop");
        listener->onStartMeetingDetected(IUCAppDetector::ZoomMeetingRoom, 9, "winapi", "zoom.exe", 0, "19045");
        listener->onStopMeetingDetected(IUCAppDetector::ZoomMeetingRoom, 9);
        listener->onMeetingStatusUpdated(IUCAppDetector::TeamsMeetingRoom, 9, true);
        listener->onMeetingRoomLayoutChanged(IUCAppDetector::ZoomMeetingRoom, 10);
        listener->onMeetingRoomInfoUpdated("cv", "", 0, "19045"); // no application: dropped
        listener->onMeetingRoomInfoUpdated("winapi", "zoom.exe", 1031, "19045");
        listener->onToolVersionDetected("teams2.x");
    }).join();
    // The first number in most lines is the detection type's enum value, such as 5 for Zoom and 2
    // for Teams, so renumbering the enum changes this list. The report with an empty application
    // has no line.
    const Lines expected{"focus 5 5",           "sharing 2 -4 Window 1",  "unsupported 5 []",
                         "switch 2 1 Desktop 0", "unsharing 1 1 Desktop",  "startDetected 6 9 winapi zoom.exe 0 19045",
                         "stopDetected 6 9",     "status 4 9 1",           "layout 6 10",
                         "roominfo winapi zoom.exe 1031 19045",            "tool teams2.x"};
    ASSERT_TRUE(testsupport::spinUntil([&] { return log.lines.size() >= expected.size(); }, 5000));
    EXPECT_EQ(log.take(), expected);
    // Checks that the recorded signals did not arrive on the reporting thread.
    EXPECT_FALSE(log.offGuiThread);
}

TEST_F(HostFlowHandlerTest, DelegateAnswersFromTheFlagsAndTheFeatureSettings)
{
    auto delegate = handler.getHostFlowDelegate();
    handler.setHostFlowIntegrationEnabled(true);
    EXPECT_TRUE(delegate->isHostFlowUser());
    EXPECT_TRUE(delegate->isHostFlowIntegrationEnabled());
    EXPECT_FALSE(delegate->isFeature0Enabled()); // no second display reported
    EXPECT_FALSE(delegate->isUltrawideAdvancedLayoutSupported());
    EXPECT_TRUE(delegate->isFeature4Enabled());
    settings.setFeature0Flag(true);
    ultrawide(true);
    // Both handler flags go off while the settings stay on, which shows that the two groups of
    // answers come from separate sources.
    handler.setHostFlowUser(false);
    handler.setHostFlowIntegrationEnabled(false);
    EXPECT_FALSE(delegate->isHostFlowUser());
    EXPECT_FALSE(delegate->isHostFlowIntegrationEnabled());
    EXPECT_TRUE(delegate->isFeature0Enabled());
    EXPECT_TRUE(delegate->isUltrawideAdvancedLayoutSupported());
    // Without settings the answer that was true before turns false instead of reaching through a
    // null pointer.
    handler.setFeatureSettings(nullptr);
    EXPECT_FALSE(delegate->isFeature4Enabled());
}

TEST_F(HostFlowHandlerTest, StreamFlagsAndReset)
{
    testsupport::LogCapture::instance().clear();
    // Type 2 is neither stored nor logged, and asking for it gives false.
    handler.setStreamIsOnDisplay(2, true);
    EXPECT_FALSE(handler.isStreamOnDisplay(2));
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HostFlowHandler::setStreamIsOnDisplay]"), 0);
    handler.setStreamIsOnDisplay(0, true);
    handler.setStreamIsOnDisplay(1, true);
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HostFlowHandler::setStreamIsOnDisplay] Content = 1"), 1);
    // The two log texts differ by a space after the equals sign, and the expected strings follow
    // them exactly.
    EXPECT_EQ(testsupport::LogCapture::instance().count("[HostFlowHandler::setStreamIsOnDisplay] TalkingHeads =1"), 1);

    handler.setSelectedUCLink("https://meet.example/abc");
    handler.setHostFlowIntegrationEnabled(true);
    handler.setContentSourceId(kContent);
    handler.setContentSourceType("Window");
    handler.setContentSourceName("Deck");
    // Arms the timer so that reset() has something to stop.
    handler.checkAndRetryStartingContentShareIfFailed(false, "Window", "1282");
    handler.reset();
    EXPECT_EQ(handler.getUCMeetingSourceId(), 0);
    EXPECT_EQ(handler.getContentSourceId(), 0);
    EXPECT_EQ(handler.getContentSourceType(), "");
    EXPECT_EQ(handler.getContentSourceName(), "");
    EXPECT_FALSE(handler.isStreamOnDisplay(0));
    EXPECT_FALSE(handler.isStreamOnDisplay(1));
    EXPECT_FALSE(timer("retryContentShareTimer")->isActive());
    // From here on: what belongs to the user and the configuration survives the end of a meeting.
    EXPECT_EQ(handler.getSelectedUCLink(), "https://meet.example/abc");
    EXPECT_TRUE(handler.isHostFlowUser());
    EXPECT_TRUE(handler.isHostFlowIntegrationEnabled());
    EXPECT_EQ(log.take(), Lines{}); // the id went to 0 without the change signal
}

// Does without the fixture because the handler must be destroyed in the middle of the test while
// its listener and delegate are still held.
TEST(HostFlowHandlerLifetime, ListenerAndDelegateOutlivingTheHandlerDoNothing)
{
    std::shared_ptr<IUCAppDetector::EventListener> listener;
    std::shared_ptr<meetingia::HostFlowDelegate> delegate;
    {
        HostFlowHandler handler;
        handler.setHostFlowUser(true);
        listener = handler.getEventListener();
        delegate = handler.getHostFlowDelegate();
        // True while the handler exists, so the false after its end comes from the detaching and
        // not from a flag that was never set.
        EXPECT_TRUE(delegate->isHostFlowUser());
    }
    std::thread([&] {
        listener->onSharingDetected(IUCAppDetector::Teams, 1, "Desktop", true);
        // This report would write the offset into the handler itself, so it is the one that would
        // touch destroyed memory if the back pointer remained.
        listener->onMeetingAreaChanged(IUCAppDetector::Teams, 1, 10);
        // The application name is filled in, so the rule that drops reports without one is not
        // what keeps this quiet.
        listener->onMeetingRoomInfoUpdated("cv", "ms-teams.exe", 0, "1");
    }).join();
    EXPECT_FALSE(delegate->isHostFlowUser());
    EXPECT_FALSE(delegate->isFeature4Enabled());
    // Runs the event loop once, so that a signal queued by mistake would be delivered inside the
    // test.
    QCoreApplication::processEvents();
}

} // namespace
