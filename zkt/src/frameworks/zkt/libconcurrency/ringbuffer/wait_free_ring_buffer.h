#pragma once

#include <zkt/libbase/binary_operation_description.h>
#include <zkt/libbase/check.h>
#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/thread_id.h>
#include <zkt/libconcurrency/thread_id_handler_interface.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace zkt::frameworks::concurrency::ringbuffer {

// Bounded ring buffer for many producers and many consumers in which no thread blocks another.
// Each operation is announced in the calling thread's operation record; a thread first helps
// every announced operation of an equal or older phase, so a preempted thread cannot stall the
// rest. Only registered threads (at most c_maxThreads at a time) may push or pop. Elements are
// copied as raw bytes. Counters are 64 bits wide, so the slot index c mod N stays continuous
// for every N (a 32-bit counter jumps at its wrap unless N divides 2^32).
//
// Every slot carries the counter value it is next due for: c when free for the write of c,
// c + 1 once the element of c is stored, c + N when read and free for the next lap. A counter
// only moves past c by a compare-exchange from c to c + 1 after the slot showed the expected
// value, so two operations never share a slot, a reader never passes a slot whose element is
// still being copied in (it reports "nothing ready" and the caller retries), and a thread with a
// stale counter value never reserves a slot outside the live window.
template <typename T>
class WaitFreeRingBuffer : public ThreadIdHandlerInterface {
    static_assert(std::is_trivially_copyable<T>::value, "elements are copied as raw bytes");

public:
    static constexpr uint32_t c_maxThreads = 32;

    explicit WaitFreeRingBuffer(uint32_t capacity)
        : m_slotCount(uint64_t(capacity) + 1), m_slots(new Slot[capacity + 1])
    {
        for (uint64_t i = 0; i < m_slotCount; ++i) {
            std::memset(&m_slots[i].value, 0, sizeof(T));
            m_slots[i].sequence.store(i);
        }
        for (auto& entry : m_threads) {
            entry.id.store(0);
            entry.state.store(c_entryFree);
        }
        for (auto& record : m_records) {
            record.position.store(0);
            record.descriptor.store(0);
        }
        registerThread(currentThreadId());
    }
    ~WaitFreeRingBuffer() override = default;

    WaitFreeRingBuffer(const WaitFreeRingBuffer&) = delete;
    WaitFreeRingBuffer& operator=(const WaitFreeRingBuffer&) = delete;

    bool isThreadRegistered(uint32_t threadId) const override
    {
        for (const auto& entry : m_threads) {
            if (entry.id.load() == threadId && entry.state.load() != c_entryFree)
                return true;
        }
        return false;
    }

    void registerThread(uint32_t threadId) override
    {
        if (isThreadRegistered(threadId))
            return;
        for (uint32_t i = 0; i < c_maxThreads; ++i) {
            uint8_t expected = c_entryFree;
            if (m_threads[i].state.compare_exchange_strong(expected, c_entryChanging)) {
                m_threads[i].id.store(threadId);
                m_records[i].descriptor.store(0);
                m_threads[i].state.store(c_entryRegistered);
                return;
            }
        }
        ZKT_THROW(base::RuntimeError, "Could not register thread. Too many threads already registered.");
    }

    void unregisterThread(uint32_t threadId) override
    {
        for (uint32_t i = 0; i < c_maxThreads; ++i) {
            if (m_threads[i].id.load() != threadId)
                continue;
            uint8_t expected = c_entryRegistered;
            if (!m_threads[i].state.compare_exchange_strong(expected, c_entryChanging))
                ZKT_THROW(base::RuntimeError, "Could not unregister thread. Access error.");
            m_threads[i].id.store(0);
            m_records[i].descriptor.store(0);
            m_threads[i].state.store(c_entryFree);
            return;
        }
    }

    // Index of the calling thread's entry; RuntimeError "Thread is not registered!" when none.
    uint32_t getTID(uint32_t threadId) const
    {
        for (uint32_t i = 0; i < c_maxThreads; ++i) {
            if (m_threads[i].state.load() == c_entryRegistered && m_threads[i].id.load() == threadId)
                return i;
        }
        ZKT_THROW(base::RuntimeError, "Thread is not registered!");
    }

    // False when the buffer is full; the element is not stored then.
    bool push(const T& element)
    {
        const uint32_t t = getTID(currentThreadId());
        if (!runOperation(t, Op::Store))
            return false;
        const uint64_t c = m_records[t].position.load();
        Slot& slot = m_slots[c % m_slotCount];
        std::memcpy(&slot.value, &element, sizeof(T));
        slot.sequence.store(c + 1);
        m_records[t].descriptor.store(0);
        return true;
    }

    // False when no element was ready.
    bool pop(T& element)
    {
        const uint32_t t = getTID(currentThreadId());
        if (!runOperation(t, Op::Load))
            return false;
        const uint64_t c = m_records[t].position.load();
        Slot& slot = m_slots[c % m_slotCount];
        std::memcpy(&element, &slot.value, sizeof(T));
        slot.sequence.store(c + m_slotCount);
        m_records[t].descriptor.store(0);
        return true;
    }

    // Reserved slots count too: can be above zero while the next slot is still being filled.
    uint64_t size() const
    {
        const uint64_t r = m_read.load();
        const uint64_t w = m_write.load();
        return w >= r ? w - r : 0;
    }

