#include "ui_automation/UIAccessibilityFactory.h"

#include "ui_automation/EmptyAccessibility.h"
#include "ui_automation/WindowsTeamsAccessibility.h"

#include <lol/lol.h>

namespace ui_automation::factory {

std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog)
{
    return createAccessibility(kind, writeLog, RulesEnvironment());
}

std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog, const RulesEnvironment& environment)
{
    if (kind == 1 || kind == 2)
        return createWindowsTeamsAccessibility(kind, writeLog, environment);
    return std::make_unique<EmptyAccessibility>();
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
