// Applies RT_HI on processor 0 to a thread of its own and prints the result and the thread's
// id, then waits for a line on standard input so that the caller can read the thread's
// scheduling with chrt and taskset before it ends.
#include <zkt/libconcurrency/thread_priority.h>
#include <zkt/libconcurrency/signal.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace zc = zkt::frameworks::concurrency;

int main()
{
    zc::Signal end;
    std::atomic<int> tid{0};
    std::thread thread([&] {
        tid = static_cast<int>(::gettid());
        end.wait();
    });
    while (tid.load() == 0)
        std::this_thread::yield();
    const uint32_t processor = 0;
    const bool applied = zc::ThreadPriority::apply(zc::ThreadPriority::RT_HI, &thread, &processor);
    std::cout << (applied ? "applied " : "refused ") << tid.load() << std::endl;
    std::string line;
    std::getline(std::cin, line);
    end.notify();
    thread.join();
    return 0;
}
