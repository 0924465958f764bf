// The scripted window system the meeting tests run on: a JSON scenario, the descriptions and the
// window helpers that answer from it while it is installed, and its events through the observer.
#include "Recording.h"
#include "ScriptedDesktop.h"

#include <platform_utils/WindowsHelpers.h>
#include <windows/WindowSystem.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using namespace system_event;
using Lines = std::vector<std::string>;

namespace {

const char* const kScenario = R"({
  "processes": {"4100": "C:\\Program Files\\Zoom\\bin\\Zoom.exe"},
  "windows": [
    {"id": 11, "title": "Zoom Meeting", "class": "ZPContentViewWndClass", "pid": 4100, "rect": [0, 0, 1280, 720]},
    {"id": 12, "title": "", "class": "ZPFloatToolbarClass", "pid": 4100, "topmost": true, "toolWindow": true},
    {"id": 13, "title": "Deck", "class": "PPTFrameClass", "process": "C:\\Office\\POWERPNT.EXE",
     "minimized": true, "rect": [10, 10, 810, 610]},
    {"id": 14, "title": "Hidden", "class": "Edit", "process": "/usr/bin/editor", "visible": false},
    {"id": 15, "title": "Panel", "class": "Child", "parent": 13},
    {"id": 16, "title": "Dialog", "class": "#32770", "owner": 13, "popup": true}
  ],
  "foreground": 11,
  "accessibleNames": [{"window": 12, "objectId": 0, "childId": 0, "name": "Stop Share"}]
})";

