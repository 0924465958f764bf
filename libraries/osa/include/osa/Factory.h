#pragma once

// The objects behind the osa_ functions, made by one process-wide factory in which another
// implementation of each kind can be installed before the first object is made.
#include "osa/osa.h"
#include "osa/queue.h"
#include "osa/timer.h"

#include <atomic>
#include <chrono>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace osa {

class MutexInterface {
public:
    virtual ~MutexInterface() = default;
    virtual uint32_t lock(uint32_t timeoutMs) = 0;
    virtual uint32_t unlock() = 0;
};

// A lock without an owner: not recursive, and any thread may release it. The locked flag is taken
// and given back with single atomic operations; the standard mutex and the condition variable are
// used only by callers that have to wait (counted in m_waiters), so an uncontended lock and unlock
// cost two atomic operations.
class Mutex : public MutexInterface {
public:
    uint32_t lock(uint32_t timeoutMs) override;
    uint32_t unlock() override;

private:
    bool tryTake();

    std::mutex m_state;
    std::condition_variable m_changed;
    std::atomic<uint32_t> m_locked{0};  // 0 free, 0xFFFFFFFF held
    std::atomic<uint32_t> m_waiters{0}; // callers inside the waiting part of lock
};

class SemaphoreInterface {
public:
    virtual ~SemaphoreInterface() = default;
    virtual uint32_t wait(uint32_t timeoutMs) = 0;
    virtual uint32_t post() = 0;
};

// The count changes by compare-and-exchange; as with Mutex, the standard mutex and the condition
// variable serve only callers that wait, and a post wakes one when any is waiting.
class SemaphoreImpl : public SemaphoreInterface {
public:
    explicit SemaphoreImpl(uint32_t initialCount) : m_count(initialCount) {}
    uint32_t wait(uint32_t timeoutMs) override;
    uint32_t post() override;

private:
    bool tryTake();

    std::mutex m_state;
    std::condition_variable m_changed;
    std::atomic<uint32_t> m_count;
    std::atomic<uint32_t> m_waiters{0};
};

class ThreadInterface {
public:
    virtual ~ThreadInterface() = default;
    virtual uint32_t join() = 0;
    virtual uint32_t terminate() = 0;
    virtual uint32_t setPriority(uint32_t priority) = 0;
    virtual uint32_t suspend() = 0;
    virtual uint32_t setAffinity(uint32_t cpuMask) = 0;
    virtual uint32_t resume() = 0;
    virtual uint32_t yield() = 0;
};

class Thread : public ThreadInterface {
public:
    Thread(uint32_t name, osaThreadEntry entry, void* argument, uint32_t priority, uint32_t stackSize,
           uint32_t options);
    ~Thread() override;
    uint32_t join() override;
    uint32_t terminate() override { return join(); }
    uint32_t setPriority(uint32_t) override { return osaStatusNotSupported; }
    uint32_t suspend() override { return osaStatusOK; }
    uint32_t setAffinity(uint32_t) override { return osaStatusNotSupported; }
    uint32_t resume() override { return osaStatusOK; }
    uint32_t yield() override { return osaStatusOK; }

private:
    std::thread m_thread;
};

class QueueInterface {
public:
    virtual ~QueueInterface() = default;
    virtual uint32_t send(const void* element) = 0;
    virtual uint32_t receive(void* destination, uint32_t timeoutMs) = 0;
    virtual uint32_t getCount() = 0;
    virtual uint32_t getFreeCount() = 0;
    virtual uint32_t getElementSize() = 0;
};

// First in, first out, of fixed-size elements; send never waits.
class Queue : public QueueInterface {
public:
    Queue(uint32_t elementSize, uint32_t depth);
    uint32_t send(const void* element) override;
    uint32_t receive(void* destination, uint32_t timeoutMs) override;
    uint32_t getCount() override;
    uint32_t getFreeCount() override;
    uint32_t getElementSize() override { return m_elementSize; }

private:
    uint32_t m_readPosition = 0;
    uint32_t m_writePosition = 0;
    uint32_t m_used = 0;
    uint32_t m_capacity;
    uint32_t m_elementSize;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<uint8_t> m_buffer;
};

