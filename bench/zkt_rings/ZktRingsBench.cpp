// What the audio path pays for the toolbox's hand-over of periods of 2 x 480 floats:
//  1. setDataRaw + getData on one thread against two memcpy of the same bytes (target <= 1.5x);
//  2. two threads handing periods over through the multi-channel ring against a std::mutex
//     guarded std::deque of periods: periods per second (target >= 2x) and p99 latency;
//  3. allocations per period through the ring (counting operator new; expected 0);
//  4. a TaskLoop at a fixed rate of 10 ms: lateness p50/p99/max beside a clock_nanosleep loop.
#include "benchsupport/CountingAllocator.h"
#include <zkt/libconcurrency/ringbuffer/lock_free_multichannel_ring_buffer.h>
#include <zkt/libconcurrency/task_loop.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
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
using Matrix = zkt::frameworks::math::Matrix2d<float>;
using Ring = zkt::frameworks::concurrency::ringbuffer::LockFreeMultiChannelRingBuffer<float>;

constexpr uint32_t c_channels = 2;
constexpr uint32_t c_frames = 480;
constexpr uint32_t c_capacity = 4800; // ten periods
// 960 floats, or 3840 bytes, in a period.
constexpr size_t c_periodFloats = size_t(c_channels) * c_frames;

// An empty asm statement that takes the pointer and clobbers memory. The compiler must assume the
// data is read there, so it cannot drop the copies being timed.
inline void keep(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes the values by copy because it sorts them, leaving the caller's order intact. The rank is
// rounded to the nearest element, without interpolation: for 7 values and p = 0.5, 0.5 * 6 + 0.5 =
// 3.5 truncates to index 3, the middle one. No values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[index];
}

// Each sample gets its own value: channel 0 runs from base to base + 479, channel 1 from base +
// 480 to base + 959.
Matrix period(float base)
{
    Matrix m(c_channels, c_frames);
    for (uint32_t c = 0; c < c_channels; ++c)
        for (uint32_t i = 0; i < c_frames; ++i)
            m.at(c, i) = base + float(c * c_frames + i);
    return m;
}

// --- 1: one thread -------------------------------------------------------------------------

double ringRoundTripNs(uint32_t rounds)
{
    // Ring and matrices are made before the clock starts. Each round takes out what it put in, so
    // the ring holds at most one period.
    Ring ring(c_capacity, c_channels);
    const Matrix in = period(1.0f);
    Matrix out(c_channels, c_frames);
    const auto start = Clock::now();
    for (uint32_t r = 0; r < rounds; ++r) {
        ring.setDataFromMatrix(in);
        ring.getData(out, c_frames, 0);
        keep(out.row(0));
    }
    return seconds(Clock::now() - start) * 1e9 / rounds;
}

double memcpyRoundTripNs(uint32_t rounds)
{
    std::vector<float> in(c_periodFloats, 1.0f), staging(c_periodFloats), out(c_periodFloats);
    const auto start = Clock::now();
    for (uint32_t r = 0; r < rounds; ++r) {
        std::memcpy(staging.data(), in.data(), c_periodFloats * sizeof(float));
        // A barrier after each copy keeps the compiler from merging the two into one direct copy
        // from in to out.
        keep(staging.data());
        std::memcpy(out.data(), staging.data(), c_periodFloats * sizeof(float));
        keep(out.data());
    }
    return seconds(Clock::now() - start) * 1e9 / rounds;
}

// --- 2 and 3: two threads ------------------------------------------------------------------

struct HandOver {
    double periodsPerSecond = 0;
    double p50Us = 0;
    // Latency runs from the stamp taken just before a period is handed in to the one taken after
    // it was copied out.
    double p99Us = 0;
    uint64_t allocations = 0;
    // Periods whose first float was not their own index.
    uint64_t wrong = 0;
};

