#pragma once

#include <cstdint>
#include <string>

namespace zkt::frameworks::genericmodel::model {

class Path;

// A cursor over a path while a lookup descends the tree. Refers to the path without copying
// it: the path must outlive the walker and stay unchanged while it walks.
class PathWalker {
public:
    // With excludeLast the path must hold at least two elements (Assert otherwise) and the walk
    // ends one element early: the last names a sub node that the caller looks up itself.
    PathWalker(const Path& path, bool excludeLast);

    // Assert when the depth has passed the path's end.
    const std::string& getCurrent() const;
    bool isLast() const { return m_depth + 1 == m_iEnd; }
    // Assert when already on the last position.
    void next();
    // Advances over a segment that matches the walked path from the current element on; false
    // and no move otherwise (an empty segment never matches).
    bool consume(const Path& segment);
    uint32_t getDepth() const { return m_depth; }

private:
    const Path& m_path;
    uint32_t m_depth = 0;
    uint32_t m_iEnd = 0;
};

} // namespace zkt::frameworks::genericmodel::model
