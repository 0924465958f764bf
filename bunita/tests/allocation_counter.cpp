/*
 * Replaces the global allocation operators with versions on malloc and posix_memalign that count
 * calls while the calling thread has counting switched on.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Flag and counter are per thread, so neither needs a lock and other threads do not disturb the
// result.
thread_local bool t_counting = false;
thread_local size_t t_count = 0;

void* allocate(std::size_t size)
{
    if (t_counting)
        ++t_count;
    // malloc(0) may return null, which would look like a failure, so at least one byte is
    // requested.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (t_counting)
        ++t_count;
    const std::size_t a = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    // posix_memalign needs an alignment of at least a pointer's size, so 4 is raised to 8 on a
    // 64-bit system.
    if (posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) == 0)
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
// Memory from both allocation paths may be released with free, so all the delete forms are alike.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bunitatest {

void startCountingAllocations()
{
    // A second start without a stop begins again from zero.
    t_count = 0;
    t_counting = true;
}

size_t stopCountingAllocations()
{
    t_counting = false;
    return t_count;
}

} // namespace bunitatest