// paceNs 0: as fast as possible (throughput); else one period every paceNs (latency).
HandOver ringHandOver(uint32_t periods, int64_t paceNs)
{
    Ring ring(c_capacity, c_channels);
    // Sized up front so that stamping allocates nothing during the run. Producer and consumer each
    // write their own vector, and both are evaluated only after the join.
    std::vector<Clock::time_point> pushed(periods), taken(periods);
    HandOver result;
    std::atomic<bool> ready{false}, go{false};
    std::thread producer([&] {
        Matrix in = period(0.0f);
        // These pointers stay fixed while the first sample is rewritten for each period, so the
        // index travels without a new matrix.
        const float* rows[c_channels] = {in.row(0), in.row(1)};
        // Announced only once the producer's own set-up is over, so its allocations fall before
        // the first reading of the counter. Then go releases the producer.
        ready = true;
        while (!go.load())
            std::this_thread::yield();
        auto next = Clock::now();
        for (uint32_t p = 0; p < periods; ++p) {
            // The index serves as the tag the consumer checks. A float holds whole numbers exactly
            // up to 16777216, far above the 400000 periods used.
            in.at(0, 0) = float(p);
            if (paceNs > 0) {
                // Advances from the planned time, not from now, so one late period does not shift
                // the schedule of the rest. Spinning avoids the wake-up delay of a sleep.
                next += std::chrono::nanoseconds(paceNs);
                while (Clock::now() < next) {
                }
            }
            // Only this thread adds data, so the room found here cannot shrink before the write.
            // The stamp follows the wait, which keeps time spent on a full ring out of the
            // latency.
            while (ring.dataFree() < c_frames)
                std::this_thread::yield();
            pushed[p] = Clock::now();
            ring.setDataRaw(rows, c_frames);
        }
    });
    Matrix out(c_channels, c_frames);
    while (!ready.load())
        std::this_thread::yield();
    const uint64_t allocationsBefore = benchsupport::allocationCount();
    const auto start = Clock::now();
    go = true;
    for (uint32_t p = 0; p < periods; ++p) {
        // The same reasoning holds on this side: with a single consumer, a period seen as
        // available is still there for getData.
        while (ring.dataAvailable() < c_frames)
            std::this_thread::yield();
        ring.getData(out, c_frames, 0);
        taken[p] = Clock::now();
        // The comparison adds 0 or 1. It looks at the first sample only.
        result.wrong += out.at(0, 0) != float(p);
    }
    const auto end = Clock::now();
    // Read before the join and before the latency vector and the percentile copies, whose
    // allocations would otherwise be counted.
    result.allocations = benchsupport::allocationCount() - allocationsBefore;
    producer.join();
    result.periodsPerSecond = periods / seconds(end - start);
    std::vector<double> latencies(periods);
    for (uint32_t p = 0; p < periods; ++p)
        latencies[p] = std::chrono::duration<double, std::micro>(taken[p] - pushed[p]).count();
    result.p50Us = percentile(latencies, 0.50);
    result.p99Us = percentile(latencies, 0.99);
    return result;
}

// The same protocol of ready, go, pacing, stamps and tag as the ring run, so that the two results
// differ by the hand-over itself.
HandOver mutexHandOver(uint32_t periods, int64_t paceNs)
{
    using Period = std::array<float, c_periodFloats>;
    std::mutex mutex;
    std::deque<Period> queue;
    std::vector<Clock::time_point> pushed(periods), taken(periods);
    HandOver result;
    std::atomic<bool> ready{false}, go{false};
    std::thread producer([&] {
        const Matrix in = period(0.0f);
        Period staged;
        ready = true;
        while (!go.load())
            std::this_thread::yield();
        auto next = Clock::now();
        for (uint32_t p = 0; p < periods; ++p) {
            // The period is assembled outside the lock, which then covers just the check, the
            // stamp and the push.
            for (uint32_t c = 0; c < c_channels; ++c)
                std::memcpy(staged.data() + c * c_frames, in.row(c), c_frames * sizeof(float));
            staged[0] = float(p);
            if (paceNs > 0) {
                next += std::chrono::nanoseconds(paceNs);
                while (Clock::now() < next) {
                }
            }
            for (;;) {
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    // 4800 / 480 = 10 periods, the same bound as the ring, so neither side gains
                    // from a deeper queue.
                    if (queue.size() < c_capacity / c_frames) {
                        pushed[p] = Clock::now();
                        queue.push_back(staged);
                        break;
                    }
                }
                // Reached after the inner scope has released the mutex; yielding while holding it
                // would keep the consumer from making room.
                std::this_thread::yield();
            }
        }
    });
    Matrix out(c_channels, c_frames);
    while (!ready.load())
        std::this_thread::yield();
    const uint64_t allocationsBefore = benchsupport::allocationCount();
    const auto start = Clock::now();
    go = true;
    for (uint32_t p = 0; p < periods; ++p) {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!queue.empty()) {
                    // A reference into the deque, valid only until pop_front, so both rows are
                    // copied out first and under the lock.
                    const Period& front = queue.front();
                    for (uint32_t c = 0; c < c_channels; ++c)
                        std::memcpy(out.row(c), front.data() + c * c_frames, c_frames * sizeof(float));
                    queue.pop_front();
                    break;
                }
            }
            std::this_thread::yield();
        }
        taken[p] = Clock::now();
        result.wrong += out.at(0, 0) != float(p);
    }
    const auto end = Clock::now();
    // Includes whatever the deque allocates while periods pass through it, as its storage is not
    // set up beforehand.
    result.allocations = benchsupport::allocationCount() - allocationsBefore;
    producer.join();
    result.periodsPerSecond = periods / seconds(end - start);
    std::vector<double> latencies(periods);
    for (uint32_t p = 0; p < periods; ++p)
        latencies[p] = std::chrono::duration<double, std::micro>(taken[p] - pushed[p]).count();
    result.p50Us = percentile(latencies, 0.50);
    result.p99Us = percentile(latencies, 0.99);
    return result;
}

