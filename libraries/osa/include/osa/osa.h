#pragma once

// The operating-system layer under the Button's control-message core and packet link: memory,
// locks, semaphores, threads, time, sleep and random numbers through flat osa_ functions and
// opaque handles. Every wait takes milliseconds; osaWaitForever has no limit, 0 does not wait.
#include <cstdint>

enum osaStatus : uint32_t {
    osaStatusOK = 0,
    osaStatusNotSupported = 128,
    osaStatusError = 129,
    osaStatusTimeout = 130,
    osaStatusOverflow = 133,
    osaStatusInvalidParameter = 134,
    osaStatusNotImplemented = 135,
};

constexpr uint32_t osaWaitForever = 0xFFFFFFFFu;

struct osaMutexCell;
struct osaSemaphoreCell;
struct osaThreadCell;
typedef osaMutexCell* osaMutexHandle;
typedef osaSemaphoreCell* osaSemaphoreHandle;
typedef osaThreadCell* osaThreadHandle;
typedef void (*osaThreadEntry)(void* argument);

void* osa_malloc(uint32_t size);
uint32_t osa_free(void* block);

osaMutexHandle osa_mutex_create();
uint32_t osa_mutex_destroy(osaMutexHandle mutex);
uint32_t osa_mutex_lock(osaMutexHandle mutex, uint32_t timeoutMs);
uint32_t osa_mutex_unlock(osaMutexHandle mutex);
// Process-wide critical sections: not available on this platform.
uint32_t osa_mutex_enterCritical();
uint32_t osa_mutex_exitCritical();

osaSemaphoreHandle osa_semaphore_create(uint32_t initialCount);
uint32_t osa_semaphore_destroy(osaSemaphoreHandle semaphore);
uint32_t osa_semaphore_wait(osaSemaphoreHandle semaphore, uint32_t timeoutMs);
uint32_t osa_semaphore_post(osaSemaphoreHandle semaphore);

// A running thread that calls entry(argument). The name, priority, stack size and options are
// accepted and ignored.
osaThreadHandle osa_thread_create(uint32_t name, osaThreadEntry entry, void* argument, uint32_t priority,
                                  uint32_t stackSize, uint32_t options);
uint32_t osa_thread_destroy(osaThreadHandle thread);
uint32_t osa_thread_join(osaThreadHandle thread);
uint32_t osa_thread_terminate(osaThreadHandle thread);              // joins
uint32_t osa_thread_setPriority(osaThreadHandle thread, uint32_t priority); // not supported
uint32_t osa_thread_suspend(osaThreadHandle thread);                // no effect
uint32_t osa_thread_setAffinity(osaThreadHandle thread, uint32_t cpuMask);  // not supported
uint32_t osa_thread_resume(osaThreadHandle thread);                 // no effect
uint32_t osa_thread_yield(osaThreadHandle thread);                  // no effect

void osa_sleep(uint32_t milliseconds);
// Milliseconds of the monotonic clock.
uint64_t osa_getClockMs();
// Milliseconds since osa_startTime (the clock at static initialisation), wrapping at 2^32.
uint32_t osa_getTime();
extern uint32_t osa_startTime;
// From min up to, not including, max (max > min).
uint32_t osa_random(uint32_t min, uint32_t max);
