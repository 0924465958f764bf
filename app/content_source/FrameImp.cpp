#include "content_source/FrameImp.h"

namespace content_source {

int32_t bitsPerPixel(int32_t format)
{
    switch (format) {
    case ARGB_32BPP_0888:
    case ARGB_32BPP_8888:
    case ARGB_32BPP_X888:
    case ABGR_32BPP_8888:
        return 32;
    case RGB_24BPP_888:
    case NV12_12BPP:
    case YUV420J_12BPP:
        return 24;
    case GRAY_8BPP:
        return 8;
    default:
        return 0;
    }
}

FrameImp::FrameImp(int64_t sourceId, int32_t sourceType)
    : m_sourceId(sourceId)
    , m_sourceType(sourceType)
{
}

int32_t FrameImp::getDataSize() const
{
    if (m_view)
        return m_viewSize;
    return m_buffer ? static_cast<int32_t>(m_buffer->size()) : 0;
}

const uint8_t* FrameImp::getData() const
{
    if (m_view)
        return m_view;
    return (m_buffer && !m_buffer->empty()) ? m_buffer->data() : nullptr;
}

} // namespace content_source
