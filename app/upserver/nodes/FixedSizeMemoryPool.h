#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace upserver {

// Chunks of one fixed size for the frames of a stream, recycled instead of allocated per frame.
// Usable from any thread.
class FixedSizeMemoryPool {
public:
    // Gives its chunk back to the pool when it dies; empty when no chunk could be had.
    using Buffer = std::unique_ptr<uint8_t[], std::function<void(uint8_t*)>>;

    virtual ~FixedSizeMemoryPool() = default;
    virtual int getChunkSize() = 0;
    // Chunks handed out and not yet given back.
    virtual int getUsedCount() = 0;
    virtual Buffer allocate() = 0;
    virtual void free(uint8_t* buffer) = 0;
};

} // namespace upserver
