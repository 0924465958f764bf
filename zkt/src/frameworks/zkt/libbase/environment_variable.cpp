#include <zkt/libbase/environment_variable.h>

#include <cstdlib>

namespace zkt::frameworks::base {

EnvironmentVariable::EnvironmentVariable(const std::string& name) : m_name(name) { capture(); }

EnvironmentVariable::EnvironmentVariable(const std::string& name, const std::string& value)
    : m_name(name)
{
    capture();
    ::setenv(m_name.c_str(), value.c_str(), 1);
}

EnvironmentVariable::~EnvironmentVariable() { restore(); }

bool EnvironmentVariable::get(std::string& out) const
{
    const char* value = std::getenv(m_name.c_str());
    out = value ? value : "";
    return value != nullptr;
}

void EnvironmentVariable::set(const std::string& value)
{
    capture();
    ::setenv(m_name.c_str(), value.c_str(), 1);
}

void EnvironmentVariable::capture()
{
    if (m_captured)
        return;
    const char* value = std::getenv(m_name.c_str());
    m_wasSet = value != nullptr;
    m_savedValue = value ? value : "";
    m_captured = true;
}

void EnvironmentVariable::restore()
{
    if (m_wasSet)
        ::setenv(m_name.c_str(), m_savedValue.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

} // namespace zkt::frameworks::base
