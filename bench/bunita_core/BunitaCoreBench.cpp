// What the engine's logging and codec cost on the audio path:
//  1. log pushes per second and p50/p99/p99.9 push latency with 1, 4, 16 and 31 producers and
//     one drainer (31 + the drainer fill the 32 registrations), beside a std::mutex guarded
//     std::deque of the same 128-byte messages bounded at the same 1024; the ratio of rates;
//  2. allocations per push and per encoded RaDAd packet (counting operator new; expected 0).
#include "benchsupport/CountingAllocator.h"
#include <bunita/src/generic/log.h>
#include <bunita/src/processing/radad_codec.h>

#include <zkt/libconcurrency/ringbuffer/wait_free_ring_buffer.h>
#include <zkt/libconcurrency/thread_id.h>
#include <zkt/liblogging/log_message.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>


namespace {

using Clock = std::chrono::steady_clock;
using zkt::frameworks::concurrency::currentThreadId;
using zkt::frameworks::logging::LogMessage;
using WaitFree = zkt::frameworks::concurrency::ringbuffer::WaitFreeRingBuffer<LogMessage>;

// Runs the same producer and drainer load through two bounded queues and prints push rates and
// latency percentiles side by side, then counts heap allocations made by logging and encoding.
// run() only needs push and pop calls that return bool, so the ring and MutexQueue go through
// identical code, with thread registration passed in as a callable. Each thread keeps its own
// samples; they are merged after the joins and reduced by percentile(). For the allocation part,
// main reads the counter just before and just after each loop.
constexpr uint32_t c_capacity = 1024;

// Both calls report failure at once instead of waiting: push returns false at 1024 queued
// messages, pop returns false on an empty queue and leaves m unchanged. One lock covers both the
// test and the change, so the bound holds with many producers.
class MutexQueue {
public:
    bool push(const LogMessage& m)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.size() >= c_capacity)
            return false;
        m_queue.push_back(m);
        return true;
    }
    bool pop(LogMessage& m)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.empty())
            return false;
        // front() refers into the deque, so the copy has to be made before pop_front() destroys
        // the element.
        m = m_queue.front();
        m_queue.pop_front();
        return true;
    }

private:
    std::mutex m_mutex;
    std::deque<LogMessage> m_queue;
};

struct Result {
    double perSecond = 0;
    double p50 = 0, p99 = 0, p999 = 0; // ns
};

// Picks the sample at index p * size, cut to a whole number and held to the last element: 10
// samples at p = 0.99 give 9.9, so index 9, the largest. nth_element reorders v, which does not
// disturb later calls on the same vector.
double percentile(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    const size_t k = std::min(v.size() - 1, size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(k), v.end());
    return v[k];
}

