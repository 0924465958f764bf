#pragma once

#include <cstdint>
#include <string>

namespace ui_automation {

// One element of a layout query: its name, the name of its control type and its bounding
// rectangle on the screen (right minus left, bottom minus top).
struct UIElementInfo {
    std::string name;
    std::string controlType;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// The name of a standard control type id (50000 "Button" ... 50040 "AppBar"; 50005 is
// "HyperLink" and 50009 "MenuControl"); "Unknown" for any other id.
std::string controlTypeName(int32_t controlTypeId);

} // namespace ui_automation
