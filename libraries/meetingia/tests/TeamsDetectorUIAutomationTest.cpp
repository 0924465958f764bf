// The Teams detectors by UI Automation on the scripted desktop with scripted element trees: the
// candidate search (one examination per pass, each window at most once a second, the foreground
// window at once), which classifications keep a window a candidate, the generation that judges a
// window, the meeting room's reports and the pop-out's, and reset.
#include "Recording.h"
#include "TeamsWindows.h"

#include <meetingia/TeamsMeetingRoomDetectorUIAutomation.h>
#include <meetingia/TeamsPopUpDetectorUIAutomation.h>
#include <ui_automation/IUIAccessibility.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using namespace teamstest;
using meetingia::TeamsDetectorUIAutomation;
using system_event::EVENT_SYSTEM_FOREGROUND;
using Lines = std::vector<std::string>;

namespace {

const std::string kMeeting2 = teams2({id("microphone-button"), id("video-button"), id("share-button", "\"rect\": [900, 64, 960, 96]"),
                                      id("popout-content-button", "\"invokable\": true")});
const std::string kUnknown2 = teams2({});
const std::string kChat2 = teams2({named("Messages", "main")});

template <class Detector>
struct Rig {
    Rig()
    {
        testsupport::LogCapture::instance().clear();
        detector.setEventListener(listener);
        detector.setHostFlowDelegate(delegate);
        detector.setAccessibilities(windows.accessibility(1), windows.accessibility(2));
    }
    // One pass `ms` after the last; the reports since the last look.
    Lines passAfter(int ms)
    {
        clock.advance(ms);
        detector.process();
        return listener->take();
    }
    void foreground(WindowId id) { send(detector, EVENT_SYSTEM_FOREGROUND, int64_t(id)); }

    ScriptedDesktop desktop;
    TeamsWindows windows{desktop};
    ManualClock clock;
    Detector detector{clock.clock()};
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<StubDelegate> delegate = std::make_shared<StubDelegate>();
};

using MeetingRig = Rig<meetingia::TeamsMeetingRoomDetectorUIAutomation>;
using PopUpRig = Rig<meetingia::TeamsPopUpDetectorUIAutomation>;

} // namespace

TEST(TeamsDetectorUIAutomation, CandidatesTakeTurnsOncePerPassAndAtMostOnceASecond)
{
    MeetingRig rig;
    const WindowId a = rig.windows.add(0x301, kTeams2Exe, kUnknown2);
    const WindowId b = rig.windows.add(0x302, kTeams2Exe, kUnknown2);
    const WindowId c = rig.windows.add(0x303, kTeams2Exe, kUnknown2);
    rig.desktop.addWindow(0x304, kTeams2Exe, "Chrome_WidgetWin_1", "tool");
    rig.desktop.state->update(0x304, [](FakeWindow& w) { w.styles.toolWindow = true; });
    rig.passAfter(0); // collects the three main windows
    ASSERT_EQ(rig.detector.state(), TeamsDetectorUIAutomation::Searching);
    // Each step: the pass's delay, then how often each window has been examined.
    struct Step {
        int ms;
        int a, b, c;
    } steps[] = {
        {500, 0, 0, 0},  // a's turn, but it was collected less than a second ago
        {501, 0, 1, 0},  // one per pass, in turn
        {0, 0, 1, 1},
        {0, 1, 1, 1},
        {0, 1, 1, 1},    // b's turn, but it was examined just now
        {0, 1, 1, 1},
        {0, 1, 1, 1},
        {1001, 1, 2, 1},
        {0, 1, 2, 2},
        {0, 2, 2, 2},
    };
    for (const Step& s : steps) {
        rig.passAfter(s.ms);
        EXPECT_EQ((std::vector<int>{examinations(a), examinations(b), examinations(c)}), (std::vector<int>{s.a, s.b, s.c}))
            << "after +" << s.ms;
    }
    EXPECT_EQ(examinations(0x304), 0);

    // A Teams window that comes to the foreground is examined at once (and recorded if new).
    const WindowId d = rig.windows.add(0x305, kTeams2Exe, kUnknown2);
    rig.foreground(d);
    EXPECT_EQ(examinations(d), 1);
    rig.foreground(a);
    EXPECT_EQ(examinations(a), 3);
}

