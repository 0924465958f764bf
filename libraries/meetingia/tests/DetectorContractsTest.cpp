// What every detector shares: the application names of the detection types, the enabled flag, and
// reports that go nowhere once the listener is gone.
#include "Recording.h"
#include "ScriptedDesktop.h"

#include <meetingia/WebexDetector.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using meetingia::IUCAppDetector;

namespace {

TEST(DetectorContracts, ApplicationNameOfEachDetectionType)
{
    const std::pair<int, const char*> table[] = {{0, "unknown"}, {1, "webex"}, {2, "teams"}, {3, "teams"},
                                                 {4, "teams"},   {5, "zoom"},  {6, "unknown"}, {7, "unknown"}};
    for (const auto& [type, name] : table)
        EXPECT_EQ(meetingia::toUCAppName(IUCAppDetector::UCDetectionType(type)), name) << type;
}

TEST(DetectorContracts, EnabledUntilDisabled)
{
    meetingia::WebexDetector detector;
    EXPECT_TRUE(detector.isEnabled());
    detector.setEnabled(false);
    EXPECT_FALSE(detector.isEnabled());
    detector.reset();
    EXPECT_FALSE(detector.isEnabled());
    detector.setEnabled(true);
    EXPECT_TRUE(detector.isEnabled());
}

TEST(DetectorContracts, ReportsWithoutAListenerAreDropped)
{
    ScriptedDesktop desktop;
    desktop.addWindow(7, "C:\\Webex\\atmgr.exe", "CiscoUIFrame", "DlgFITMain");
    meetingia::WebexDetector never;
    send(never, system_event::EVENT_OBJECT_SHOW, 7);
    never.process(); // no listener was ever set

    meetingia::WebexDetector gone;
    {
        auto listener = std::make_shared<RecordingListener>();
        gone.setEventListener(listener);
    }
    send(gone, system_event::EVENT_OBJECT_SHOW, 7);
    gone.process();
    // The report was made (and dropped): a new listener hears only what comes later.
    auto late = std::make_shared<RecordingListener>();
    gone.setEventListener(late);
    gone.process();
    EXPECT_EQ(late->lines(), std::vector<std::string>{});
}

} // namespace
