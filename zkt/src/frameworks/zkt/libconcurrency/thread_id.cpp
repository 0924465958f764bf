/*
 * The first call on a thread asks the system; later calls return the thread-local copy.
 */
#include <zkt/libconcurrency/thread_id.h>

#include <unistd.h>

namespace zkt::frameworks::concurrency {

uint32_t currentThreadId()
{
    thread_local const uint32_t id = static_cast<uint32_t>(::gettid());
    return id;
}

} // namespace zkt::frameworks::concurrency