TEST(TeamsDetectorUIAutomation, ClassificationDecidesWhetherAWindowStaysACandidate)
{
    struct Case {
        const char* name;
        std::string tree;
        bool staysCandidate;
    } cases[] = {
        {"Main", teams2({named("Apps", "navigation")}), false},
        {"Chat", kChat2, false},
        {"SeparatedContent", teams2({id("slideshow-toolbar")}), false},
        {"GeneralConnectionError", teams2({named("We've run into an issue")}), false},
        {"Unknown", kUnknown2, true},
        {"PreparingMeetingRoom", teams2({named("Video options", "toolbar")}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingRig rig;
        const WindowId w = rig.windows.add(0x311, kTeams2Exe, c.tree);
        rig.passAfter(0);
        rig.passAfter(1001);
        ASSERT_EQ(examinations(w), 1);
        rig.passAfter(1001);
        rig.passAfter(1001);
        EXPECT_EQ(examinations(w), c.staysCandidate ? 3 : 1);
    }
    // A meeting being prepared is detected once it starts.
    MeetingRig rig;
    const WindowId w = rig.windows.add(0x312, kTeams2Exe, teams2({named("Video options", "toolbar")}));
    rig.passAfter(0);
    rig.passAfter(1001);
    rig.windows.setTree(w, kMeeting2);
    EXPECT_EQ(rig.passAfter(1001), Lines{});
    EXPECT_EQ(rig.passAfter(0), Lines{"start 4 786 uia ms-teams.exe 1033 19045"});
}

TEST(TeamsDetectorUIAutomation, EachWindowIsJudgedByItsOwnGeneration)
{
    // A Teams 1.x chat window is examined first; then a Teams 2.x meeting whose title holds the
    // Teams 1.x main-window text. Judged by the Teams 1.x rules it would pass for the main window
    // and never be examined again.
    MeetingRig rig;
    const WindowId classic = rig.windows.add(0x321, kTeams1Exe, teams1({named("Message List", "main")}));
    const WindowId meeting =
        rig.windows.add(0x322, kTeams2Exe,
                        el("\"name\": \"Main Window review | Microsoft Teams\"",
                           {el("\"controlType\": 50033",
                               {document(1033, {id("microphone-button"), id("video-button"), id("share-button")})})}));
    rig.foreground(classic);
    EXPECT_EQ(rig.detector.processName(), "teams.exe");
    rig.foreground(meeting);
    EXPECT_EQ(rig.detector.state(), TeamsDetectorUIAutomation::Detected);
    EXPECT_EQ(rig.passAfter(0), Lines{"start 4 802 uia ms-teams.exe 1033 19045"});
    EXPECT_EQ(rig.detector.processName(), "ms-teams.exe");
}

TEST(TeamsDetectorUIAutomation, MeetingRoomReportsStartStatusAreaPopOutAndStop)
{
    MeetingRig rig;
    rig.delegate->ultrawide = true;
    rig.delegate->feature0 = true;
    const WindowId w = rig.windows.add(0x331, kTeams2Exe, kMeeting2);
    rig.passAfter(0);
    rig.foreground(w); // examined at once; the classification reports the meeting area
    EXPECT_EQ(rig.listener->take(), Lines{"area 4 817 64"});
    EXPECT_EQ(rig.passAfter(0), Lines{"start 4 817 uia ms-teams.exe 1033 19045"});
    EXPECT_EQ(rig.passAfter(1000), Lines{}) << "polls only when more than 1000 ms have passed";
    EXPECT_EQ(rig.passAfter(1), (Lines{"status 4 817 0", "area 4 817 64"}));
    EXPECT_EQ(rig.windows.automation->takeInvokes(), Lines{"817 popout-content-button"});

    // Minimised: the state alone, no pop-out and no area.
    rig.desktop.state->minimize(w, true);
    EXPECT_EQ(rig.passAfter(1001), Lines{"status 4 817 1"});
    EXPECT_TRUE(rig.windows.automation->takeInvokes().empty());
    rig.desktop.state->minimize(w, false);

    // Only a host-flow user with feature 0 pops the content out.
    rig.delegate->hostFlowUser = false;
    rig.delegate->ultrawide = false;
    EXPECT_EQ(rig.passAfter(1001), Lines{"status 4 817 0"});
    EXPECT_TRUE(rig.windows.automation->takeInvokes().empty());

    rig.desktop.state->destroy(w);
    EXPECT_EQ(rig.passAfter(0), Lines{"stop 4 817"});
    EXPECT_EQ(rig.detector.state(), TeamsDetectorUIAutomation::Searching);
}

TEST(TeamsDetectorUIAutomation, ResetCollectsAgainAndWithoutAccessibilityNothingIsDetected)
{
    MeetingRig rig;
    const WindowId w = rig.windows.add(0x341, kTeams2Exe, kMeeting2);
    rig.foreground(w);
    EXPECT_EQ(rig.passAfter(0), Lines{"start 4 833 uia ms-teams.exe 1033 19045"});
    EXPECT_EQ(rig.detector.localeCode(), 1033);
    EXPECT_TRUE(rig.detector.isLocaleSupported());
    rig.detector.reset();
    EXPECT_EQ(rig.detector.localeCode(), 0);
    EXPECT_FALSE(rig.detector.isLocaleSupported()) << "no accessibility object chosen";
    EXPECT_EQ(rig.detector.state(), TeamsDetectorUIAutomation::Collecting);
    rig.passAfter(0);
    rig.passAfter(1001);
    EXPECT_EQ(rig.passAfter(0), Lines{"start 4 833 uia ms-teams.exe 1033 19045"}) << "found again by the collection";

    MeetingRig bare;
    bare.detector.setAccessibilities(nullptr, nullptr);
    const WindowId v = bare.windows.add(0x342, kTeams2Exe, kMeeting2);
    bare.foreground(v);
    bare.passAfter(1001);
    bare.foreground(v);
    EXPECT_EQ(bare.passAfter(0), Lines{});
    EXPECT_EQ(bare.detector.state(), TeamsDetectorUIAutomation::Searching);

    // A window without a Document element leaves the locale unknown, which is logged.
    MeetingRig noLocale;
    const WindowId u = noLocale.windows.add(0x343, kTeams2Exe, el("\"name\": \"Microsoft Teams\""));
    noLocale.foreground(u);
    EXPECT_EQ(warnings("[TeamsDetectorUIAutomation::startDetecting] Unable to get Teams locale."), 1);
}

TEST(TeamsDetectorUIAutomation, PopOutIsSharedDismissedUnlessStopPresentingAndUnshared)
{
    PopUpRig rig;
    const std::string content = teams2({named("Shared content view", "main"), named("Dismiss", "button", "\"invokable\": true")});
    const std::string asking = teams2({named("Shared content view", "main"), named("Dismiss", "button", "\"invokable\": true"),
                                       named("Stop presenting?", "dialog")});
    const WindowId meeting = rig.windows.add(0x351, kTeams2Exe, kMeeting2);
    const WindowId popped = rig.windows.add(0x352, kTeams2Exe, asking);
    rig.foreground(meeting);
    EXPECT_EQ(rig.detector.state(), TeamsDetectorUIAutomation::Searching) << "a meeting is not the pop-out's target";
    rig.foreground(popped);
    EXPECT_EQ(rig.passAfter(0), Lines{"sharing 3 850 Window user"});
    EXPECT_EQ(rig.passAfter(1001), Lines{});
    EXPECT_TRUE(rig.windows.automation->takeInvokes().empty()) << "Teams asks whether to stop presenting";
    rig.windows.setTree(popped, content);
    rig.passAfter(1001);
    EXPECT_EQ(rig.windows.automation->takeInvokes(), Lines{"850 Dismiss"});
    rig.desktop.state->destroy(popped);
    EXPECT_EQ(rig.passAfter(0), Lines{"unsharing 3 850 [Window]"});

    // Found by the search: reported as not brought forward by the user.
    PopUpRig found;
    found.windows.add(0x353, kTeams2Exe, content);
    found.passAfter(0);
    found.passAfter(1001);
    EXPECT_EQ(found.passAfter(0), Lines{"sharing 3 851 Window found"});
}
