#include "content_source/grabkit/DirtyRectList.h"

#include <algorithm>

namespace grabkit {
namespace {

struct Cost {
    float area;
    float weight;
};

Cost cost(const DirtyRect& r)
{
    const float w = static_cast<float>(r.right - r.left + 1);
    const float h = static_cast<float>(r.bottom - r.top + 1);
    return {w * h, h * (w + DirtyRectList::kRowCost / 128)};
}

} // namespace

bool DirtyRectList::inside(const DirtyRect& inner, const DirtyRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top
        && inner.bottom <= outer.bottom;
}

void DirtyRectList::add(const DirtyRect& rect)
{
    for (const auto& r : m_rects)
        if (inside(rect, r))
            return;
    m_rects.erase(std::remove_if(m_rects.begin(), m_rects.end(), [&](const DirtyRect& r) { return inside(r, rect); }),
                  m_rects.end());
    m_rects.push_back(rect);
}

void DirtyRectList::addMerged(const DirtyRect& rect)
{
    DirtyRect a = rect;
    size_t i = 0;
    while (i < m_rects.size()) {
        const DirtyRect b = m_rects[i];
        if (inside(a, b))
            return;
        if (inside(b, a)) {
            m_rects.erase(m_rects.begin() + static_cast<long>(i));
            continue;
        }
        const DirtyRect u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                          std::max(a.bottom, b.bottom)};
        const Cost ca = cost(a), cb = cost(b), cu = cost(u);
        const float ratio = (cu.area / (2.0f * (ca.area + cb.area))) * (cu.weight / (2.0f * (cb.weight + ca.weight)));
        if (ratio < 1.0f) {
            a = u;
            m_rects.erase(m_rects.begin() + static_cast<long>(i));
            i = 0;
            continue;
        }
        ++i;
    }
    m_rects.push_back(a);
}

void DirtyRectList::subtract(const DirtyRect& s)
{
    std::vector<DirtyRect> out;
    for (const auto& r : m_rects) {
        if (s.right < r.left || s.left > r.right || s.bottom < r.top || s.top > r.bottom) {
            out.push_back(r);
            continue;
        }
        if (r.top < s.top)
            out.push_back({r.left, r.top, r.right, s.top - 1});
        if (r.bottom > s.bottom)
            out.push_back({r.left, s.bottom + 1, r.right, r.bottom});
        const int32_t top = std::max(r.top, s.top), bottom = std::min(r.bottom, s.bottom);
        if (r.left < s.left)
            out.push_back({r.left, top, s.left - 1, bottom});
        if (r.right > s.right)
            out.push_back({s.right + 1, top, r.right, bottom});
    }
    m_rects = std::move(out);
}

} // namespace grabkit
