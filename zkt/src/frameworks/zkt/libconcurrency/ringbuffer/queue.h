#pragma once

#include <zkt/libconcurrency/ringbuffer/ringbuffer_event_interface.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace zkt::frameworks::concurrency::ringbuffer {

// Bounded first-in first-out queue over capacity + 1 slots (one always stays empty) for
// exactly one producer thread (push_back) and one consumer thread (pop_front, skip, clear,
// at). No lock guards the data: the producer publishes an element by moving the write index
// after constructing it, the consumer frees a slot by moving the read index after
// destroying it, both with sequentially consistent atomics. Each index change is a
// compare-and-swap from the value read before: a second thread on the same side makes it
// fail, which raises Assert ("result") instead of being retried. A push into a full queue
// or a pop from an empty one is a programming error (Assert). Never blocks, never allocates
// after construction.
template <typename T, typename Alloc = std::allocator<T>>
class Queue : public RingbufferEventInterface {
public:
    explicit Queue(uint32_t capacity);
    ~Queue() override;
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    void push_back(const T& value);
    // Destroys the front element; read it first through at(0).
    void pop_front();
    void skip(uint32_t numElements);
    void clear() { skip(size()); }
    // Element i from the front (no check: i < size()).
    T& at(uint32_t i) { return m_buffer[(m_readIndex.load() + i) % m_slotCount]; }

    uint32_t size() const;
    bool empty() const { return m_writeIndex.load() == m_readIndex.load(); }
    bool full() const;
    uint32_t capacity() const { return m_slotCount - 1; }

private:
    using Traits = std::allocator_traits<Alloc>;

    T* m_buffer = nullptr;
    Alloc m_allocator;
    const uint32_t m_slotCount;
    alignas(64) std::atomic<uint32_t> m_readIndex{0};
    alignas(64) std::atomic<uint32_t> m_writeIndex{0};
};

} // namespace zkt::frameworks::concurrency::ringbuffer

#include <zkt/libconcurrency/ringbuffer/queue_impl.h>
