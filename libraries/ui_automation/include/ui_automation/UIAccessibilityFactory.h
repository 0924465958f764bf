#pragma once

#include "ui_automation/IUIAccessibility.h"

#include <memory>

namespace ui_automation {
struct RulesEnvironment;
}

namespace ui_automation::factory {

// The accessibility object of one Teams generation (kind 1 or 2, through
// createWindowsTeamsAccessibility); the null object (EmptyAccessibility, version 0) for any other
// kind. writeLog: the object also writes "windows_ui_automation.log".
std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog);
std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog, const RulesEnvironment& environment);

// A WindowsTeamsAccessibility whose init succeeded, else the null object (after the "init fail"
// line).
std::unique_ptr<IUIAccessibility> createWindowsTeamsAccessibility(int kind, bool writeLog,
                                                                  const RulesEnvironment& environment);

} // namespace ui_automation::factory
