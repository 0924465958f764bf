// The Webex detector: the sharing window of "atmgr.exe" (class "CiscoUIFrame", title
// "DlgFITMain") shown and hidden.
#include "Recording.h"
#include "ScriptedDesktop.h"

#include <meetingia/WebexDetector.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using system_event::EVENT_OBJECT_HIDE;
using system_event::EVENT_OBJECT_SHOW;
using Lines = std::vector<std::string>;

namespace {

TEST(WebexDetector, OnlyTheSharingWindowOfWebexReportsThePrimaryScreen)
{
    struct Case {
        const char* process;
        const char* className;
        const char* title;
        bool reported;
    } cases[] = {
        {"C:\\Webex\\atmgr.exe", "CiscoUIFrame", "DlgFITMain", true},
        {"/opt/webex/atmgr", "CiscoUIFrame", "DlgFITMain", true},
        {"C:\\Webex\\ptoneclk.exe", "CiscoUIFrame", "DlgFITMain", false},
        {"C:\\Webex\\atmgr.exe", "CiscoUIFrame", "Meeting", false},
        {"C:\\Webex\\atmgr.exe", "ciscouiframe", "DlgFITMain", false},
    };
    // The second screen is the primary one: its id is reported.
    ScriptedDesktop desktop({{0, 0, 1280, 1024, false}, {1280, 0, 1920, 1080, true}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.process) + " " + c.className + " " + c.title);
        desktop.state->destroy(7);
        desktop.addWindow(7, c.process, c.className, c.title);
        meetingia::WebexDetector detector;
        auto listener = std::make_shared<RecordingListener>();
        detector.setEventListener(listener);
        send(detector, EVENT_OBJECT_SHOW, 7);
        detector.process();
        detector.process();
        EXPECT_EQ(listener->take(), c.reported ? Lines{"sharing 1 2 Desktop user"} : Lines{});
        send(detector, EVENT_OBJECT_HIDE, 7);
        detector.process();
        EXPECT_EQ(listener->take(), c.reported ? Lines{"unsharing 1 2 [Desktop]"} : Lines{});
    }
}

TEST(WebexDetector, EachReportedChangeReportsAgainAndAHideNeedsNoShow)
{
    ScriptedDesktop desktop;
    desktop.addWindow(7, "C:\\Webex\\atmgr.exe", "CiscoUIFrame", "DlgFITMain");
    meetingia::WebexDetector detector;
    auto listener = std::make_shared<RecordingListener>();
    detector.setEventListener(listener);
    send(detector, EVENT_OBJECT_HIDE, 7);
    detector.process();
    EXPECT_EQ(listener->take(), Lines{"unsharing 1 1 [Desktop]"});
    // Several events between two passes: one report, for the last.
    send(detector, EVENT_OBJECT_HIDE, 7);
    send(detector, EVENT_OBJECT_SHOW, 7);
    detector.process();
    send(detector, EVENT_OBJECT_SHOW, 7);
    detector.process();
    EXPECT_EQ(listener->take(), (Lines{"sharing 1 1 Desktop user", "sharing 1 1 Desktop user"}));
    detector.reset();
    detector.process();
    EXPECT_EQ(listener->take(), Lines{});
}

} // namespace
