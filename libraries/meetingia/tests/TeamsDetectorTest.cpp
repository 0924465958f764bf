// The Teams window detector on the scripted desktop: the border window's share, its source
// (topmost: the primary screen; else the window just below), switches, unsharing, the scan at
// start, the lost listener, focus and the generation reported as the tool version.
#include "Recording.h"
#include "ScriptedDesktop.h"

#include <meetingia/TeamsDetector.h>
#include <meetingia/TeamsWindowRecognition.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using meetingia::TeamsDetector;
using system_event::EVENT_OBJECT_HIDE;
using system_event::EVENT_OBJECT_SHOW;
using system_event::EVENT_SYSTEM_FOREGROUND;

namespace {

const char* const kTeams2 = "C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps\\ms-teams.exe";
constexpr WindowId kMeeting = 0x101, kOther = 0x102, kBorder = 0x201;

class TeamsDetectorTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ui_automation::setTeamsGenerationTag("");
        desktop.addWindow(kOther, "C:\\Tools\\editor.exe", "Edit", "Notes");
        desktop.addWindow(kMeeting, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck");
        detector.setEventListener(listener);
        detector.process(); // the scan at start: nothing shares
    }
    // The border shown in front of everything.
    void showBorder(bool topmost, const char* process = kTeams2)
    {
        desktop.addWindow(kBorder, process, "ScreenBorderWindow", "");
        desktop.setTopmost(kBorder, topmost);
        send(detector, EVENT_OBJECT_SHOW, kBorder);
    }
    // A pass after `ms` milliseconds; the reports since the last look, tool versions left out
    // (GenerationIsReportedOncePerResetCycle follows those).
    std::vector<std::string> passAfter(int ms)
    {
        clock.advance(ms);
        detector.process();
        return reports();
    }
    std::vector<std::string> reports()
    {
        std::vector<std::string> out;
        for (const std::string& line : listener->take())
            if (line.rfind("tool ", 0) != 0)
                out.push_back(line);
        return out;
    }

