// The meeting-app monitor with recording detectors: the detector list by integration, delegate,
// accessibility objects, system build and feature 0; the command sequences; the bounded event
// queue; the window-description cache around destroy events; enabling and disabling; and the
// switch to template matching for an unsupported Teams locale.
#include "RecordingDetectors.h"
#include "ScriptedDesktop.h"

#include <meetingia/UCMonitor.h>
#include <meetingia/UCMonitorEnvironment.h>
#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

using namespace meetingtest;
using meetingia::IUCAppDetector;
using meetingia::UCMonitor;
using Lines = std::vector<std::string>;

namespace {

struct Rig {
    explicit Rig(bool generation1 = false, bool generation2 = false, int build = 19045) : desktop({{}}, build)
    {
        meetingia::UCMonitorEnvironment environment;
        environment.detectors = factory.make();
        environment.accessibility = [generation1, generation2](int kind, bool) {
            const bool served = (kind == 1 && generation1) || (kind == 2 && generation2);
            return std::make_unique<FakeAccessibility>(served ? kind : 0);
        };
        monitor = meetingia::factory::createUCMonitor(false, environment);
        monitor->setEventListener(listener);
        monitor->setHostFlowDelegate(delegate);
    }
    // The detectors created since the last look, in order.
    Lines created()
    {
        Lines out;
        for (const std::string& e : factory.journal->entries())
            if (e.rfind("create ", 0) == 0)
                out.push_back(e.substr(7));
        return out;
    }
    bool running(int passes = 1)
    {
        const int from = factory.journal->passes("webex");
        return waitUntil([&] { return factory.journal->passes("webex") >= from + passes; });
    }
    void queue(uint32_t type, int64_t window)
    {
        auto event = std::make_unique<system_event::WindowEventImpl>();
        event->eventType = type;
        event->hwnd = window;
        monitor->onWindowEvent(std::move(event));
    }

