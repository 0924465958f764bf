#include <zkt/libgenericmodel/model/path.h>

#include <zkt/libbase/check.h>
#include <zkt/libbase/string_util.h>

#include <algorithm>
#include <ostream>

namespace zkt::frameworks::genericmodel::model {

Path::Path(const std::string& text, char separator)
{
    if (text.empty())
        m_names.emplace_back();
    else
        m_names = base::split(text, separator, true);
}

Path::Path(const char* text, char separator)
{
    if (text != nullptr && *text != '\0')
        m_names = base::split(text, separator, true);
}

Path::Path(const Path& parent, const std::string& child) : m_names(parent.m_names) { m_names.push_back(child); }

Path::Path(std::vector<std::string> names, bool reverse) : m_names(std::move(names))
{
    if (reverse)
        std::reverse(m_names.begin(), m_names.end());
}

const std::string& Path::getNodeName(uint32_t idx) const
{
    ZKT_CHECK_MSG(idx, <, numNodes(), "Path index exceeded the number of the path elements.");
    return m_names[idx];
}

const std::string& Path::getNodeNameReverse(uint32_t idx) const
{
    ZKT_CHECK_MSG(idx, <, numNodes(), "Path index exceeded the number of the path elements.");
    return m_names[m_names.size() - 1 - idx];
}

const std::string& Path::getLast() const
{
    const uint32_t num = numNodes();
    ZKT_CHECK_MSG(num, >, 0, "Path is empty!!");
    return m_names.back();
}

void Path::append(const std::string& name) { m_names.push_back(name); }

void Path::prepend(const std::string& name) { m_names.insert(m_names.begin(), name); }

bool Path::startsWith(const Path& prefix) const
{
    return prefix.m_names.size() <= m_names.size() &&
           std::equal(prefix.m_names.begin(), prefix.m_names.end(), m_names.begin());
}

std::string Path::toString(char separator) const { return base::join(m_names, separator, true); }

void Path::print(std::ostream& stream) const { stream << *this << ". "; }

std::ostream& operator<<(std::ostream& stream, const Path& path)
{
    for (const std::string& name : path.getNames())
        stream << "/" << name;
    return stream;
}

} // namespace zkt::frameworks::genericmodel::model
