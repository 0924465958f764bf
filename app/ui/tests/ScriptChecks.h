#pragma once

#include <string>

namespace uitest {

// The value of the line "CHECK <name> <value>" that an end-to-end script printed, or "<missing>".
inline std::string checkValue(const std::string& output, const std::string& name)
{
    const std::string key = "CHECK " + name + " ";
    const size_t at = output.find(key);
    if (at == std::string::npos)
        return "<missing>";
    const size_t end = output.find('\n', at);
    return output.substr(at + key.size(), end - at - key.size());
}

} // namespace uitest
