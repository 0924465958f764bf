// Which windows and processes are Teams'.
#include "ScriptedDesktop.h"

#include <meetingia/TeamsWindowRecognition.h>

#include <gtest/gtest.h>

using namespace meetingtest;
using namespace ui_automation;

namespace {

TEST(TeamsWindowRecognition, ClassesAndProcesses)
{
    const std::pair<const char*, bool> classes[] = {
        {"Chrome_WidgetWin_1", true}, {"Chrome_WidgetWin", true}, {"HostTeamsWebView2", true},
        {"chrome_widgetwin_1", false}, {"Chrome_Widget", false},   {"", false},
    };
    for (const auto& [name, teams] : classes)
        EXPECT_EQ(isTeamsWindowClass(name), teams) << name;
    const std::tuple<const char*, bool, bool> processes[] = {
        {"teams.exe", true, true},    {"ms-teams.exe", true, false}, {"msteams.exe", true, false},
        {"Teams.exe", false, false},  {"teams", false, false},       {"", false, false},
    };
    for (const auto& [name, teams, classic] : processes) {
        EXPECT_EQ(isTeamsProcessName(name), teams) << name;
        EXPECT_EQ(isClassicTeamsProcessName(name), classic) << name;
    }
}

TEST(TeamsWindowRecognition, MainWindowIsATopLevelTeamsWindowOnly)
{
    struct Case {
        const char* name;
        std::function<void(FakeWindow&)> change;
        bool found;
    } cases[] = {
        {"main window", [](FakeWindow&) {}, true},
        {"tool window", [](FakeWindow& w) { w.styles.toolWindow = true; }, false},
        {"topmost", [](FakeWindow& w) { w.styles.topmost = true; }, false},
        {"owned pop-up", [](FakeWindow& w) { w.owner = 1, w.styles.popup = true; }, false},
        {"child", [](FakeWindow& w) { w.parent = 1, w.styles.child = true; }, false},
        {"unknown process", [](FakeWindow& w) { w.pid = 0; }, false},
        {"other class", [](FakeWindow& w) { w.className = "Notepad"; }, false},
    };
    ScriptedDesktop desktop;
    desktop.addWindow(1, "C:\\Tools\\editor.exe", "Notepad", "Notes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.state->destroy(2);
        desktop.addWindow(2, "C:\\Teams\\Teams.exe", "Chrome_WidgetWin_1", "Microsoft Teams");
        desktop.state->update(2, c.change);
        const auto info = findTeamsMainWindow(2);
        EXPECT_EQ(info != nullptr, c.found);
        EXPECT_EQ(info ? info->getHandle() : 2, 2);
    }
}

} // namespace
