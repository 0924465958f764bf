#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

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

// Each named CHECK line against its value, a failure naming the check: a run's checks as one table.
inline void expectChecks(const std::string& output,
                         std::initializer_list<std::pair<const char*, std::string>> expected)
{
    for (const auto& [name, value] : expected)
        EXPECT_EQ(checkValue(output, name), value) << "CHECK " << name;
}

// A check's milliseconds are at most `ms`.
inline void expectWithin(const std::string& out, const std::string& name, int ms)
{
    const std::string value = checkValue(out, name);
    EXPECT_TRUE(!value.empty() && value.find_first_not_of("0123456789") == std::string::npos && std::stoi(value) <= ms)
        << name << " " << value << " (at most " << ms << " ms)";
}

} // namespace uitest