    ScriptedDesktop desktop;
    ManualClock clock;
    TeamsDetector detector{clock.clock()};
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

using Lines = std::vector<std::string>;

TEST_F(TeamsDetectorTest, BorderShownReportsItsSourceOneStepLater)
{
    struct Case {
        bool topmost;
        std::string expected;
    } cases[] = {
        {false, "sharing 2 257 Window user"}, // the window just below the border
        {true, "sharing 2 1 Desktop user"},   // the primary screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TeamsDetector fresh(clock.clock());
        fresh.setEventListener(listener);
        fresh.process();
        desktop.state->destroy(kBorder);
        desktop.addWindow(kBorder, kTeams2, "ScreenBorderWindow", "");
        desktop.setTopmost(kBorder, c.topmost);
        send(fresh, EVENT_OBJECT_SHOW, kBorder);
        clock.advance(1000); // not more than the step: nothing yet
        fresh.process();
        EXPECT_EQ(reports(), Lines{});
        clock.advance(1);
        fresh.process();
        EXPECT_EQ(reports(), Lines{c.expected});
        clock.advance(5000);
        fresh.process();
        fresh.process();
        EXPECT_EQ(reports(), Lines{}); // unchanged source: no further report
        ui_automation::setTeamsGenerationTag("");
    }
}

TEST_F(TeamsDetectorTest, ChangedSourceIsOneSwitchNotANewShare)
{
    struct Case {
        const char* name;
        std::function<void(TeamsDetectorTest&)> change;
        std::string expected;
        std::string unsharing;
    } cases[] = {
        {"window to window", [](TeamsDetectorTest& t) { t.desktop.state->placeBelow(kOther, kBorder); },
         "switch 2 258 Window user", "unsharing 2 258 [Window]"},
        {"window to desktop", [](TeamsDetectorTest& t) { t.desktop.setTopmost(kBorder, true); },
         "switch 2 1 Desktop user", "unsharing 2 1 [Desktop]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.state->destroy(kBorder);
        desktop.state->placeBelow(kOther, kMeeting);
        showBorder(false);
        EXPECT_EQ(passAfter(1001), Lines{"sharing 2 257 Window user"});
        c.change(*this);
        EXPECT_EQ(passAfter(1001), Lines{}); // seen: switching
        EXPECT_EQ(passAfter(1000), Lines{});
        EXPECT_EQ(passAfter(1), Lines{c.expected});
        EXPECT_EQ(passAfter(3000), Lines{});
        send(detector, EVENT_OBJECT_HIDE, kBorder);
        EXPECT_EQ(passAfter(0), Lines{c.unsharing});
    }
}

TEST_F(TeamsDetectorTest, BorderHiddenWithinTheStepIsNeverASharePendingUnsharingIsEmpty)
{
    showBorder(false);
    clock.advance(600);
    detector.process();
    send(detector, EVENT_OBJECT_HIDE, kBorder);
    EXPECT_EQ(passAfter(600), Lines{"unsharing 2 0 []"});
    EXPECT_EQ(passAfter(2000), Lines{});
}

TEST_F(TeamsDetectorTest, ShareRunningAtStartIsFoundByTheScan)
{
    desktop.addWindow(kBorder, kTeams2, "ScreenBorderWindow", "");
    TeamsDetector fresh(clock.clock());
    fresh.setEventListener(listener);
    fresh.process(); // scan
    fresh.process(); // the clock's zero lies far back: reported at once
    EXPECT_EQ(reports(), Lines{"sharing 2 257 Window found"});
}

TEST_F(TeamsDetectorTest, LostListenerKeepsTheStateAndTheReportIsRetried)
{
    showBorder(false);
    detector.setEventListener(std::weak_ptr<RecordingListener>());
    passAfter(1001);
    auto second = std::make_shared<RecordingListener>();
    detector.setEventListener(second);
    detector.process();
    EXPECT_EQ(second->take(), Lines{"sharing 2 257 Window user"}); // the SHOW taught the tag, no tool yet

    detector.setEventListener(std::weak_ptr<RecordingListener>());
    send(detector, EVENT_OBJECT_HIDE, kBorder);
    detector.process();
    detector.setEventListener(second);
    detector.process();
    EXPECT_EQ(second->take(), Lines{"unsharing 2 257 [Window]"});
}

TEST_F(TeamsDetectorTest, SourceBelowNotVisibleIsRetriedAStepLater)
{
    showBorder(false);
    desktop.state->update(kMeeting, [](FakeWindow& w) { w.styles.visible = false; });
    EXPECT_EQ(passAfter(1001), Lines{});
    desktop.state->update(kMeeting, [](FakeWindow& w) { w.styles.visible = true; });
    EXPECT_EQ(passAfter(500), Lines{});
    EXPECT_EQ(passAfter(501), Lines{"sharing 2 257 Window user"});
}

TEST_F(TeamsDetectorTest, FocusOfTheBorderOnlyWhenNotTopmost)
{
    showBorder(false);
    send(detector, EVENT_SYSTEM_FOREGROUND, kBorder);
    EXPECT_EQ(reports(), Lines{"focus 2 513"});
    desktop.setTopmost(kBorder, true);
    send(detector, EVENT_SYSTEM_FOREGROUND, kBorder);
    send(detector, EVENT_SYSTEM_FOREGROUND, kMeeting);
    EXPECT_EQ(reports(), Lines{});
}

TEST_F(TeamsDetectorTest, OnlyATeamsProcessWithTheExactClassIsABorder)
{
    struct Case {
        const char* process;
        const char* className;
        bool border;
    } cases[] = {
        {kTeams2, "ScreenBorderWindow", true},
        {"C:\\Teams\\Teams.exe", "ScreenBorderWindow", true},
        {"C:\\Teams\\msteams.exe", "ScreenBorderWindow", true},
        {"/opt/teams/ms-teams", "ScreenBorderWindow", true}, // no extension reads as ".exe"
        {kTeams2, "screenborderwindow", false},
        {kTeams2, "ScreenBorderWindow2", false},
        {"C:\\Other\\teams-helper.exe", "ScreenBorderWindow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.process) + " " + c.className);
        desktop.state->destroy(kBorder);
        desktop.addWindow(kBorder, c.process, c.className, "");
        EXPECT_EQ(TeamsDetector::isTeamsScreenBorderWindow(system_event::WindowInfo::create(kBorder).get()), c.border);
    }
}

TEST_F(TeamsDetectorTest, GenerationIsReportedOncePerResetCycle)
{
    struct Case {
        const char* process;
        const char* tag;
    } cases[] = {{"C:\\Teams\\Teams.exe", "teams1.x"}, {kTeams2, "teams2.x"}, {"C:\\Teams\\msteams.exe", "teams2.x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.process);
        detector.reset();
        desktop.state->destroy(kBorder);
        desktop.addWindow(kBorder, c.process, "Chrome_WidgetWin_1", "Teams");
        send(detector, EVENT_SYSTEM_FOREGROUND, kMeeting); // another process: no tag
        send(detector, EVENT_SYSTEM_FOREGROUND, kBorder);  // the tag is learnt ...
        EXPECT_EQ(ui_automation::getTeamsGenerationTag(), c.tag);
        send(detector, EVENT_SYSTEM_FOREGROUND, kMeeting); // ... and reported at the next event
        send(detector, EVENT_SYSTEM_FOREGROUND, kBorder);
        EXPECT_EQ(listener->take(), Lines{std::string("tool ") + c.tag});
    }
}

} // namespace