    uint32_t capacity() const { return uint32_t(m_slotCount - 1); }

    // Counters, for tests.
    uint64_t writeCounter() const { return m_write.load(); }
    uint64_t readCounter() const { return m_read.load(); }

private:
    using Desc = base::BinaryOperationDescription;
    using Pd = Desc::PdType;
    using Op = Desc::OpType;

    static constexpr uint8_t c_entryRegistered = 0;
    static constexpr uint8_t c_entryFree = 1;
    static constexpr uint8_t c_entryChanging = 3;

    struct Slot {
        T value;
        std::atomic<uint64_t> sequence;
    };
    struct Entry {
        std::atomic<uint32_t> id;
        std::atomic<uint8_t> state;
    };
    struct Record {
        std::atomic<uint64_t> position; // counter value reserved by the last finished operation
        std::atomic<uint64_t> descriptor;
    };

    static Desc desc(const std::atomic<uint64_t>& word) { return Desc::fromWord(word.load()); }

    // Announces, helps and reports whether the operation reserved a slot (false: full/empty).
    // On false the record is already reset.
    bool runOperation(uint32_t t, Op type)
    {
        uint64_t phase = 0;
        for (const auto& record : m_records) {
            const uint64_t p = desc(record.descriptor).getPhase();
            if (p > phase)
                phase = p;
        }
        ++phase;
        m_records[t].descriptor.store(Desc(phase, Pd::Pending, type).word());
        help(t, phase);
        if (desc(m_records[t].descriptor).getOpType() == Op::Incomplete) {
            m_records[t].descriptor.store(0);
            return false;
        }
        return true;
    }

    void help(uint32_t own, uint64_t phase)
    {
        for (;;) {
            if (desc(m_records[own].descriptor).getPending() == Pd::None)
                return;
            for (uint32_t i = 0; i < c_maxThreads; ++i) {
                const Desc d = desc(m_records[i].descriptor);
                if (d.getPending() != Pd::Pending || d.getPhase() > phase)
                    continue;
                if (d.getOpType() == Op::Store)
                    helpOperation(i, phase, Op::Store);
                else if (d.getOpType() == Op::Load)
                    helpOperation(i, phase, Op::Load);
                else
                    throw std::runtime_error("Unknown OpType in 'help'");
            }
            if (desc(m_records[own].descriptor).getPending() == Pd::None)
                return;
        }
    }

    // Claims record i for the calling thread; false when there is nothing (left) to claim.
    bool claim(uint32_t i, uint64_t phase, Op type, uint64_t& claimedPhase)
    {
        auto& word = m_records[i].descriptor;
        for (;;) {
            Desc d = desc(word);
            if (d.getPending() != Pd::Pending || d.getPhase() > phase)
                return false;
            uint64_t copy = word.load();
            Desc c = Desc::fromWord(copy);
            if (c.getPending() != Pd::Pending || c.getOpType() != type)
                continue;
            if (c.getPhase() > phase)
                return false;
            const uint64_t ready = Desc(c.getPhase(), Pd::Ready, type).word();
            if (word.compare_exchange_strong(copy, ready)) {
                claimedPhase = c.getPhase();
                return true;
            }
        }
    }

    void helpOperation(uint32_t i, uint64_t phase, Op type)
    {
        uint64_t claimedPhase = 0;
        if (!claim(i, phase, type, claimedPhase))
            return;
        auto& word = m_records[i].descriptor;
        const uint64_t incomplete = Desc(claimedPhase, Pd::None, Op::Incomplete).word();
        const uint64_t capacity = m_slotCount - 1;
        uint64_t c = 0;
        if (type == Op::Store) {
            for (;;) {
                c = m_write.load();
                const uint64_t r = m_read.load();
                if (r <= c && c - r >= capacity) {
                    word.store(incomplete);
                    return;
                }
                const uint64_t seq = m_slots[c % m_slotCount].sequence.load();
                // seq < c: the reader of the previous lap is still copying out. That reader may be
                // this very thread, helping before it copies; so the store goes back to pending for
                // a later pass instead of waiting here. seq > c: c is stale.
                if (seq < c) {
                    word.store(Desc(claimedPhase, Pd::Pending, type).word());
                    std::this_thread::yield();
                    return;
                }
                if (seq == c && m_write.compare_exchange_strong(c, c + 1))
                    break;
            }
        } else {
            for (;;) {
                c = m_read.load();
                const uint64_t seq = m_slots[c % m_slotCount].sequence.load();
                // seq <= c: empty, or the element of c is still being copied in.
                if (seq <= c) {
                    word.store(incomplete);
                    return;
                }
                if (seq == c + 1 && m_read.compare_exchange_strong(c, c + 1))
                    break;
            }
        }
        m_records[i].position.store(c);
        // A finished load is marked Store as well: the owner only tells Incomplete apart.
        word.store(Desc(claimedPhase, Pd::None, Op::Store).word());
    }

    const uint64_t m_slotCount;
    std::unique_ptr<Slot[]> m_slots;
    std::array<Entry, c_maxThreads> m_threads;
    std::array<Record, c_maxThreads> m_records;
    std::atomic<uint64_t> m_write{0};
    std::atomic<uint64_t> m_read{0};
};

} // namespace zkt::frameworks::concurrency::ringbuffer
