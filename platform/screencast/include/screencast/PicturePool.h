#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::screencast {

// Picture copies kept for reuse: a copy no reader holds any longer is handed out again, so that a
// stream of pictures does not allocate one each; one still held (a picture the engine or the encoder
// reads: every holder keeps a copy of its shared pointer) never is. One thread takes copies; readers
// on any thread let go of them.
class PicturePool {
public:
    explicit PicturePool(size_t most) : m_most(most) {}

    // A copy of `bytes` bytes that nobody else holds (its contents are left over from before).
    std::shared_ptr<std::vector<uint8_t>> take(size_t bytes)
    {
        for (auto& copy : m_copies)
            if (copy.use_count() == 1) {
                // The last reader's reads of it happened before its release of the count.
                std::atomic_thread_fence(std::memory_order_acquire);
                copy->resize(bytes);
                return copy;
            }
        auto copy = std::make_shared<std::vector<uint8_t>>(bytes);
        if (m_copies.size() < m_most)
            m_copies.push_back(copy);
        return copy;
    }

    size_t most() const { return m_most; }
    size_t kept() const { return m_copies.size(); }

private:
    size_t m_most; // copies kept; more are made while that many are held, and not kept
    std::vector<std::shared_ptr<std::vector<uint8_t>>> m_copies;
};

} // namespace platform::screencast