// --- 4: task loop lateness -----------------------------------------------------------------

struct Lateness {
    double p50Us = 0, p99Us = 0, maxUs = 0;
    size_t cycles = 0;
};

// Lateness of run k against a schedule of one run per period. The schedule's origin is the
// earliest one the runs allow (the best run is on time), so that the thread's start-up and
// the unknown first deadline do not count.
Lateness latenessOf(const std::vector<Clock::time_point>& runs, std::chrono::milliseconds period)
{
    // With a 10 ms period, runs at 3, 12 and 25 ms minus their due offsets 0, 10 and 20 leave 3, 2
    // and 5. The origin is the smallest, 2, and the lateness 1, 0 and 3 ms. No value is negative.
    // Runs are matched by count, so a skipped one makes all later runs a further period late.
    Lateness l;
    if (runs.empty())
        return l;
    const auto due = [&](size_t k) { return std::chrono::milliseconds(static_cast<int64_t>(k) * period.count()); };
    Clock::time_point origin = runs[0];
    for (size_t k = 0; k < runs.size(); ++k)
        origin = std::min(origin, runs[k] - due(k));
    std::vector<double> late;
    for (size_t k = 0; k < runs.size(); ++k)
        late.push_back(std::chrono::duration<double, std::micro>(runs[k] - (origin + due(k))).count());
    l.p50Us = percentile(late, 0.50);
    l.p99Us = percentile(late, 0.99);
    l.maxUs = *std::max_element(late.begin(), late.end());
    l.cycles = runs.size();
    return l;
}

void taskLoopLateness(int secondsToRun)
{
    const auto period = std::chrono::milliseconds(10);
    // 100 runs per second plus 10 spare, 1010 for 10 s. The reserved space and the size checks
    // before each push keep the vectors from reallocating while the loops are timed.
    const size_t expected = size_t(secondsToRun) * 100 + 10;
    std::vector<Clock::time_point> loopRuns, sleepRuns;
    loopRuns.reserve(expected);
    sleepRuns.reserve(expected);
    std::atomic<bool> done{false};

    // The independent reference: an absolute clock_nanosleep loop on the same clock.
    std::thread reference([&] {
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        while (!done.load()) {
            next.tv_nsec += 10000000;
            // tv_nsec must stay below one second or the call is rejected: 995000000 + 10000000
            // becomes 5000000 with one more second.
            if (next.tv_nsec >= 1000000000) {
                next.tv_nsec -= 1000000000;
                ++next.tv_sec;
            }
            // Sleeping until an absolute time keeps the lateness of one wake-up from adding to the
            // next.
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            if (sleepRuns.size() < expected)
                sleepRuns.push_back(Clock::now());
        }
    });
    {
        // Declared before the loop so that it outlives the task that locks it.
        std::mutex runsMutex;
        zkt::frameworks::concurrency::TaskLoop loop(10, "BenchLoop", true);
        loop.addTask(
            [&] {
                std::lock_guard<std::mutex> lock(runsMutex);
                if (loopRuns.size() < expected)
                    loopRuns.push_back(Clock::now());
            },
            false, "stamp");
        std::this_thread::sleep_for(std::chrono::seconds(secondsToRun));
        // The loop is stopped and destroyed before loopRuns is read below without the lock.
        loop.stop();
    }
    // Set after the loop has gone, so both loops run side by side under the same load. The
    // reference thread notices it after its current sleep, and the join makes sleepRuns ready to
    // read.
    done = true;
    reference.join();
    const Lateness a = latenessOf(loopRuns, period);
    const Lateness b = latenessOf(sleepRuns, period);
    std::printf("4. TaskLoop fixed rate 10 ms over %d s (lateness against one run per 10 ms)\n", secondsToRun);
    std::printf("   TaskLoop         : %5zu cycles  p50 %8.1f us  p99 %8.1f us  max %8.1f us\n", a.cycles, a.p50Us,
                a.p99Us, a.maxUs);
    std::printf("   clock_nanosleep  : %5zu cycles  p50 %8.1f us  p99 %8.1f us  max %8.1f us\n", b.cycles, b.p50Us,
                b.p99Us, b.maxUs);
}

} // namespace

