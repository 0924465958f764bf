#pragma once

#include <zkt/libbase/check.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace zkt::frameworks::concurrency::ringbuffer {

// One channel of elements between exactly one producer thread and one consumer thread,
// without a lock. Storage holds capacity + 1 elements (one slot stays empty). The producer
// only moves the write index, the consumer only the read index; each side reads the other's
// index with an acquiring load before it copies and publishes its own with a sequentially
// consistent compare-exchange after the copy. The exchange is a detector, not a retry: a
// second producer or consumer makes one of them throw Assert ("race condition detected").
// Counts are checked against the fill level first (Assert), so unread data is never
// overwritten and nothing is read twice; callers that must not throw check dataFree() or
// dataAvailable() first. No allocation, lock or system call on the data path.
template <typename T>
class LockFreeRingBuffer {
public:
    // Starts with initialFill elements of fillValue readable (a delay line of silence);
    // InvalidArgument when initialFill exceeds capacity.
    explicit LockFreeRingBuffer(uint32_t capacity, const T& fillValue = T(), uint32_t initialFill = 0)
        : m_data(checkedStorage(capacity, initialFill), fillValue), m_capacity(capacity), m_writeIndex(initialFill)
    {
    }
    // Set-up only (no producer or consumer may run): for owners that keep buffers in vectors.
    LockFreeRingBuffer(const LockFreeRingBuffer& other)
        : m_data(other.m_data),
          m_capacity(other.m_capacity),
          m_readIndex(other.m_readIndex.load()),
          m_writeIndex(other.m_writeIndex.load())
    {
    }
    LockFreeRingBuffer(LockFreeRingBuffer&& other) noexcept
        : m_data(std::move(other.m_data)),
          m_capacity(other.m_capacity),
          m_readIndex(other.m_readIndex.load()),
          m_writeIndex(other.m_writeIndex.load())
    {
    }
    LockFreeRingBuffer& operator=(const LockFreeRingBuffer&) = delete;

    // Producer: appends count copies of value.
    void setData(const T& value, const unsigned count)
    {
        ZKT_CHECK_MSG(count, <=, dataFree(), "Couldn't set data because free data is exceeded.");
        uint32_t write = m_writeIndex.load(std::memory_order_acquire);
        uint32_t position = write;
        for (unsigned i = 0; i < count; ++i) {
            m_data[position] = value;
            position = position == m_capacity ? 0 : position + 1;
        }
        const bool result = m_writeIndex.compare_exchange_strong(write, advance(write, count));
        ZKT_CONDITION_MSG(result, "LockFreeRingBuffer: setData(" << count << "): race condition detected");
    }

    // Producer: appends numSamples elements copied from data.
    void setDataRaw(const T* data, const unsigned numSamples)
    {
        ZKT_CHECK_MSG(numSamples, <=, dataFree(), "Couldn't set data because free data is exceeded.");
        uint32_t write = m_writeIndex.load(std::memory_order_acquire);
        const uint32_t first = std::min<uint32_t>(numSamples, m_capacity + 1 - write);
        std::copy_n(data, first, m_data.begin() + write);
        std::copy_n(data + first, numSamples - first, m_data.begin());
        const bool result = m_writeIndex.compare_exchange_strong(write, advance(write, numSamples));
        ZKT_CONDITION_MSG(result, "LockFreeRingBuffer: setDataRaw(" << numSamples << "): race condition detected");
    }

    // Consumer: removes the count oldest elements into data.
    void getDataRaw(T* data, const unsigned count)
    {
        ZKT_CHECK_MSG(count, <=, dataAvailable(), "Couldn't get data because available data is exceeded.");
        uint32_t read = m_readIndex.load(std::memory_order_acquire);
        const uint32_t first = std::min<uint32_t>(count, m_capacity + 1 - read);
        std::copy_n(m_data.begin() + read, first, data);
        std::copy_n(m_data.begin(), count - first, data + first);
        const bool result = m_readIndex.compare_exchange_strong(read, advance(read, count));
        ZKT_CONDITION_MSG(result, "LockFreeRingBuffer: getDataRaw(" << count << "): race condition detected");
    }

    // Consumer: discards everything published so far.
    void skipAllData()
    {
        const uint32_t write = m_writeIndex.load(std::memory_order_acquire);
        uint32_t read = m_readIndex.load(std::memory_order_acquire);
        const bool result = m_readIndex.compare_exchange_strong(read, write);
        ZKT_CONDITION_MSG(result, "LockFreeRingBuffer: skipAllData(): race condition detected");
    }

    // Snapshots, safe for the side that asks: never more data (consumer) or room (producer)
    // than there is.
    uint32_t dataAvailable() const
    {
        const uint32_t write = m_writeIndex.load(std::memory_order_acquire);
        const uint32_t read = m_readIndex.load(std::memory_order_acquire);
        return write >= read ? write - read : static_cast<uint32_t>(uint64_t(write) + m_capacity + 1 - read);
    }
    uint32_t dataFree() const { return m_capacity - dataAvailable(); }
    uint32_t capacity() const { return m_capacity; }

private:
    static size_t checkedStorage(uint32_t capacity, uint32_t initialFill)
    {
        if (initialFill > capacity) {
            ZKT_THROW(base::InvalidArgument,
                      "LockFreeRingBuffer: initial fill " << initialFill << " exceeds the capacity " << capacity);
        }
        return size_t(capacity) + 1;
    }
    uint32_t advance(uint32_t index, uint32_t count) const
    {
        const uint64_t next = uint64_t(index) + count;
        return static_cast<uint32_t>(next > m_capacity ? next - (uint64_t(m_capacity) + 1) : next);
    }

    std::vector<T> m_data;
    uint32_t m_capacity;
    // Each index on a cache line of its own (see LockFreeMultiChannelRingBuffer).
    alignas(64) std::atomic<uint32_t> m_readIndex{0};
    alignas(64) std::atomic<uint32_t> m_writeIndex{0};
};

} // namespace zkt::frameworks::concurrency::ringbuffer
