#include "content_source/DIBSectionFrame.h"

#include <climits>
#include <cstddef>
#include <new>

namespace content_source {

DIBSectionFrame::DIBSectionFrame(int32_t sourceType, int64_t sourceId, int32_t width, int32_t height,
                                 int32_t colorFormat)
    : m_sourceType(sourceType)
    , m_sourceId(sourceId)
{
    const int32_t bytesPerPixel = bitsPerPixel(colorFormat) / 8;
    if (height < 1 || width < 1 || bytesPerPixel < 1)
        return;
    const int64_t size = static_cast<int64_t>(width) * bytesPerPixel * height;
    if (size > INT32_MAX)
        return;
    try {
        m_pixels.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_size = {width, height};
    m_contentRect = {0, 0, width, height};
    m_dataSize = static_cast<int32_t>(size);
}

} // namespace content_source
