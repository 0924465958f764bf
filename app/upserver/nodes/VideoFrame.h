#pragma once

#include "upserver/nodes/FixedSizeMemoryPool.h"
#include "upserver/nodes/PipelineData.h"

#include <cstddef>
#include <memory>

namespace upserver {

// One uncompressed picture in a chunk of the stream's pool: rows packed, width x bytesPerPixel bytes
// each (4 for every picture made here). `data` is empty when the pool gave no chunk or the picture
// would not fit one.
class VideoFrame : public PipelineData {
public:
    VideoFrame(int width, int height, int bytesPerPixel, const std::shared_ptr<FixedSizeMemoryPool>& pool);

    size_t rowBytes() const { return size_t(width) * size_t(bytesPerPixel); }
    size_t byteCount() const { return rowBytes() * size_t(height); }

    FixedSizeMemoryPool::Buffer data;
    int width;
    int height;
    int bytesPerPixel;
    // When the picture was taken from the capture engine (steady clock); 0 when unknown.
    int64_t captureNs = 0;
};

} // namespace upserver
