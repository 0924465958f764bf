#include "upserver/nodes/FixedSizeMemoryPoolImp.h"

#include <lol/lol.h>

#include <new>

namespace upserver {

FixedSizeMemoryPoolImp::Chunk::Chunk(int size)
{
    try {
        if (size > 0)
            bytes.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        bytes.clear();
    }
    if (bytes.empty())
        LOL_ERROR << "[FixedSizeMemoryPoolImp::Chunk::Chunk] create chunk failed size:" << size;
}

FixedSizeMemoryPoolImp::FixedSizeMemoryPoolImp(int chunkSize) : state(std::make_shared<State>(chunkSize)) {}

FixedSizeMemoryPoolImp::~FixedSizeMemoryPoolImp() = default;

int FixedSizeMemoryPoolImp::getChunkSize()
{
    return state->chunkSize;
}

int FixedSizeMemoryPoolImp::getUsedCount()
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return int(state->usedChunks.size());
}

int FixedSizeMemoryPoolImp::getFreeCount()
{
    std::lock_guard<std::mutex> lock(state->mutex);
    return int(state->freeChunks.size());
}

FixedSizeMemoryPool::Buffer FixedSizeMemoryPoolImp::allocate()
{
    State& s = *state;
    uint8_t* buffer = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.freeChunks.empty()) {
            s.usedChunks.splice(s.usedChunks.end(), s.freeChunks, s.freeChunks.begin());
            buffer = s.usedChunks.back().data();
        } else {
            try {
                s.usedChunks.emplace_back(s.chunkSize);
                buffer = s.usedChunks.back().data();
                if (!buffer)
                    s.usedChunks.pop_back();
            } catch (const std::bad_alloc&) {
                buffer = nullptr;
            }
            if (!buffer) {
                LOL_ERROR << "[FixedSizeMemoryPoolImp::allocate] allocate memory failed, in used:"
                          << s.usedChunks.size() << " free:" << s.freeChunks.size() << " size:" << s.chunkSize;
                return Buffer(nullptr, [](uint8_t*) {});
            }
        }
    }
    std::shared_ptr<State> owner = state;
    return Buffer(buffer, [owner](uint8_t* p) { release(*owner, p); });
}

void FixedSizeMemoryPoolImp::free(uint8_t* buffer)
{
    release(*state, buffer);
}

void FixedSizeMemoryPoolImp::release(State& s, uint8_t* buffer)
{
    if (!buffer)
        return;
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto it = s.usedChunks.begin(); it != s.usedChunks.end(); ++it) {
        if (it->data() == buffer) {
            s.freeChunks.splice(s.freeChunks.end(), s.usedChunks, it);
            return;
        }
    }
    LOL_ERROR << "[FixedSizeMemoryPoolImp::free] Free memory failed, in used:" << s.usedChunks.size()
              << " free:" << s.freeChunks.size();
}

} // namespace upserver
