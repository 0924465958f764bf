#pragma once

#include <cstdint>
#include <vector>

namespace grabkit {

// Inclusive corners; a rectangle whose top is -1 is empty.
struct DirtyRect {
    int32_t left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const DirtyRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The changed rectangles of one frame.
class DirtyRectList {
public:
    static constexpr int kRowCost = 1024;

    // Appends unless inside a listed rectangle; drops listed rectangles inside the new one.
    void add(const DirtyRect& rect);
    // Like add, but joins with a listed rectangle whenever the bounding box costs little more.
    void addMerged(const DirtyRect& rect);
    // Removes the rectangle's area from the listed ones (splitting partly covered ones).
    void subtract(const DirtyRect& rect);
    void clear() { m_rects.clear(); }

    int count() const { return static_cast<int>(m_rects.size()); }
    bool empty() const { return m_rects.empty(); }
    const std::vector<DirtyRect>& rects() const { return m_rects; }

    static bool inside(const DirtyRect& inner, const DirtyRect& outer);

private:
    std::vector<DirtyRect> m_rects;
};

} // namespace grabkit
