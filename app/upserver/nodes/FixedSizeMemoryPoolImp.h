#pragma once

#include "upserver/nodes/FixedSizeMemoryPool.h"

#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace upserver {

// A pool without an upper bound: allocate reuses the chunk freed longest ago, else adds one;
// chunks are released only when the pool's state dies. That state (lists and mutex) is shared
// with every buffer handed out, so a buffer may outlive the pool object (a stream replaces its
// pool while the output node still holds frames of the old one): its chunk then goes back to the
// orphaned state, which ends with the last such buffer.
class FixedSizeMemoryPoolImp : public FixedSizeMemoryPool {
public:
    // One chunk: a zero-filled buffer of the pool's chunk size.
    class Chunk {
    public:
        explicit Chunk(int size);
        virtual ~Chunk() = default;
        // Null when the buffer could not be allocated.
        uint8_t* data() { return bytes.empty() ? nullptr : bytes.data(); }

    private:
        std::vector<uint8_t> bytes;
    };

    explicit FixedSizeMemoryPoolImp(int chunkSize);
    ~FixedSizeMemoryPoolImp() override;

    int getChunkSize() override;
    int getUsedCount() override;
    int getFreeCount();
    Buffer allocate() override;
    void free(uint8_t* buffer) override;

private:
    struct State {
        explicit State(int size) : chunkSize(size) {}
        const int chunkSize;
        std::mutex mutex;
        std::list<Chunk> freeChunks;
        std::list<Chunk> usedChunks;
    };
    static void release(State& state, uint8_t* buffer);

    std::shared_ptr<State> state;
};

} // namespace upserver
