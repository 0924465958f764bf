#include "ui_automation/UIAccessibilityFactory.h"

#include "ui_automation/EmptyAccessibility.h"

namespace ui_automation::factory {

std::unique_ptr<IUIAccessibility> createAccessibility(int /*kind*/, bool /*writeLog*/)
{
    return std::make_unique<EmptyAccessibility>();
}

} // namespace ui_automation::factory
