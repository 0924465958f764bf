#include "button/link/CBlockCircularBuffer.h"

#include <algorithm>
#include <cstring>

CircularBufferLocked::CircularBufferLocked(uint32_t capacity, const char* name)
    : m_data(new char[capacity ? capacity : 1]()), m_capacity(capacity ? capacity : 1), m_name(name ? name : "")
{
    reset();
}

CircularBufferLocked::~CircularBufferLocked() = default;

bool CircularBufferLocked::write(const char* data, uint32_t n)
{
    LinkMutexLocker lock(mvMutex);
    if (n > m_free)
        return false;
    const uint32_t first = std::min(n, m_capacity - m_writePosition);
    std::memcpy(m_data.get() + m_writePosition, data, first);
    std::memcpy(m_data.get(), data + first, n - first);
    m_readable += n;
    m_free -= n;
    m_writtenTotal += n;
    m_writePosition = uint32_t((uint64_t(m_writePosition) + n) % m_capacity);
    return true;
}

bool CircularBufferLocked::read(char* destination, uint32_t n, bool consume)
{
    LinkMutexLocker lock(mvMutex);
    if (n > m_readable)
        return false;
    const uint32_t first = std::min(n, m_capacity - m_readPosition);
    std::memcpy(destination, m_data.get() + m_readPosition, first);
    std::memcpy(destination + first, m_data.get(), n - first);
    if (consume) {
        m_readPosition = uint32_t((uint64_t(m_readPosition) + n) % m_capacity);
        m_readable -= n;
        m_free += n;
    }
    return true;
}

bool CircularBufferLocked::peek(uint32_t position, char* destination, uint32_t n)
{
    LinkMutexLocker lock(mvMutex);
    position %= m_capacity;
    // Offset of the position inside the readable region, counted from the read position; a copy
    // that would reach beyond the written bytes is refused whole rather than cut short.
    const uint32_t offset = (position + m_capacity - m_readPosition) % m_capacity;
    if (uint64_t(offset) + n > m_readable)
        return false;
    const uint32_t first = std::min(n, m_capacity - position);
    std::memcpy(destination, m_data.get() + position, first);
    std::memcpy(destination + first, m_data.get(), n - first);
    return true;
}

uint32_t CircularBufferLocked::readPosition()
{
    LinkMutexLocker lock(mvMutex);
    return m_readPosition;
}

uint32_t CircularBufferLocked::writePosition()
{
    LinkMutexLocker lock(mvMutex);
    return m_writePosition;
}

void CircularBufferLocked::consume(uint32_t n)
{
    LinkMutexLocker lock(mvMutex);
    n = std::min(n, m_readable);
    m_readPosition = uint32_t((uint64_t(m_readPosition) + n) % m_capacity);
    m_readable -= n;
    m_free += n;
}

bool CircularBufferLocked::getReadChunk(char*&, uint32_t&) { return false; }
void CircularBufferLocked::releaseReadChunk(char*) {}
bool CircularBufferLocked::getWriteChunk(char*&, uint32_t&) { return false; }
void CircularBufferLocked::commitWriteChunk(char*, uint32_t) {}

uint32_t CircularBufferLocked::getNumBytesForWrite()
{
    LinkMutexLocker lock(mvMutex);
    return m_free;
}

uint32_t CircularBufferLocked::getNumBytesForRead()
{
    LinkMutexLocker lock(mvMutex);
    return m_readable;
}

uint32_t CircularBufferLocked::writtenTotal()
{
    LinkMutexLocker lock(mvMutex);
    return m_writtenTotal;
}

void CircularBufferLocked::reset()
{
    LinkMutexLocker lock(mvMutex);
    m_readPosition = m_writePosition = 0;
    m_readable = 0;
    m_free = m_capacity;
    m_writtenTotal = 0;
}
