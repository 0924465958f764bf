#include "osa/Factory.h"

#include <chrono>
#include <cstring>

struct osaQueueCell {
    std::unique_ptr<osa::QueueInterface> object;
};
struct osaRingbufferCell {
    std::unique_ptr<osa::RingbufferInterface> object;
};

namespace osa {

Queue::Queue(uint32_t elementSize, uint32_t depth)
    : m_capacity(elementSize * depth), m_elementSize(elementSize), m_buffer(size_t(elementSize) * depth, 0)
{
}

uint32_t Queue::send(const void* element)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_elementSize == 0 || m_capacity - m_used < m_elementSize)
            return osaStatusError;
        std::memcpy(m_buffer.data() + m_writePosition, element, m_elementSize);
        m_writePosition += m_elementSize;
        if (m_writePosition >= m_capacity)
            m_writePosition = 0;
        m_used += m_elementSize;
    }
    m_arrived.notify_all();
    return osaStatusOK;
}

uint32_t Queue::receive(void* destination, uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto held = [this] { return m_elementSize > 0 && m_used >= m_elementSize; };
    if (!held()) {
        if (timeoutMs == 0 || !m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), held))
            return osaStatusError;
    }
    std::memcpy(destination, m_buffer.data() + m_readPosition, m_elementSize);
    m_readPosition += m_elementSize;
    if (m_readPosition >= m_capacity)
        m_readPosition = 0;
    m_used -= m_elementSize;
    return osaStatusOK;
}

uint32_t Queue::getCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_elementSize ? m_used / m_elementSize : 0;
}

uint32_t Queue::getFreeCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_elementSize ? (m_capacity - m_used) / m_elementSize : 0;
}

Ringbuffer::Ringbuffer(uint32_t capacity) : m_capacity(capacity), m_buffer(capacity, 0) {}

void Ringbuffer::copyOut(uint32_t from, uint8_t* destination, uint32_t size) const
{
    const uint32_t first = std::min(size, m_capacity - from);
    std::memcpy(destination, m_buffer.data() + from, first);
    std::memcpy(destination + first, m_buffer.data(), size - first);
}

uint32_t Ringbuffer::write(const void* source, uint32_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (size == 0 || !source || m_capacity - m_used < size)
        return osaStatusError;
    const auto* bytes = static_cast<const uint8_t*>(source);
    const uint32_t first = std::min(size, m_capacity - m_writePosition);
    std::memcpy(m_buffer.data() + m_writePosition, bytes, first);
    std::memcpy(m_buffer.data(), bytes + first, size - first);
    m_writePosition = uint32_t((uint64_t(m_writePosition) + size) % m_capacity);
    m_used += size;
    return osaStatusOK;
}

uint32_t Ringbuffer::read(void* destination, uint32_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (size == 0 || !destination || m_used < size)
        return osaStatusError;
    copyOut(m_readPosition, static_cast<uint8_t*>(destination), size);
    m_readPosition = uint32_t((uint64_t(m_readPosition) + size) % m_capacity);
    m_used -= size;
    return osaStatusOK;
}

uint32_t Ringbuffer::peek(void* destination, uint32_t size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (size == 0 || !destination || m_used < size)
        return osaStatusError;
    copyOut(m_readPosition, static_cast<uint8_t*>(destination), size);
    return osaStatusOK;
}

uint32_t Ringbuffer::peekAt(uint32_t count, void* destination, uint32_t third)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only bytes that are held are copied: count bytes after count more.
    if (third == 0 || !destination || count > m_used || uint64_t(count) * 2 > m_used)
        return osaStatusError;
    if (count == 0)
        return osaStatusOK;
    copyOut(uint32_t((uint64_t(m_readPosition) + count) % m_capacity), static_cast<uint8_t*>(destination), count);
    return osaStatusOK;
}

uint32_t Ringbuffer::getUsed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_used;
}

uint32_t Ringbuffer::getFree()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_capacity - m_used;
}

std::unique_ptr<QueueInterface> Factory::createQueue(uint32_t elementSize, uint32_t depth)
{
    return m_queueCreator ? m_queueCreator(elementSize, depth) : std::make_unique<Queue>(elementSize, depth);
}

