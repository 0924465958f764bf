#include "osa/Factory.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <sys/random.h>

struct osaMutexCell {
    std::unique_ptr<osa::MutexInterface> object;
};
struct osaSemaphoreCell {
    std::unique_ptr<osa::SemaphoreInterface> object;
};
struct osaThreadCell {
    std::unique_ptr<osa::ThreadInterface> object;
};

namespace {

using Clock = std::chrono::steady_clock;

// now + timeoutMs, clamped to the clock's range.
Clock::time_point deadlineAfter(uint32_t timeoutMs)
{
    const Clock::time_point now = Clock::now();
    const auto wait = std::chrono::milliseconds(timeoutMs);
    if (Clock::time_point::max() - now < wait)
        return Clock::time_point::max();
    return now + std::chrono::duration_cast<Clock::duration>(wait);
}

uint64_t monotonicNs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

std::once_flag g_seedOnce;
std::mutex g_randomMutex;
uint32_t g_randomState = 1;

} // namespace

// Taken while static objects are initialised, before main; it sits in this unit with
// osa_getTime so that static linking keeps its initialiser.
uint32_t osa_startTime = uint32_t(osa_getClockMs());

namespace osa {

// Lost wake-ups are excluded by the order of the sequentially consistent operations: a waiter
// counts itself in m_waiters before it tests the flag (under m_state), and unlock clears the flag
// before it reads m_waiters; so either the waiter sees the free flag or unlock sees the waiter and
// notifies under m_state, which the waiter holds until it sleeps.
bool Mutex::tryTake()
{
    uint32_t expected = 0;
    return m_locked.compare_exchange_strong(expected, 0xFFFFFFFFu);
}

uint32_t Mutex::lock(uint32_t timeoutMs)
{
    if (tryTake())
        return osaStatusOK;
    if (timeoutMs == 0)
        return osaStatusError;
    const Clock::time_point deadline = deadlineAfter(timeoutMs);
    std::unique_lock<std::mutex> lock(m_state);
    m_waiters.fetch_add(1);
    bool taken = true;
    if (timeoutMs == osaWaitForever)
        m_changed.wait(lock, [this] { return tryTake(); });
    else
        taken = m_changed.wait_until(lock, deadline, [this] { return tryTake(); });
    m_waiters.fetch_sub(1);
    return taken ? osaStatusOK : osaStatusError;
}

uint32_t Mutex::unlock()
{
    m_locked.store(0);
    if (m_waiters.load() != 0) {
        std::lock_guard<std::mutex> lock(m_state);
        m_changed.notify_one();
    }
    return osaStatusOK;
}

bool SemaphoreImpl::tryTake()
{
    uint32_t count = m_count.load();
    while (count > 0) {
        if (m_count.compare_exchange_weak(count, count - 1))
            return true;
    }
    return false;
}

uint32_t SemaphoreImpl::wait(uint32_t timeoutMs)
{
    if (tryTake())
        return osaStatusOK;
    if (timeoutMs == 0)
        return osaStatusTimeout;
    const Clock::time_point deadline = deadlineAfter(timeoutMs);
    std::unique_lock<std::mutex> lock(m_state);
    m_waiters.fetch_add(1);
    bool taken = true;
    if (timeoutMs == osaWaitForever)
        m_changed.wait(lock, [this] { return tryTake(); });
    else
        taken = m_changed.wait_until(lock, deadline, [this] { return tryTake(); });
    m_waiters.fetch_sub(1);
    return taken ? osaStatusOK : osaStatusTimeout;
}

uint32_t SemaphoreImpl::post()
{
    uint32_t count = m_count.load();
    do {
        if (count == 0xFFFFFFFFu)
            return osaStatusOverflow;
    } while (!m_count.compare_exchange_weak(count, count + 1));
    if (m_waiters.load() != 0) {
        std::lock_guard<std::mutex> lock(m_state);
        m_changed.notify_one();
    }
    return osaStatusOK;
}

Thread::Thread(uint32_t, osaThreadEntry entry, void* argument, uint32_t, uint32_t, uint32_t)
    : m_thread([entry, argument] {
          if (entry)
              entry(argument);
      })
{
}

Thread::~Thread()
{
    // Destroying a thread that was not joined is a caller error; waiting is the safe answer.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    else if (m_thread.joinable())
        m_thread.detach();
}

uint32_t Thread::join()
{
    if (!m_thread.joinable() || m_thread.get_id() == std::this_thread::get_id())
        return osaStatusError;
    m_thread.join();
    return osaStatusOK;
}

Factory& Factory::instance()
{
    static Factory* factory = new Factory;
    return *factory;
}

std::unique_ptr<MutexInterface> Factory::createMutex()
{
    return m_mutexCreator ? m_mutexCreator() : std::make_unique<Mutex>();
}

std::unique_ptr<ThreadInterface> Factory::createThread(uint32_t name, osaThreadEntry entry, void* argument,
                                                       uint32_t priority, uint32_t stackSize, uint32_t options)
{
    if (m_threadCreator)
        return m_threadCreator(name, entry, argument, priority, stackSize, options);
    return std::make_unique<Thread>(name, entry, argument, priority, stackSize, options);
}

std::unique_ptr<SemaphoreInterface> Factory::createSemaphore(uint32_t initialCount)
{
    return m_semaphoreCreator ? m_semaphoreCreator(initialCount) : std::make_unique<SemaphoreImpl>(initialCount);
}

} // namespace osa

