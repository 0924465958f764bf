/*
 * Tracks the ring with a read index, a write index and a count, all guarded by one mutex; the
 * count tells a full ring from an empty one, as the indexes are equal in both. Writers use copyIn,
 * which advances the write index itself. Readers use copyOut, which changes nothing, so pop and
 * consume advance the read index and peek leaves the bytes in place. After close, peek and consume
 * still reach the bytes left in the ring.
 */
#include "tlsconnection/BlockingQueue.h"

#include <algorithm>
#include <cstring>

namespace tlsconnection {

BlockingQueue::BlockingQueue(uint32_t capacity, std::string name)
    : m_name(std::move(name))
    , m_buffer(capacity)
{
}

// The caller holds the lock and has checked that n bytes fit. With capacity 8, m_write 6 and n 5,
// 2 bytes go to the end, 3 to the start, and m_write becomes 11 % 8 = 3.
void BlockingQueue::copyIn(const uint8_t* data, uint32_t n)
{
    const uint32_t capacity = static_cast<uint32_t>(m_buffer.size());
    const uint32_t first = std::min(n, capacity - m_write);
    std::memcpy(m_buffer.data() + m_write, data, first);
    std::memcpy(m_buffer.data(), data + first, n - first);
    m_write = (m_write + n) % capacity;
    m_count += n;
}

uint32_t BlockingQueue::copyOut(uint8_t* buffer, uint32_t n) const
{
    const uint32_t capacity = static_cast<uint32_t>(m_buffer.size());
    n = std::min(n, m_count);
    const uint32_t first = std::min(n, capacity - m_read);
    std::memcpy(buffer, m_buffer.data() + m_read, first);
    std::memcpy(buffer + first, m_buffer.data(), n - first);
    return n;
}

// n must not exceed the capacity, because the wait ends only when that much room is free or the
// queue closes.
bool BlockingQueue::push(const uint8_t* data, uint32_t n)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_roomAvailable.wait(lock, [&] { return m_closed || m_buffer.size() - m_count >= n; });
    if (m_closed || !data || n == 0 || n > m_buffer.size() - m_count)
        return false;
    copyIn(data, n);
    m_dataAvailable.notify_all();
    return true;
}

bool BlockingQueue::tryPush(const uint8_t* data, uint32_t n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed || !data || n == 0 || n > m_buffer.size() - m_count)
        return false;
    copyIn(data, n);
    m_dataAvailable.notify_all();
    return true;
}

uint32_t BlockingQueue::pop(uint8_t* buffer, uint32_t max)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_dataAvailable.wait(lock, [&] { return m_closed || m_count > 0; });
    if (m_closed || !buffer || max == 0)
        return 0;
    const uint32_t n = copyOut(buffer, max);
    m_read = (m_read + n) % static_cast<uint32_t>(m_buffer.size());
    m_count -= n;
    m_roomAvailable.notify_all();
    return n;
}

uint32_t BlockingQueue::peek(uint8_t* buffer, uint32_t max)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!buffer || max == 0 || m_count == 0)
        return 0;
    return copyOut(buffer, max);
}

bool BlockingQueue::consume(uint32_t n)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // All or nothing: with 3 bytes held, consume(4) removes none.
    if (n > m_count)
        return false;
    if (n == 0)
        return true;
    m_read = (m_read + n) % static_cast<uint32_t>(m_buffer.size());
    m_count -= n;
    m_roomAvailable.notify_all();
    return true;
}

bool BlockingQueue::hasData()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count > 0;
}

uint32_t BlockingQueue::size()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

uint32_t BlockingQueue::freeSpace()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<uint32_t>(m_buffer.size()) - m_count;
}

void BlockingQueue::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the mutex, so a waiter cannot miss the change between testing its condition and
    // going to sleep.
    m_closed = true;
    m_roomAvailable.notify_all();
    m_dataAvailable.notify_all();
}

} // namespace tlsconnection
