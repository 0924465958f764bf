#pragma once

#include "ui_automation/IUIAccessibility.h"

#include <memory>

namespace ui_automation::factory {

// The accessibility object of one Teams generation (kind 1 or 2); the null object
// (EmptyAccessibility, version 0) for any other kind and wherever the window tree cannot be read.
// The tree reader of the two generations is not built yet: every kind gives the null object.
std::unique_ptr<IUIAccessibility> createAccessibility(int kind, bool writeLog);

} // namespace ui_automation::factory
