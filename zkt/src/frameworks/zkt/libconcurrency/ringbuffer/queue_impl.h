#pragma once

// Member definitions of Queue (included by queue.h).

#include <zkt/libbase/check.h>

#include <stdexcept>

namespace zkt::frameworks::concurrency::ringbuffer {

namespace detail {

inline uint32_t slotCountFor(uint32_t capacity)
{
    if (capacity == UINT32_MAX)
        throw std::length_error("Queue: capacity too large");
    return capacity + 1;
}

} // namespace detail

template <typename T, typename Alloc>
Queue<T, Alloc>::Queue(uint32_t capacity) : m_slotCount(detail::slotCountFor(capacity))
{
    m_buffer = Traits::allocate(m_allocator, m_slotCount);
}

template <typename T, typename Alloc>
Queue<T, Alloc>::~Queue()
{
    const uint32_t write = m_writeIndex.load();
    for (uint32_t i = m_readIndex.load(); i != write; i = (i + 1) % m_slotCount)
        Traits::destroy(m_allocator, m_buffer + i);
    Traits::deallocate(m_allocator, m_buffer, m_slotCount);
}

template <typename T, typename Alloc>
uint32_t Queue<T, Alloc>::size() const
{
    const uint32_t write = m_writeIndex.load();
    const uint32_t read = m_readIndex.load();
    return write >= read ? write - read : write + m_slotCount - read;
}

template <typename T, typename Alloc>
bool Queue<T, Alloc>::full() const
{
    const uint32_t write = m_writeIndex.load();
    const uint32_t read = m_readIndex.load();
    if (write < read)
        return read == write + 1;
    return m_slotCount == write - read + 1;
}

template <typename T, typename Alloc>
void Queue<T, Alloc>::push_back(const T& value)
{
    ZKT_CONDITION(!full());
    uint32_t write = m_writeIndex.load();
    Traits::construct(m_allocator, m_buffer + write, value);
    const bool result = m_writeIndex.compare_exchange_strong(write, (write + 1) % m_slotCount);
    ZKT_CONDITION(result);
    writeEvent().notify();
}

template <typename T, typename Alloc>
void Queue<T, Alloc>::pop_front()
{
    ZKT_CONDITION(!empty());
    uint32_t read = m_readIndex.load();
    Traits::destroy(m_allocator, m_buffer + read);
    const bool result = m_readIndex.compare_exchange_strong(read, (read + 1) % m_slotCount);
    ZKT_CONDITION(result);
    readEvent().notify();
}

template <typename T, typename Alloc>
void Queue<T, Alloc>::skip(uint32_t numElements)
{
    ZKT_CHECK(numElements, <=, size());
    const uint32_t first = m_readIndex.load();
    for (uint32_t i = 0; i < numElements; ++i)
        Traits::destroy(m_allocator, m_buffer + (uint64_t(first) + i) % m_slotCount);
    uint32_t read = m_readIndex.load();
    const bool result =
        m_readIndex.compare_exchange_strong(read, static_cast<uint32_t>((uint64_t(read) + numElements) % m_slotCount));
    ZKT_CONDITION(result);
    readEvent().notify();
}

} // namespace zkt::frameworks::concurrency::ringbuffer