class RingbufferInterface {
public:
    virtual ~RingbufferInterface() = default;
    virtual uint32_t write(const void* source, uint32_t size) = 0;
    virtual uint32_t read(void* destination, uint32_t size) = 0;
    virtual uint32_t peek(void* destination, uint32_t size) = 0;
    virtual uint32_t peekAt(uint32_t count, void* destination, uint32_t third) = 0;
    virtual uint32_t getUsed() = 0;
    virtual uint32_t getFree() = 0;
};

// A byte ring with all-or-nothing reads and writes; nothing waits.
class Ringbuffer : public RingbufferInterface {
public:
    explicit Ringbuffer(uint32_t capacity);
    uint32_t write(const void* source, uint32_t size) override;
    uint32_t read(void* destination, uint32_t size) override;
    uint32_t peek(void* destination, uint32_t size) override;
    uint32_t peekAt(uint32_t count, void* destination, uint32_t third) override;
    uint32_t getUsed() override;
    uint32_t getFree() override;

private:
    void copyOut(uint32_t from, uint8_t* destination, uint32_t size) const;

    uint32_t m_readPosition = 0;
    uint32_t m_writePosition = 0;
    uint32_t m_used = 0;
    uint32_t m_capacity;
    std::mutex m_mutex;
    std::vector<uint8_t> m_buffer;
};

class TimerInterface {
public:
    virtual ~TimerInterface() = default;
    virtual uint32_t start(uint32_t intervalMs) = 0;
    virtual uint32_t stop() = 0;
};

class Timer : public TimerInterface {
public:
    Timer(uint32_t mode, osaTimerCallback callback, void* context);
    ~Timer() override;
    uint32_t start(uint32_t intervalMs) override;
    uint32_t stop() override;

private:
    void run();

    uint32_t m_mode;
    osaTimerCallback m_callback;
    void* m_context;
    std::atomic<bool> m_stopRequest{false};
    bool m_armed = false;
    std::chrono::steady_clock::time_point m_deadline{};
    uint64_t m_intervalMs = 0;
    uint64_t m_generation = 0; // counts starts and stops, so one during a callback beats the re-arm
    std::condition_variable m_changed;
    std::mutex m_mutex;
    std::thread m_worker;
};

class Factory {
public:
    using MutexCreator = std::function<std::unique_ptr<MutexInterface>()>;
    using ThreadCreator = std::function<std::unique_ptr<ThreadInterface>(uint32_t, osaThreadEntry, void*, uint32_t,
                                                                         uint32_t, uint32_t)>;
    using SemaphoreCreator = std::function<std::unique_ptr<SemaphoreInterface>(uint32_t)>;
    using QueueCreator = std::function<std::unique_ptr<QueueInterface>(uint32_t, uint32_t)>;
    using RingbufferCreator = std::function<std::unique_ptr<RingbufferInterface>(uint32_t)>;
    using TimerCreator = std::function<std::unique_ptr<TimerInterface>(uint32_t, osaTimerCallback, void*)>;

    static Factory& instance();

    std::unique_ptr<MutexInterface> createMutex();
    std::unique_ptr<ThreadInterface> createThread(uint32_t name, osaThreadEntry entry, void* argument,
                                                  uint32_t priority, uint32_t stackSize, uint32_t options);
    std::unique_ptr<SemaphoreInterface> createSemaphore(uint32_t initialCount);
    std::unique_ptr<QueueInterface> createQueue(uint32_t elementSize, uint32_t depth);
    std::unique_ptr<RingbufferInterface> createRingbuffer(uint32_t capacity);
    std::unique_ptr<TimerInterface> createTimer(uint32_t mode, osaTimerCallback callback, void* context);

    void setMutexCreator(MutexCreator creator) { m_mutexCreator = std::move(creator); }
    void setThreadCreator(ThreadCreator creator) { m_threadCreator = std::move(creator); }
    void setSemaphoreCreator(SemaphoreCreator creator) { m_semaphoreCreator = std::move(creator); }
    void setQueueCreator(QueueCreator creator) { m_queueCreator = std::move(creator); }
    void setRingbufferCreator(RingbufferCreator creator) { m_ringbufferCreator = std::move(creator); }
    void setTimerCreator(TimerCreator creator) { m_timerCreator = std::move(creator); }

private:
    Factory() = default;
    MutexCreator m_mutexCreator;
    ThreadCreator m_threadCreator;
    SemaphoreCreator m_semaphoreCreator;
    QueueCreator m_queueCreator;
    RingbufferCreator m_ringbufferCreator;
    TimerCreator m_timerCreator;
};

} // namespace osa