// Producers push `messages` each (retrying when full); the calling thread drains.
template <typename Queue, typename Register>
Result run(Queue& queue, Register registerThread, int producers, int messages)
{
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::atomic<int> done{0};
    // The outer vector gets its full size before the first thread starts and is not resized later,
    // so each thread's reference stays valid and the samples need no lock.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(producers), std::vector<double>());
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            registerThread();
            auto& mine = latencies[size_t(p)];
            mine.reserve(size_t(messages));
            LogMessage m{};
            std::snprintf(m.text, sizeof(m.text), "producer %d says hello", p);
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < messages; ++i) {
                for (;;) {
                    // The clock restarts on each attempt, so the percentiles describe only the
                    // attempt that succeeded. Time lost to a full queue shows up in perSecond
                    // instead.
                    const auto start = Clock::now();
                    const bool ok = queue.push(m);
                    const auto end = Clock::now();
                    if (ok) {
                        mine.push_back(double(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
                        break;
                    }
                    std::this_thread::yield();
                }
            }
            ++done;
        });
    }
    // Registration, reserving and message formatting are finished in every producer before the
    // clock starts.
    while (ready < producers)
        std::this_thread::yield();
    const auto start = Clock::now();
    go = true;
    LogMessage out{};
    uint64_t drained = 0;
    // Producers retry until accepted, so exactly this many messages arrive and the drain loop can
    // end: 31 producers with 20000 each make 620000.
    const uint64_t total = uint64_t(producers) * uint64_t(messages);
    while (drained < total) {
        if (queue.pop(out))
            ++drained;
        else
            std::this_thread::yield();
    }
    // Taken before the joins, so thread shutdown does not lower the rate.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& t : threads)
        t.join();
    std::vector<double> all;
    for (auto& v : latencies)
        all.insert(all.end(), v.begin(), v.end());
    Result r;
    r.perSecond = double(total) / elapsed;
    r.p50 = percentile(all, 0.5);
    r.p99 = percentile(all, 0.99);
    r.p999 = percentile(all, 0.999);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    int messages = 20000;
    // Stops one short of argc so that argv[i + 1] exists; a trailing --messages without a number
    // is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--messages")
            messages = std::atoi(argv[i + 1]);

    std::printf("log pushes: %d messages per producer, one drainer, capacity %u\n", messages, c_capacity);
    std::printf("%9s %16s %9s %9s %9s | %16s %9s %9s %9s | %6s\n", "producers", "wait-free/s", "p50 ns", "p99 ns",
                "p99.9 ns", "mutex+deque/s", "p50 ns", "p99 ns", "p99.9 ns", "ratio");
    for (const int producers : {1, 4, 16, 31}) {
        WaitFree ring(c_capacity);
        const Result a = run(ring, [&] { ring.registerThread(currentThreadId()); }, producers, messages);
        MutexQueue queue;
        const Result b = run(queue, [] {}, producers, messages);
        std::printf("%9d %16.0f %9.0f %9.0f %9.0f | %16.0f %9.0f %9.0f %9.0f | %6.2f\n", producers, a.perSecond, a.p50,
                    a.p99, a.p999, b.perSecond, b.p50, b.p99, b.p999, a.perSecond / b.perSecond);
    }

    // Allocations per push through the engine's log front (after set-up) and per encoded packet.
    bunita::installStandaloneLogger();
    bunita::setLogCallback([](const std::string&) {});
    char text[128];
    std::snprintf(text, sizeof(text), "%s", "a line from the audio thread");
    constexpr int pushes = 1000;
    // One push and one drain go first, so allocations made on first use stay out of the count.
    bunita::logMessage(text);
    bunita::processLogMessages();
    uint64_t before = benchsupport::allocationCount();
    for (int i = 0; i < pushes; ++i)
        bunita::logMessage(text);
    // Read before the drain, so whatever processLogMessages() allocates is not charged to the
    // pushes.
    const uint64_t pushAllocations = benchsupport::allocationCount() - before;
    bunita::processLogMessages();

    bunita::processing::RadadCodec codec(bunita::processing::RadadCodec::VoiceCompressedStereo);
    std::vector<float> left(480), right(480);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = right[i] = float(0.5 * std::sin(double(i) * 0.13));
    const float* channels[2] = {left.data(), right.data()};
    std::vector<uint8_t> packet(codec.getMaxPacketSize());
    uint32_t length = 0;
    // The first packet is encoded outside the count, as with the first log line. The packet buffer
    // is sized once to the codec's maximum and reused.
    codec.encode(channels, 480, 0.0f, packet.data(), length);
    constexpr int packets = 1000;
    before = benchsupport::allocationCount();
    for (int i = 0; i < packets; ++i)
        codec.encode(channels, 480, -6.0f, packet.data(), length);
    const uint64_t packetAllocations = benchsupport::allocationCount() - before;
    bunita::removeStandaloneLogger();
    std::printf("allocations per push: %.3f (expected 0)\n", double(pushAllocations) / pushes);
    std::printf("allocations per encoded packet: %.3f (expected 0)\n", double(packetAllocations) / packets);
    return 0;
}
