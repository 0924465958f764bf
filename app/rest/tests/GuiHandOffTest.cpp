// The bounded hand-off to the GUI thread: answers, time-outs with harmless late work, and
// shut-down releasing every waiter.
#include "GuiThread.h"

#include "rest/GuiThreadInvoker.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace client;
using namespace std::chrono_literals;

TEST(GuiThreadInvoker, AnswersFromTheContextThreadOrNothing)
{
    GuiThread gui;
    GuiThreadInvoker invoker([&gui] { return gui.context(); });
    QThread* ranOn = nullptr;
    EXPECT_EQ(invoker.call<int>([&] {
        ranOn = QThread::currentThread();
        return 42;
    }),
              42);
    EXPECT_EQ(ranOn, gui.context()->thread());

    GuiThreadInvoker none([] { return static_cast<QObject*>(nullptr); });
    EXPECT_FALSE(none.call<int>([] { return 1; }));
    EXPECT_FALSE(none.post([] {}));

    // On the context's own thread the work runs at once instead of waiting for itself.
    QObject here;
    GuiThreadInvoker local([&here] { return &here; }, 50ms);
    EXPECT_EQ(local.call<std::string>([] { return std::string("now"); }), std::string("now"));
}

TEST(GuiThreadInvoker, TimeOutLeavesLateWorkHarmless)
{
    GuiThread gui;
    std::atomic<bool> lateWorkRan{false};
    {
        GuiThreadInvoker invoker([&gui] { return gui.context(); }, 100ms);
        gui.block();
        QElapsedTimer clock;
        clock.start();
        const auto answer = invoker.call<std::string>([&lateWorkRan] {
            lateWorkRan = true;
            return std::string(4096, 'x'); // written into shared state long after the waiter left
        });
        EXPECT_FALSE(answer);
        EXPECT_LT(clock.elapsed(), 3000);
        gui.release();
        ASSERT_TRUE(spinUntil([&] { return lateWorkRan.load(); }));
        EXPECT_EQ(invoker.call<int>([] { return 7; }), 7); // the thread answers again
    }
    // Work that reaches the thread after the invoker is gone is skipped.
    std::atomic<bool> skippedRan{false};
    {
        GuiThreadInvoker invoker([&gui] { return gui.context(); }, 50ms);
        GuiThread second;
        GuiThreadInvoker blocked([&second] { return second.context(); }, 50ms);
        second.block();
        EXPECT_TRUE(blocked.post([&skippedRan] { skippedRan = true; }));
        blocked.shutDown();
        second.release();
        EXPECT_FALSE(blocked.post([] {}));
    }
    EXPECT_FALSE(skippedRan.load());
}

TEST(GuiThreadInvoker, ShutDownReleasesEveryWaiter)
{
    GuiThread gui;
    GuiThreadInvoker invoker([&gui] { return gui.context(); }, 30s);
    gui.block();
    std::vector<std::future<bool>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::async(std::launch::async, [&invoker] { return invoker.call<int>([] { return 1; }).has_value(); }));
    std::this_thread::sleep_for(100ms);
    QElapsedTimer clock;
    clock.start();
    invoker.shutDown();
    for (auto& waiter : waiters) {
        ASSERT_EQ(waiter.wait_for(3s), std::future_status::ready);
        EXPECT_FALSE(waiter.get());
    }
    EXPECT_LT(clock.elapsed(), 3000);
}

