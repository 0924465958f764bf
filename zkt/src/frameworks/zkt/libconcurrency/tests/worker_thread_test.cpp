/*
 * Checks with real threads how WorkerThread wakes, orders its tasks and fails, and how BasicThread
 * starts, stops and reports errors. Where something must happen, the tests wait on a signal or
 * poll with a long limit, so a slow machine delays them rather than failing them. Counters and
 * logs are declared before the worker that uses them: its destructor joins first, so callbacks
 * that run during the join still find them alive.
 */
#include <testsupport/WaitUntil.h>

#include <zkt/libconcurrency/basic_thread.h>
#include <zkt/libconcurrency/eventsystem/event_base.h>
#include <zkt/libconcurrency/signal.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/worker_thread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace zc = zkt::frameworks::concurrency;
using namespace std::chrono_literals;

namespace {

TEST(WorkerThread, PeriodZeroRunsOnlyWhenWokenOrRestarted)
{
    std::atomic<int> cycles{0};
    std::atomic<int> stops{0};
    zc::WorkerThread worker("Writer", 0, {}, [&] { ++stops; });
    worker.addTask([&] { ++cycles; });
    // No cycle may start by itself: waking is the only way, and each wake is one cycle.
    EXPECT_EQ(zc::Signal::TIMEOUT, worker.cycleSignal().waitFor(30));
    EXPECT_EQ(0, cycles.load());
    worker.wake();
    ASSERT_EQ(zc::Signal::SIGNALLED, worker.cycleSignal().waitFor(20000));
    // The cycle signal comes after the tasks have run, so the count is already final and needs no
    // polling.
    EXPECT_EQ(1, cycles.load());

    worker.start(5); // the old thread ends, the new one cycles with the same task
    // start joins the old thread, whose last act is the stop callback. A stop request skips the
    // tasks, so cycles is still 1 from the wake and reaching 4 takes three periodic cycles.
    EXPECT_EQ(1, stops.load());
    ASSERT_TRUE(testsupport::waitUntil([&] { return cycles.load() >= 4; }));
}

TEST(WorkerThread, EventsOfEveryTaskComeBeforeAnyWork)
{
    struct Ping : zkt::frameworks::eventsystem::EventBase {};
    struct Listener : zc::TaskBase {
        Listener(std::vector<std::string>& log, const std::string& name) : zc::TaskBase(name), log(log) {}
        void execute() override { log.push_back("execute " + name()); }
        bool handleEvent(zkt::frameworks::eventsystem::EventBase&) override
        {
            log.push_back("event " + name());
            return true;
        }
        std::vector<std::string>& log;
    };
    std::vector<std::string> log; // written on the worker's thread only while it cycles
    auto a = std::make_shared<Listener>(log, "a");
    auto b = std::make_shared<Listener>(log, "b");
    a->receiveEvent(std::make_shared<Ping>());
    b->receiveEvent(std::make_shared<Ping>());
    // Period 0 keeps the worker asleep until both tasks are added, so one cycle serves both; a
    // periodic worker could cycle between the two addTask calls.
    zc::WorkerThread worker("Order", 0);
    worker.addTask(a);
    worker.addTask(b);
    worker.wake();
    ASSERT_EQ(zc::Signal::SIGNALLED, worker.cycleSignal().waitFor(20000));
    worker.start(0); // joins: the log is complete and ours to read
    EXPECT_EQ((std::vector<std::string>{"event a", "event b", "execute a", "execute b"}), log);
}

TEST(WorkerThread, ThrowingTaskEndsTheThreadAfterTellingEveryone)
{
    std::atomic<int> stops{0};
    std::atomic<int> later{0};
    zc::WorkerThread worker("Failing", 5, {}, [&] { ++stops; });
    worker.addTask([] { throw std::runtime_error("write failed"); });
    worker.addTask([&] { ++later; });
    ASSERT_EQ(zc::Signal::SIGNALLED, worker.cycleSignal().waitFor(20000));
    // The cycle signal is sent before the stop callback runs, so stops may still be 0 here and has
    // to be polled.
    ASSERT_TRUE(testsupport::waitUntil([&] { return stops.load() == 1; }));
    EXPECT_TRUE(worker.hasError());
    EXPECT_EQ("write failed", worker.errorMessage());
    // The exception leaves the loop at the first task, so the second is never reached.
    EXPECT_EQ(0, later.load());
}

class CountingThread : public zc::BasicThread {
public:
    CountingThread() : zc::BasicThread(zc::ThreadPriority::NON_RT, {}, "Counting") {}
    // Stops here, while the counters and the overrides of run and onStop still exist; in the base
    // destructor they would be gone.
    ~CountingThread() override { stop(); }

    std::atomic<int> passes{0};
    std::atomic<bool> inPass{false};
    std::atomic<bool> stopped{false};
    std::atomic<bool> started{false};
    std::atomic<bool> throwNow{false};
    std::atomic<bool> passEndedBeforeStop{false};

protected:
    void onStart() override { started = true; }
    void run() override
    {
        inPass = true;
        if (throwNow)
            throw std::runtime_error("pass failed");
        std::this_thread::yield();
        ++passes;
        inPass = false;
    }
    void onStop() override
    {
        // inPass would still be set if onStop ran in the middle of a pass.
        passEndedBeforeStop = !inPass.load();
        stopped = true;
    }
};

TEST(BasicThread, StopWaitsForThePassAndRunsOnStop)
{
    CountingThread thread;
    EXPECT_FALSE(thread.isRunning());
    thread.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return thread.passes.load() >= 3; }));
    EXPECT_TRUE(thread.started.load());
    thread.stop();
    EXPECT_TRUE(thread.stopped.load()) << "stop returns after onStop ran";
    EXPECT_TRUE(thread.passEndedBeforeStop.load());
    EXPECT_FALSE(thread.isRunning());

    thread.stopped = false;
    thread.start(); // may start again
    ASSERT_TRUE(testsupport::waitUntil([&] { return thread.passes.load() >= 6; }));
    thread.throwNow = true;
    ASSERT_TRUE(testsupport::waitUntil([&] { return thread.hasError(); }));
    EXPECT_EQ("pass failed", thread.errorMessage());
    EXPECT_TRUE(thread.isRunning()) << "an exception leaves running set";
    thread.stop();
    EXPECT_FALSE(thread.stopped.load()) << "onStop is not called after an exception";
}

} // namespace