std::unique_ptr<RingbufferInterface> Factory::createRingbuffer(uint32_t capacity)
{
    return m_ringbufferCreator ? m_ringbufferCreator(capacity) : std::make_unique<Ringbuffer>(capacity);
}

} // namespace osa

osaQueueHandle osa_queue_create(uint32_t elementSize, uint32_t depth)
{
    if (elementSize == 0 || depth == 0 || uint64_t(elementSize) * depth > 0xFFFFFFFFull)
        return nullptr;
    return new osaQueueCell{osa::Factory::instance().createQueue(elementSize, depth)};
}

uint32_t osa_queue_destroy(osaQueueHandle queue)
{
    if (!queue)
        return osaStatusInvalidParameter;
    delete queue;
    return osaStatusOK;
}

uint32_t osa_queue_send(osaQueueHandle queue, const void* element)
{
    if (!queue || !queue->object || !element)
        return osaStatusInvalidParameter;
    return queue->object->send(element);
}

uint32_t osa_queue_receive(osaQueueHandle queue, void* destination, uint32_t timeoutMs)
{
    if (!queue || !queue->object || !destination)
        return osaStatusInvalidParameter;
    return queue->object->receive(destination, timeoutMs);
}

uint32_t osa_queue_flush(osaQueueHandle queue)
{
    if (!queue || !queue->object)
        return osaStatusInvalidParameter;
    if (queue->object->getCount() == 0)
        return osaStatusError;
    std::vector<uint8_t> scratch(queue->object->getElementSize() ? queue->object->getElementSize() : 1);
    while (queue->object->getCount() > 0) {
        const uint32_t status = queue->object->receive(scratch.data(), 0);
        if (status != osaStatusOK)
            return status;
    }
    return osaStatusOK;
}

uint32_t osa_queue_getCount(osaQueueHandle queue)
{
    if (!queue || !queue->object)
        return osaStatusInvalidParameter;
    return queue->object->getCount();
}

uint32_t osa_queue_getFreeCount(osaQueueHandle queue)
{
    if (!queue || !queue->object)
        return osaStatusInvalidParameter;
    return queue->object->getFreeCount();
}

uint32_t osa_queue_sendToFront(osaQueueHandle queue)
{
    return queue ? osaStatusNotImplemented : osaStatusInvalidParameter;
}

uint32_t osa_queue_peek(osaQueueHandle queue)
{
    return queue ? osaStatusNotImplemented : osaStatusInvalidParameter;
}

osaRingbufferHandle osa_ringbuffer_create(uint32_t capacity)
{
    return new osaRingbufferCell{osa::Factory::instance().createRingbuffer(capacity)};
}

uint32_t osa_ringbuffer_destroy(osaRingbufferHandle ring)
{
    if (!ring)
        return osaStatusInvalidParameter;
    delete ring;
    return osaStatusOK;
}

// A null handle, or one without object, is refused rather than followed.
#define OSA_RING_CALL(ring, call)                                                                                      \
    ((!(ring) || !(ring)->object) ? uint32_t(osaStatusInvalidParameter) : (ring)->object->call)

uint32_t osa_ringbuffer_write(osaRingbufferHandle ring, const void* source, uint32_t size)
{
    return OSA_RING_CALL(ring, write(source, size));
}
uint32_t osa_ringbuffer_read(osaRingbufferHandle ring, void* destination, uint32_t size)
{
    return OSA_RING_CALL(ring, read(destination, size));
}
uint32_t osa_ringbuffer_peek(osaRingbufferHandle ring, void* destination, uint32_t size)
{
    return OSA_RING_CALL(ring, peek(destination, size));
}
uint32_t osa_ringbuffer_peekAt(osaRingbufferHandle ring, uint32_t count, void* destination, uint32_t third)
{
    return OSA_RING_CALL(ring, peekAt(count, destination, third));
}
uint32_t osa_ringbuffer_getUsed(osaRingbufferHandle ring)
{
    return (!ring || !ring->object) ? 0 : ring->object->getUsed();
}
uint32_t osa_ringbuffer_getFree(osaRingbufferHandle ring)
{
    return (!ring || !ring->object) ? 0 : ring->object->getFree();
}