    ScriptedDesktop desktop;
    RecordingFactory factory;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<StubDelegate> delegate = std::make_shared<StubDelegate>();
    std::unique_ptr<UCMonitor> monitor;
};

TEST(UCMonitor, DetectorListByIntegrationAccessibilityBuildAndFeature0)
{
    struct Case {
        const char* name;
        bool integration, delegateAlive, generation1, generation2;
        int build;
        bool feature0;
        Lines expected;
    } cases[] = {
        {"no integration", false, true, true, true, 19045, true, {"webex", "zoom", "teams"}},
        {"no delegate", true, false, true, true, 19045, true, {"webex", "zoom", "teams"}},
        {"ui automation", true, true, true, false, 18362, false, {"webex", "zoom", "teams", "uia", "zoomroom"}},
        {"ui automation and pop-up", true, true, true, true, 18362, true,
         {"webex", "zoom", "teams", "uia", "popup", "zoomroom"}},
        {"build too old", true, true, true, true, 18361, true, {"webex", "zoom", "teams", "template0", "zoomroom"}},
        {"generation 2 alone", true, true, false, true, 19045, true,
         {"webex", "zoom", "teams", "template0", "zoomroom"}},
        {"no accessibility", true, true, false, false, 19045, false,
         {"webex", "zoom", "teams", "template0", "zoomroom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.generation1, c.generation2, c.build);
        rig.delegate->integration = c.integration;
        rig.delegate->feature0 = c.feature0;
        if (!c.delegateAlive)
            rig.delegate.reset();
        rig.monitor->start();
        ASSERT_TRUE(rig.running());
        EXPECT_EQ(rig.created(), c.expected);
        if (c.name == std::string("ui automation and pop-up")) {
            EXPECT_EQ(rig.factory.journal->count("accessibilities uia 1 2"), 1);
            EXPECT_EQ(rig.factory.journal->count("accessibilities popup 1 2"), 1);
        }
    }
}

TEST(UCMonitor, CommandSequences)
{
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        int builds, resets;
        Lines roomInfo;
    } cases[] = {
        {"start", {"start"}, 1, 0, {}},
        {"start twice", {"start", "start"}, 1, 0, {}},
        {"stop before start", {"stop", "start"}, 1, 0, {}},
        {"start then stop", {"start", "stop"}, 1, 5, {"roominfo winapi [zoom.exe] 0 19045", "roominfo cv [] 0 19045"}},
        {"stop then start", {"start", "stop", "start"}, 2, 5,
         {"roominfo winapi [zoom.exe] 0 19045", "roominfo cv [] 0 19045"}},
        {"stop twice", {"start", "stop", "stop"}, 1, 5,
         {"roominfo winapi [zoom.exe] 0 19045", "roominfo cv [] 0 19045"}},
        {"destroyed while running", {"start"}, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture::instance().clear();
        Rig rig;
        for (const std::string& command : c.commands)
            command == "start" ? rig.monitor->start() : rig.monitor->stop();
        rig.monitor.reset(); // everything queued before is carried out first
        EXPECT_EQ(rig.factory.journal->count("create webex"), c.builds);
        EXPECT_EQ(rig.factory.journal->count("reset "), c.resets);
        EXPECT_EQ(rig.factory.journal->count("destroy "), 5 * c.builds);
        EXPECT_EQ(rig.listener->lines(), c.roomInfo);
        EXPECT_EQ(testsupport::LogCapture::instance().count("[UCMonitorImpl::eventDispatchThread - Closed]"), 1);
    }
    // Never started: no thread, nothing built.
    Rig idle;
    idle.monitor->stop();
    idle.monitor.reset();
    EXPECT_EQ(idle.created(), Lines{});
}

TEST(UCMonitor, EventsQueuedBeforeAStartAreDiscarded)
{
    Rig rig;
    for (int window = 1; window <= 4097; ++window)
        rig.queue(system_event::EVENT_OBJECT_SHOW, window);
    rig.monitor->start();
    ASSERT_TRUE(rig.running(2));
    EXPECT_EQ(rig.factory.journal->count("event "), 0);
}

TEST(UCMonitor, QueueKeepsTheNewest4096Events)
{
    Rig rig;
    rig.monitor->start();
    ASSERT_TRUE(rig.running());
    ASSERT_TRUE(rig.factory.journal->hold("zoomroom")); // the dispatch thread waits inside a pass
    for (int window = 1; window <= 4097; ++window)
        rig.queue(system_event::EVENT_OBJECT_SHOW, window);
    rig.factory.journal->release();
    ASSERT_TRUE(waitUntil([&] { return rig.factory.journal->count("event webex ") == 4096; }, 30000));
    const Lines entries = rig.factory.journal->entries();
    Lines webex;
    for (const std::string& e : entries)
        if (e.rfind("event webex ", 0) == 0)
            webex.push_back(e);
    EXPECT_EQ(webex.front(), "event webex 32770 2 "); // the oldest gave way
    EXPECT_EQ(webex.back(), "event webex 32770 4097 ");
}

TEST(UCMonitor, DestroyEventReachesEveryDetectorBeforeItsDescriptionGoes)
{
    Rig rig;
    rig.desktop.addWindow(77, "C:\\Apps\\app.exe", "AppClass", "Before");
    rig.monitor->start();
    ASSERT_TRUE(rig.running());
    rig.queue(system_event::EVENT_OBJECT_SHOW, 77);
    ASSERT_TRUE(waitUntil([&] { return rig.factory.journal->count("event zoomroom ") == 1; }));
    rig.desktop.state->update(77, [](FakeWindow& w) { w.title = "After"; });
    rig.queue(system_event::EVENT_SYSTEM_FOREGROUND, 77);
    rig.queue(system_event::EVENT_OBJECT_DESTROY, 77);
    rig.queue(system_event::EVENT_OBJECT_SHOW, 77);
    ASSERT_TRUE(waitUntil([&] { return rig.factory.journal->count("event zoomroom ") == 4; }));
    for (const char* name : {"webex", "zoom", "teams", "template0", "zoomroom"}) {
        Lines seen;
        for (const std::string& e : rig.factory.journal->entries())
            if (e.rfind(std::string("event ") + name + " ", 0) == 0)
                seen.push_back(e.substr(e.find(' ', 6) + 1));
        EXPECT_EQ(seen, (Lines{"32770 77 Before", "3 77 Before", "32769 77 Before", "32770 77 After"})) << name;
    }
}

TEST(UCMonitor, DisabledTypeSeesNothingUntilTheNextStart)
{
    Rig rig;
    rig.monitor->setDetectorEnabled(IUCAppDetector::Webex, false); // before the first start: no effect
    rig.monitor->start();
    ASSERT_TRUE(rig.running());
    rig.monitor->setDetectorEnabled(IUCAppDetector::TeamsMeetingRoom, false);
    rig.queue(system_event::EVENT_OBJECT_SHOW, 5);
    ASSERT_TRUE(waitUntil([&] { return rig.factory.journal->count("event zoomroom ") == 1; }));
    EXPECT_EQ(rig.factory.journal->count("event webex "), 1);
    EXPECT_EQ(rig.factory.journal->count("event template0 "), 0);
    const int passes = rig.factory.journal->passes("template0");
    ASSERT_TRUE(rig.running(3));
    EXPECT_EQ(rig.factory.journal->passes("template0"), passes);

    rig.monitor->stop();
    rig.monitor->start();
    ASSERT_TRUE(waitUntil([&] { return rig.factory.journal->count("create zoomroom") == 2; }));
    rig.queue(system_event::EVENT_OBJECT_SHOW, 5);
    ASSERT_TRUE(waitUntil([&] { return rig.factory.journal->count("event template0 ") == 1; }));
    rig.monitor.reset();
    EXPECT_EQ(rig.factory.journal->count("reset template0"), 1); // disabled detectors are reset too
}

TEST(UCMonitor, UnsupportedTeamsLocaleSwitchesToTemplateMatchingOncePerStart)
{
    struct Case {
        bool supported;
        Lines afterLocale;
    } cases[] = {
        {false, {"webex", "zoom", "teams", "zoomroom", "template1031"}},
        {true, {"webex", "zoom", "teams", "uia", "popup", "zoomroom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supported ? "supported" : "unsupported");
        testsupport::LogCapture::instance().clear();
        Rig rig(true, true, 18362);
        rig.delegate->feature0 = true;
        rig.factory.uiaLocaleSupported = c.supported;
        rig.monitor->start();
        ASSERT_TRUE(rig.running(3)); // the locale is not known yet: nothing changes
        rig.factory.uiaLocale = 1031;
        ASSERT_TRUE(rig.running(3));
        Lines alive;
        for (const std::string& e : rig.factory.journal->entries()) {
            if (e.rfind("create ", 0) == 0)
                alive.push_back(e.substr(7));
            if (e.rfind("destroy ", 0) == 0)
                alive.erase(std::find(alive.begin(), alive.end(), e.substr(8)));
        }
        EXPECT_EQ(alive, c.afterLocale);
        auto& log = testsupport::LogCapture::instance();
        EXPECT_EQ(log.count("[UCMonitorImpl::checkTeamsLocaleSupport] found teams localeCode = 1031"), 1);
        EXPECT_EQ(log.count("[UCMonitorImpl::checkTeamsLocaleSupport] switch to cv, not support locale = 1031"),
                  c.supported ? 0 : 1);
        EXPECT_EQ(log.count("[UCMonitorImpl::checkTeamsLocaleSupport] - teams locale supported = 1031"),
                  c.supported ? 1 : 0);
        rig.monitor->stop();
        rig.factory.uiaLocale = 0;
        rig.monitor->start();
        rig.monitor.reset();
        EXPECT_EQ(rig.listener->count("roominfo cv [] 1031 18362"), c.supported ? 0 : 1);
    }
}

TEST(UCMonitor, RoomDisplayOwnWindowsAndUIAutomationUse)
{
    ScriptedDesktop desktop({{}}, 18361);
    desktop.addWindow(3, "C:\\Apps\\app.exe", "AppClass", "Slides");
    EXPECT_EQ(meetingia::findRoomDisplayWindow(), 0);
    FakeWindow child;
    child.id = 9;
    child.parent = 3;
    child.title = "Lumaportal Room Display";
    child.pid = static_cast<uint32_t>(::getpid());
    desktop.state->windows.push_back(child); // a descendant, not a top-level window
    EXPECT_EQ(meetingia::findRoomDisplayWindow(), 9);
    EXPECT_TRUE(meetingia::isOwnProcessWindow(9));
    EXPECT_FALSE(meetingia::isOwnProcessWindow(3));
    EXPECT_FALSE(meetingia::isOwnProcessWindow(404)); // no such window
    EXPECT_FALSE(meetingia::isUIAutomationUsable(1));
    desktop.setBuildNumber(18362);
    EXPECT_TRUE(meetingia::isUIAutomationUsable(1));
    EXPECT_FALSE(meetingia::isUIAutomationUsable(0));
}

} // namespace
