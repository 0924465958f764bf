#pragma once

#include <string>

namespace zkt::frameworks::base {

// One environment variable for a scope: captures its value (and whether it exists) when
// built, and puts that back when it ends, so an object used only to read a variable leaves
// it as it was. An empty value counts as set. The environment is process-wide and not
// synchronised: two objects for one name restore in the order in which they end.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const std::string& name);
    // Captures, then sets the variable to value.
    EnvironmentVariable(const std::string& name, const std::string& value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // The current value (not the captured one); false and an empty out when unset.
    bool get(std::string& out) const;
    void set(const std::string& value);
    void capture();
    // Back to the captured value; a variable that was unset is removed again.
    void restore();

private:
    std::string m_name;
    std::string m_savedValue;
    bool m_wasSet = false;
    bool m_captured = false;
};

} // namespace zkt::frameworks::base
