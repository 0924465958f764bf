#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ui_automation {

// A pointer value in the log lines: "0x" and 16 hexadecimal digits.
inline std::string pointerText(const void* pointer)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer)));
    return text;
}

} // namespace ui_automation
