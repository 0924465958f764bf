#include "ui_automation/UIAccessibilityFactory.h"

#include "ui_automation/EmptyAccessibility.h"
#include "ui_automation/WindowsTeamsAccessibility.h"

#include <lol/lol.h>
#include <uia/uia.h>

namespace ui_automation::factory {

std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog)
{
    return createAccessibility(kind, writeLog, RulesEnvironment());
}

std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog, const RulesEnvironment& environment)
{
    if (kind != 1 && kind != 2)
        return std::make_unique<EmptyAccessibility>();
    if (!environment.automation && !uia_named()) { // the system's automation, and this system has none
        LOL_INFO << "[ui_automation::factory::createAccessibility] No UI Automation on this system "
                    "(LUMAPORTAL_UIA_TREES names no element trees): Teams windows are not told apart";
        return std::make_unique<EmptyAccessibility>();
    }
    return createWindowsTeamsAccessibility(kind, writeLog, environment);
}

std::unique_ptr<IUIAccessibility> createWindowsTeamsAccessibility(int kind, bool writeLog,
                                                                  const RulesEnvironment& environment)
{
    auto accessibility = std::make_unique<WindowsTeamsAccessibility>(environment);
    if (accessibility->init(writeLog, kind))
        return accessibility;
    LOL_WARNING << "[ui_automation::factory::createWindowsTeamsAccessibility] init fail";
    return std::make_unique<EmptyAccessibility>();
}

} // namespace ui_automation::factory
