/*
 * Takes one chunk of the pool for a picture, and leaves `data` empty on a null pool, a dimension
 * of zero or less, or a picture larger than the chunk.
 */
#include "upserver/nodes/VideoFrame.h"

#include <lol/lol.h>

namespace upserver {

// The byte count is computed in 64 bits, since an int product could overflow and slip past the
// size check.
VideoFrame::VideoFrame(int width, int height, int bytesPerPixel, const std::shared_ptr<FixedSizeMemoryPool>& pool)
    : width(width), height(height), bytesPerPixel(bytesPerPixel)
{
    if (!pool || width <= 0 || height <= 0 || bytesPerPixel <= 0)
        return;
    // A picture larger than a chunk would be written past it.
    if (int64_t(width) * height * bytesPerPixel > int64_t(pool->getChunkSize())) {
        LOL_ERROR << "[upserver::VideoFrame::VideoFrame] " << width << "x" << height << "x" << bytesPerPixel
                  << " does not fit a chunk of " << pool->getChunkSize() << " bytes";
        return;
    }
    data = pool->allocate();
}

} // namespace upserver
