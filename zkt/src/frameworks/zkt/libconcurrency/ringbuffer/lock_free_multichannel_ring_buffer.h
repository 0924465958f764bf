#pragma once

#include <zkt/libmath/matrix2d.h>

#include <atomic>
#include <cstdint>

namespace zkt::frameworks::concurrency::ringbuffer {

// Several channels that always advance together, between exactly one producer thread and one
// consumer thread, without a lock: storage is one matrix row of capacity + 1 elements per
// channel and both indices are shared by all channels. The rules of LockFreeRingBuffer hold
// (acquiring reads of the other side's index, compare-exchange publication, counts checked
// first with Assert); a failed exchange - a second producer or consumer - throws RuntimeError
// "... Race condition detected". Each channel moves with at most two block copies per call.
// resize is set-up: it must not overlap a producer or consumer. Instance: float.
template <typename T>
class LockFreeMultiChannelRingBuffer {
public:
    LockFreeMultiChannelRingBuffer() = default;
    LockFreeMultiChannelRingBuffer(uint32_t capacity, uint32_t numChannels) { resize(capacity, numChannels); }
    LockFreeMultiChannelRingBuffer(const LockFreeMultiChannelRingBuffer&) = delete;
    LockFreeMultiChannelRingBuffer& operator=(const LockFreeMultiChannelRingBuffer&) = delete;

    void resize(uint32_t capacity, uint32_t numChannels);

    // Producer: appends numSamples elements to every channel; data[c] is channel c's source.
    void setDataRaw(const T* const* data, const unsigned numSamples);
    void setDataFromMatrix(const math::Matrix2dBase<T>& source) { setDataRaw(source.data(), source.samples()); }

    // Consumer: removes count elements of every channel into destination row c from column
    // destinationOffset on (the destination has at least the channels and offset + count
    // columns). With no channels it does nothing at all.
    template <typename Matrix>
    void getData(Matrix& destination, const unsigned count, const unsigned destinationOffset = 0);
    void skipData(unsigned numSamples);
    void skipAllData();

    // Fill level; contiguousOnly: the part readable in place without wrapping (readPointer).
    uint32_t dataAvailable(bool contiguousOnly = false) const;
    uint32_t dataFree() const { return m_capacity - dataAvailable(); }
    // Consumer: channel's element at the read index, valid for dataAvailable(true) elements.
    T* readPointer(uint32_t channel) const { return m_data.row(channel) + m_readIndex.load(std::memory_order_acquire); }

    uint32_t capacity() const { return m_capacity; }
    uint32_t channels() const { return m_numChannels; }

private:
    uint32_t advance(uint32_t index, uint32_t count) const
    {
        const uint64_t next = uint64_t(index) + count;
        return static_cast<uint32_t>(next > m_capacity ? next - (uint64_t(m_capacity) + 1) : next);
    }

    math::Matrix2d<T> m_data{"Matrix2d"};
    uint32_t m_capacity = 0;
    uint32_t m_numChannels = 0;
    // Each index on a cache line of its own: each side writes one, and neither should pay
    // for the other's writes to its line.
    alignas(64) std::atomic<uint32_t> m_readIndex{0};
    alignas(64) std::atomic<uint32_t> m_writeIndex{0};
};

} // namespace zkt::frameworks::concurrency::ringbuffer

#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer_impl.h>