int main(int argc, char** argv)
{
    int loopSeconds = 10;
    // The bound leaves room for a value, so a trailing --seconds is ignored. Text that is not a
    // number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--seconds")
            loopSeconds = std::max(1, std::atoi(argv[i + 1]));
    }

    // 1
    constexpr uint32_t c_rounds = 200000;
    ringRoundTripNs(c_rounds / 10); // warm-up
    memcpyRoundTripNs(c_rounds / 10);
    std::vector<double> ringNs, copyNs;
    // The two measurements alternate so that a change in clock speed or load during the run
    // affects both. The median then discards outliers.
    for (int i = 0; i < 7; ++i) {
        ringNs.push_back(ringRoundTripNs(c_rounds));
        copyNs.push_back(memcpyRoundTripNs(c_rounds));
    }
    const double ring1 = percentile(ringNs, 0.5), copy1 = percentile(copyNs, 0.5);
    std::printf("1. One thread, 2 x 480 floats in and out (median of 7 x %u rounds)\n", c_rounds);
    std::printf("   ring setDataRaw + getData : %8.1f ns per period\n", ring1);
    std::printf("   two memcpy of 3840 bytes  : %8.1f ns per period\n", copy1);
    std::printf("   ratio %.2f (target <= 1.5) %s\n\n", ring1 / copy1, ring1 / copy1 <= 1.5 ? "met" : "MISSED");

    // 2 and 3
    constexpr uint32_t c_periods = 400000;
    const HandOver ringFast = ringHandOver(c_periods, 0);
    const HandOver mutexFast = mutexHandOver(c_periods, 0);
    constexpr uint32_t c_pacedPeriods = 20000;
    // 20000 periods at 50000 ns take about one second. Latency is reported from these paced runs
    // because at full speed it would mostly show how long periods wait in a filled queue.
    const HandOver ringPaced = ringHandOver(c_pacedPeriods, 50000);
    const HandOver mutexPaced = mutexHandOver(c_pacedPeriods, 50000);
    std::printf("2. Two threads handing over %u periods of 2 x 480 floats (ring of 10 periods)\n", c_periods);
    std::printf("   multi-channel ring  : %10.0f periods/s\n", ringFast.periodsPerSecond);
    std::printf("   mutex + deque       : %10.0f periods/s\n", mutexFast.periodsPerSecond);
    const double speed = ringFast.periodsPerSecond / mutexFast.periodsPerSecond;
    std::printf("   ratio %.2f (target >= 2) %s\n", speed, speed >= 2.0 ? "met" : "MISSED");
    std::printf("   hand-over latency, one period every 50 us (%u periods):\n", c_pacedPeriods);
    std::printf("   multi-channel ring  : p50 %7.2f us  p99 %7.2f us\n", ringPaced.p50Us, ringPaced.p99Us);
    std::printf("   mutex + deque       : p50 %7.2f us  p99 %7.2f us\n", mutexPaced.p50Us, mutexPaced.p99Us);
    std::printf("   periods out of order or damaged: ring %llu, mutex %llu\n\n",
                static_cast<unsigned long long>(ringFast.wrong + ringPaced.wrong),
                static_cast<unsigned long long>(mutexFast.wrong + mutexPaced.wrong));

    std::printf("3. Allocations while handing over (both threads, after set-up)\n");
    // Uses the unpaced run alone. The verdict needs exactly zero, since a few allocations over
    // 400000 periods would still print as 0.0000.
    std::printf("   multi-channel ring  : %.4f per period (expected 0) %s\n", double(ringFast.allocations) / c_periods,
                ringFast.allocations == 0 ? "met" : "MISSED");
    std::printf("   mutex + deque       : %.4f per period\n\n", double(mutexFast.allocations) / c_periods);

    // 4
    taskLoopLateness(loopSeconds);
    // The exit status is 0 even when a target is missed; the verdicts appear only in the text.
    return 0;
}