TEST(ScriptedDesktop, ScenarioDescribesTheWindows)
{
    ScriptedDesktop desktop;
    std::string error;
    ASSERT_TRUE(desktop.state->load(kScenario, &error)) << error;
    struct Row {
        int64_t id;
        const char* process;
        const char* title;
        const char* className;
        uint32_t style, exStyle;
    } rows[] = {
        {11, "zoom.exe", "Zoom Meeting", "ZPContentViewWndClass", WS_VISIBLE, 0},
        {12, "zoom.exe", "", "ZPFloatToolbarClass", WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW},
        {13, "powerpnt.exe", "Deck", "PPTFrameClass", WS_VISIBLE | WS_MINIMIZE, 0},
        {14, "editor.exe", "Hidden", "Edit", 0, 0},
        {15, "", "Panel", "Child", WS_VISIBLE | WS_CHILD, 0},
        {16, "", "Dialog", "#32770", WS_VISIBLE | WS_POPUP, 0},
        {99, "", "", "", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const auto info = WindowInfo::create(r.id);
        EXPECT_EQ(info->getProcessName(false), r.process);
        EXPECT_EQ(info->getWindowName(false), r.title);
        EXPECT_EQ(info->getClassName(false), r.className);
        EXPECT_EQ(info->getStyle(), r.style);
        EXPECT_EQ(info->getExStyle(), r.exStyle);
        EXPECT_EQ(info->isValid(), r.id != 99);
    }
    // Cached texts stay until read afresh.
    const auto info = WindowInfo::create(13);
    info->getWindowName(false);
    desktop.state->update(13, [](FakeWindow& w) { w.title = std::string(300, 'x'); });
    EXPECT_EQ(info->getWindowName(false), "Deck");
    EXPECT_EQ(info->getWindowName(true), std::string(255, 'x'));
}

TEST(ScriptedDesktop, MalformedScenariosAddNothing)
{
    const char* bad[] = {
        "[]",
        "{\"windows\": [{\"title\": \"no id\"}]}",
        "{\"windows\": [{\"id\": 1}, {\"id\": 1}]}",
        "{\"windows\": [{\"id\": 1, \"rect\": [0, 0, 10]}]}",
        "{\"processes\": {\"x\": \"a.exe\"}}",
        "{\"accessibleNames\": [{\"name\": \"n\"}]}",
        "{\"windows\": [",
    };
    ScriptedDesktop desktop;
    for (const char* json : bad) {
        std::string error;
        EXPECT_FALSE(desktop.state->load(json, &error)) << json;
        EXPECT_FALSE(error.empty()) << json;
        EXPECT_TRUE(desktop.state->windows.empty()) << json;
        EXPECT_TRUE(desktop.state->processes.empty()) << json;
    }
}

TEST(ScriptedDesktop, WindowHelpersAnswerFromItWhileInstalled)
{
    using namespace platform_utils;
    ScriptedDesktop desktop;
    ASSERT_TRUE(desktop.state->load(kScenario));
    EXPECT_EQ(enumDesktopWindows(), (std::vector<WindowHandle>{11, 12, 13, 15, 14, 16}));
    EXPECT_EQ(getNextWindow(11), 12u);
    EXPECT_EQ(getNextWindow(13), 14u); // siblings only: the child is not next
    EXPECT_EQ(getNextWindow(16), 0u);
    EXPECT_EQ(getFirstChildWindow(13), 15u);
    EXPECT_EQ(getFirstChildWindow(11), 0u);
    EXPECT_EQ(getParentWindow(15), 13u);
    EXPECT_EQ(getParentWindow(16), 13u);
    EXPECT_EQ(getParentWindow(11), 0u);
    EXPECT_TRUE(isWindow(14));
    EXPECT_FALSE(isWindow(99));
    EXPECT_EQ(getWindowProcessId(11), 4100u);
    EXPECT_TRUE(isTopmostWindow(12));
    EXPECT_FALSE(isTopmostWindow(11));
    EXPECT_FALSE(isWindowVisible(14));
    EXPECT_EQ(getForegroundWindow(), 11u);
    WindowRect rect;
    ASSERT_TRUE(getWindowRect(11, rect));
    EXPECT_EQ(std::vector<int>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<int>({0, 0, 1280, 720}));
    ASSERT_TRUE(getWindowRect(13, rect)); // minimised: parked far outside
    EXPECT_EQ(std::vector<int>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<int>({-32000, -32000, -31840, -31972}));
    EXPECT_FALSE(getWindowRect(99, rect));

    auto listener = std::make_shared<RecordingWindowEvents>();
    desktop.observer().addListener(listener);
    ASSERT_TRUE(showAndMoveWindow(14, 5, 6, 300, 200)); // was hidden: shown
    EXPECT_TRUE(isWindowVisible(14));
    ASSERT_TRUE(getWindowRect(14, rect));
    EXPECT_EQ(std::vector<int>({rect.left, rect.top, rect.right, rect.bottom}), std::vector<int>({5, 6, 305, 206}));
    EXPECT_FALSE(showAndMoveWindow(99, 0, 0, 10, 10));
    // Behind the lowest visible window that is no tool window: 14 is now visible, 16 too.
    ASSERT_TRUE(moveWindowToBackground(11));
    EXPECT_EQ(enumDesktopWindows(), (std::vector<WindowHandle>{12, 13, 15, 14, 16, 11}));
    ASSERT_TRUE(bringWindowToForeground(13, true)); // restored and in front
    EXPECT_EQ(getForegroundWindow(), 13u);
    EXPECT_EQ(desktop.state->window(13).geometry.minimized, false);
    EXPECT_EQ(enumDesktopWindows().front(), 13u);
    ASSERT_TRUE(placeWindowAbove(11, 14));
    EXPECT_EQ(enumDesktopWindows(), (std::vector<WindowHandle>{13, 15, 12, 11, 14, 16}));
    EXPECT_TRUE(waitUntil([&] { return listener->lines() == Lines{"32770 14", "3 13"}; }));

    platform::windows::installWindowSystem(nullptr);
    EXPECT_FALSE(isWindow(11)); // the display again (none in this test)
    platform::windows::installWindowSystem(std::make_shared<platform::windows::FakeWindows>(desktop.state));
    EXPECT_TRUE(isWindow(11));
}

TEST(ScriptedDesktop, EventsReachTheObserverWithTheNamesOfZoomToolbars)
{
    ScriptedDesktop desktop;
    ASSERT_TRUE(desktop.state->load(kScenario));
    auto listener = std::make_shared<RecordingWindowEvents>();
    desktop.observer().addListener(listener);
    desktop.state->setAccessibleName(13, 0, 2, "Slide 2");
    desktop.state->sendEvent(EVENT_OBJECT_SHOW, 12);
    desktop.state->sendEvent(EVENT_OBJECT_FOCUS, 13, 0, 2); // not Zoom's: dropped by the observer
    desktop.state->hide(11);
    desktop.state->activate(13);
    desktop.state->destroy(13); // its descendants first
    EXPECT_TRUE(waitUntil([&] {
        return listener->lines()
            == Lines{"32770 12 Stop Share", "32771 11", "3 13", "32769 15", "32769 13"};
    })) << ::testing::PrintToString(listener->lines());
}

} // namespace
