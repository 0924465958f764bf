#include <zkt/libgenericmodel/model/path_walker.h>

#include <zkt/libbase/check.h>
#include <zkt/libgenericmodel/model/path.h>

namespace zkt::frameworks::genericmodel::model {

PathWalker::PathWalker(const Path& path, bool excludeLast) : m_path(path), m_iEnd(path.numNodes())
{
    if (excludeLast) {
        ZKT_CHECK_MSG(m_iEnd, >, 1, "Can't exclude last path element because path contains less than two elements.");
        m_iEnd -= 1;
    }
}

const std::string& PathWalker::getCurrent() const
{
    ZKT_CHECK_MSG(m_depth, <, m_path.numNodes(), "Depth of the path exceeded the number of the path elements.");
    return m_path.getNodeName(m_depth);
}

void PathWalker::next()
{
    ZKT_CONDITION_MSG(!isLast(), "Increment failed! Depth of the path exceeded the number of the path elements.");
    ++m_depth;
}

bool PathWalker::consume(const Path& segment)
{
    const uint32_t count = segment.numNodes();
    if (count == 0 || count > m_path.numNodes() - m_depth)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (segment.getNodeName(i) != m_path.getNodeName(m_depth + i))
            return false;
    m_depth += count;
    return true;
}

} // namespace zkt::frameworks::genericmodel::model
