#pragma once

#include "upserver/VideoFrameHeader.h"
#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/PipelineData.h"

namespace upserver {

// One encoded frame: the encoded bytes in a chunk of the stream's pool, the frame header the output
// node sends (host order) and the number of encoded bytes (0: no frame came out or it did not fit).
class VideoFrameH264 : public PipelineData {
public:
    VideoFrameH264(FixedSizeMemoryPool::Buffer data, const VideoFrameHeader& header, int length)
        : m_data(std::move(data)), m_header(header), m_length(length)
    {
    }
    virtual const uint8_t* data() const { return m_data.get(); }
    virtual const VideoFrameHeader& header() const { return m_header; }
    int length() const { return m_length; }
    // The capture time of the picture it was encoded from (steady clock); 0 when unknown.
    int64_t captureNs = 0;

private:
    FixedSizeMemoryPool::Buffer m_data;
    VideoFrameHeader m_header;
    int m_length;
};

} // namespace upserver
