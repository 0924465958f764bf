#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace tlsconnection {

// Bounded FIFO of bytes on a ring buffer allocated once. Thread-safe; close() wakes every waiter
// and makes push and pop fail from then on.
class BlockingQueue {
public:
    BlockingQueue(uint32_t capacity, std::string name);

    // Blocks while there is less room than n and the queue is open.
    bool push(const uint8_t* data, uint32_t n);
    bool tryPush(const uint8_t* data, uint32_t n);
    // Blocks while empty and open; 0 once closed.
    uint32_t pop(uint8_t* buffer, uint32_t max);
    uint32_t peek(uint8_t* buffer, uint32_t max);
    // Removes n bytes that were peeked.
    bool consume(uint32_t n);

    bool hasData();
    uint32_t size();
    uint32_t freeSpace();
    const std::string& name() const { return m_name; }
    void close();

private:
    void copyIn(const uint8_t* data, uint32_t n);
    uint32_t copyOut(uint8_t* buffer, uint32_t n) const;

    const std::string m_name;
    std::vector<uint8_t> m_buffer;
    uint32_t m_read = 0;
    uint32_t m_write = 0;
    uint32_t m_count = 0;
    bool m_closed = false;
    std::mutex m_mutex;
    std::condition_variable m_roomAvailable;
    std::condition_variable m_dataAvailable;
};

} // namespace tlsconnection
