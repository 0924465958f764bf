#pragma once

#include "ScriptedDesktop.h"

#include <TeamsTrees.h>
#include <ui_automation/TeamsCommonDetectRules.h>
#include <ui_automation/UIAccessibilityFactory.h>
#include <uia/ScriptedAutomation.h>

#include <gtest/gtest.h>

namespace meetingtest {

const char* const kTeams1Exe = "C:\\Users\\u\\AppData\\Local\\Microsoft\\Teams\\current\\Teams.exe";
const char* const kTeams2Exe = "C:\\Program Files\\WindowsApps\\MSTeams\\ms-teams.exe";

// Teams windows on the scripted desktop with their element trees in a scripted UI Automation, and
// the accessibility objects of both generations over it (as the monitor's factory makes them).
struct TeamsWindows {
    explicit TeamsWindows(ScriptedDesktop& desktop) : desktop(desktop) {}

    // A Teams main window (class "Chrome_WidgetWin_1") of that process with that tree.
    WindowId add(WindowId id, const char* executable, const std::string& tree, const std::string& title = "Microsoft Teams")
    {
        desktop.addWindow(id, executable, "Chrome_WidgetWin_1", title);
        setTree(id, tree);
        return id;
    }
    void setTree(WindowId id, const std::string& tree)
    {
        std::string error;
        EXPECT_TRUE(automation->setTree(uint32_t(id), tree, &error)) << error;
    }
    ui_automation::RulesEnvironment environment() const
    {
        return ui_automation::RulesEnvironment{uia::scriptedAutomationCreator(automation), ":/uia/"};
    }
    std::shared_ptr<ui_automation::IUIAccessibility> accessibility(int kind) const
    {
        return ui_automation::factory::createAccessibility(kind, false, environment());
    }
    // The monitor's accessibility factory over the scripted automation.
    std::function<std::unique_ptr<ui_automation::IUIAccessibility>(int, bool)> factory() const
    {
        const ui_automation::RulesEnvironment env = environment();
        return [env](int kind, bool writeLog) { return ui_automation::factory::createAccessibility(kind, writeLog, env); };
    }

    ScriptedDesktop& desktop;
    std::shared_ptr<uia::ScriptedAutomationState> automation = std::make_shared<uia::ScriptedAutomationState>();
};

// Examinations of a window so far (the classification's start lines).
inline int examinations(WindowId id)
{
    return testsupport::LogCapture::instance().count("[WindowsTeamsAccessibility::getMeetingWindowType] start with window Id: " +
                                                     std::to_string(id));
}

} // namespace meetingtest