void* osa_malloc(uint32_t size)
{
    return std::malloc(size);
}

uint32_t osa_free(void* block)
{
    std::free(block);
    return osaStatusOK;
}

osaMutexHandle osa_mutex_create()
{
    return new osaMutexCell{osa::Factory::instance().createMutex()};
}

uint32_t osa_mutex_destroy(osaMutexHandle mutex)
{
    if (!mutex)
        return osaStatusInvalidParameter;
    delete mutex;
    return osaStatusOK;
}

uint32_t osa_mutex_lock(osaMutexHandle mutex, uint32_t timeoutMs)
{
    if (!mutex || !mutex->object)
        return osaStatusInvalidParameter;
    return mutex->object->lock(timeoutMs);
}

uint32_t osa_mutex_unlock(osaMutexHandle mutex)
{
    if (!mutex || !mutex->object)
        return osaStatusInvalidParameter;
    return mutex->object->unlock();
}

uint32_t osa_mutex_enterCritical()
{
    return osaStatusNotImplemented;
}

uint32_t osa_mutex_exitCritical()
{
    return osaStatusNotImplemented;
}

osaSemaphoreHandle osa_semaphore_create(uint32_t initialCount)
{
    return new osaSemaphoreCell{osa::Factory::instance().createSemaphore(initialCount)};
}

uint32_t osa_semaphore_destroy(osaSemaphoreHandle semaphore)
{
    if (!semaphore)
        return osaStatusInvalidParameter;
    delete semaphore;
    return osaStatusOK;
}

uint32_t osa_semaphore_wait(osaSemaphoreHandle semaphore, uint32_t timeoutMs)
{
    if (!semaphore || !semaphore->object)
        return osaStatusInvalidParameter;
    return semaphore->object->wait(timeoutMs);
}

uint32_t osa_semaphore_post(osaSemaphoreHandle semaphore)
{
    if (!semaphore || !semaphore->object)
        return osaStatusInvalidParameter;
    return semaphore->object->post();
}

osaThreadHandle osa_thread_create(uint32_t name, osaThreadEntry entry, void* argument, uint32_t priority,
                                  uint32_t stackSize, uint32_t options)
{
    return new osaThreadCell{
        osa::Factory::instance().createThread(name, entry, argument, priority, stackSize, options)};
}

uint32_t osa_thread_destroy(osaThreadHandle thread)
{
    if (!thread)
        return osaStatusInvalidParameter;
    delete thread;
    return osaStatusOK;
}

#define OSA_THREAD_CALL(thread, call)                                                                                 \
    ((!(thread) || !(thread)->object) ? uint32_t(osaStatusInvalidParameter) : (thread)->object->call)

uint32_t osa_thread_join(osaThreadHandle thread)
{
    return OSA_THREAD_CALL(thread, join());
}
uint32_t osa_thread_terminate(osaThreadHandle thread)
{
    return OSA_THREAD_CALL(thread, terminate());
}
uint32_t osa_thread_setPriority(osaThreadHandle thread, uint32_t priority)
{
    return OSA_THREAD_CALL(thread, setPriority(priority));
}
uint32_t osa_thread_suspend(osaThreadHandle thread)
{
    return OSA_THREAD_CALL(thread, suspend());
}
uint32_t osa_thread_setAffinity(osaThreadHandle thread, uint32_t cpuMask)
{
    return OSA_THREAD_CALL(thread, setAffinity(cpuMask));
}
uint32_t osa_thread_resume(osaThreadHandle thread)
{
    return OSA_THREAD_CALL(thread, resume());
}
uint32_t osa_thread_yield(osaThreadHandle thread)
{
    return OSA_THREAD_CALL(thread, yield());
}

void osa_sleep(uint32_t milliseconds)
{
    const Clock::time_point until = deadlineAfter(milliseconds);
    while (Clock::now() < until)
        std::this_thread::sleep_until(until);
}

uint64_t osa_getClockMs()
{
    return monotonicNs() / 1000000u;
}

uint32_t osa_getTime()
{
    return uint32_t(osa_getClockMs()) - osa_startTime;
}

uint32_t osa_random(uint32_t min, uint32_t max)
{
    std::call_once(g_seedOnce, [] {
        uint32_t entropy = 0;
        if (::getrandom(&entropy, sizeof(entropy), 0) != ssize_t(sizeof(entropy)))
            entropy = 0;
        uint32_t seed = (uint32_t(monotonicNs()) ^ entropy) % 2147483647u;
        std::lock_guard<std::mutex> lock(g_randomMutex);
        g_randomState = seed == 0 ? 1 : seed;
    });
    uint32_t state;
    {
        std::lock_guard<std::mutex> lock(g_randomMutex);
        g_randomState = uint32_t((uint64_t(g_randomState) * 48271u) % 2147483647u);
        state = g_randomState;
    }
    return max > min ? min + (state % (max - min)) : min;
}
