#pragma once

// Member definitions of LockFreeMultiChannelRingBuffer (included by its header).

#include <zkt/libbase/check.h>

#include <algorithm>

namespace zkt::frameworks::concurrency::ringbuffer {

template <typename T>
void LockFreeMultiChannelRingBuffer<T>::resize(uint32_t capacity, uint32_t numChannels)
{
    if (capacity == UINT32_MAX)
        ZKT_THROW(base::InvalidArgument, "LockFreeMultiChannelRingBuffer: capacity too large");
    m_readIndex.exchange(0);
    m_writeIndex.exchange(0);
    m_capacity = capacity;
    m_numChannels = numChannels;
    m_data.resize(numChannels, capacity + 1, T(0));
}

template <typename T>
void LockFreeMultiChannelRingBuffer<T>::setDataRaw(const T* const* data, const unsigned numSamples)
{
    ZKT_CHECK_MSG(numSamples, <=, dataFree(), "Couldn't set data because free data is exceeded.");
    uint32_t write = m_writeIndex.load(std::memory_order_acquire);
    const uint32_t first = std::min<uint32_t>(numSamples, m_capacity + 1 - write);
    const uint32_t second = numSamples - first;
    for (uint32_t c = 0; c < m_numChannels; ++c) {
        T* row = m_data.row(c);
        std::copy_n(data[c], first, row + write);
        if (second > 0)
            std::copy_n(data[c] + first, second, row);
    }
    if (!m_writeIndex.compare_exchange_strong(write, advance(write, numSamples))) {
        ZKT_THROW(base::RuntimeError,
                  "LockFreeMultiChannelRingBuffer: setDataRaw(" << numSamples << "): Race condition detected");
    }
}

template <typename T>
template <typename Matrix>
void LockFreeMultiChannelRingBuffer<T>::getData(Matrix& destination, const unsigned count,
                                                const unsigned destinationOffset)
{
    if (m_numChannels == 0)
        return;
    ZKT_CHECK_MSG(count, <=, dataAvailable(), "Couldn't get data because available data is exceeded.");
    uint32_t read = m_readIndex.load(std::memory_order_acquire);
    const uint32_t first = std::min<uint32_t>(count, m_capacity + 1 - read);
    const uint32_t second = count - first;
    for (uint32_t c = 0; c < m_numChannels; ++c) {
        const T* row = m_data.row(c);
        T* target = destination.row(c) + destinationOffset;
        std::copy_n(row + read, first, target);
        if (second > 0)
            std::copy_n(row, second, target + first);
    }
    if (!m_readIndex.compare_exchange_strong(read, advance(read, count))) {
        ZKT_THROW(base::RuntimeError, "LockFreeMultiChannelRingBuffer: getData(" << count << "," << destinationOffset
                                                                                 << ") Race condition detected");
    }
}

template <typename T>
void LockFreeMultiChannelRingBuffer<T>::skipData(unsigned numSamples)
{
    ZKT_CHECK_MSG(numSamples, <=, dataAvailable(), "Couldn't skip because available data is exceeded.");
    uint32_t read = m_readIndex.load(std::memory_order_acquire);
    if (!m_readIndex.compare_exchange_strong(read, advance(read, numSamples))) {
        ZKT_THROW(base::RuntimeError,
                  "LockFreeMultiChannelRingBuffer: skipData(" << numSamples << "): Race condition detected");
    }
}

template <typename T>
void LockFreeMultiChannelRingBuffer<T>::skipAllData()
{
    const uint32_t write = m_writeIndex.load(std::memory_order_acquire);
    uint32_t read = m_readIndex.load(std::memory_order_acquire);
    if (!m_readIndex.compare_exchange_strong(read, write))
        ZKT_THROW(base::RuntimeError, "LockFreeMultiChannelRingBuffer: skipAllData(): Race condition detected");
}

template <typename T>
uint32_t LockFreeMultiChannelRingBuffer<T>::dataAvailable(bool contiguousOnly) const
{
    const uint32_t write = m_writeIndex.load(std::memory_order_acquire);
    const uint32_t read = m_readIndex.load(std::memory_order_acquire);
    const uint32_t available =
        write >= read ? write - read : static_cast<uint32_t>(uint64_t(write) + m_capacity + 1 - read);
    if (!contiguousOnly)
        return available;
    return std::min<uint32_t>(available, m_capacity + 1 - read);
}

} // namespace zkt::frameworks::concurrency::ringbuffer
