#pragma once

#include <zkt/libbase/check.h>

#include <atomic>
#include <cstdint>

namespace zkt::frameworks::concurrency {

// Mailbox for the latest value from one producer thread to one consumer thread, without a
// lock: two slots with a state word each (0 empty, 1 being written, 2 ready, 3 being read).
// The producer writes into the slot it wrote last, or the other one while the consumer reads
// that one; an unread older value is overwritten, so the consumer sees the newest value, or
// nothing when nothing new arrived. A slot's state changes only by compare-exchange, which
// hands the slot's value between the threads.
template <typename T>
class LockFreeSpscStructure {
public:
    LockFreeSpscStructure() = default;
    LockFreeSpscStructure(const LockFreeSpscStructure&) = delete;
    LockFreeSpscStructure& operator=(const LockFreeSpscStructure&) = delete;

    // Producer. RuntimeError "LockFreeSpscStructure set failed" when neither slot can be
    // taken (only a second producer makes that happen).
    void set(const T& value)
    {
        const uint32_t last = m_lastWritten.load(std::memory_order_relaxed);
        for (uint32_t slot : {last, 1 - last}) {
            if (take(slot, c_empty) || take(slot, c_ready)) {
                m_values[slot] = value;
                m_lastWritten.store(slot, std::memory_order_relaxed);
                m_states[slot].store(c_ready, std::memory_order_release);
                return;
            }
        }
        ZKT_THROW(base::RuntimeError, "LockFreeSpscStructure set failed");
    }

    // Consumer: reads every ready slot, slot 0 first; false when none was ready.
    bool get(T& out)
    {
        bool read = false;
        for (uint32_t slot : {0u, 1u}) {
            int32_t expected = c_ready;
            if (m_states[slot].compare_exchange_strong(expected, c_reading, std::memory_order_acquire)) {
                out = m_values[slot];
                m_states[slot].store(c_empty, std::memory_order_release);
                read = true;
            }
        }
        return read;
    }

private:
    static constexpr int32_t c_empty = 0;
    static constexpr int32_t c_writing = 1;
    static constexpr int32_t c_ready = 2;
    static constexpr int32_t c_reading = 3;

    bool take(uint32_t slot, int32_t from)
    {
        return m_states[slot].compare_exchange_strong(from, c_writing, std::memory_order_acquire);
    }

    T m_values[2]{};
    std::atomic<int32_t> m_states[2]{{c_empty}, {c_empty}};
    std::atomic<uint32_t> m_lastWritten{0};
};

} // namespace zkt::frameworks::concurrency
