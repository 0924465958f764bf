// The shared base of the upper layers over scripted children: start, send, receive, disconnection
// both ways, the worker queue, the logging bridge and the abort rules.
#include "Scripted.h"

#include "buttongen4stack/WorkerThreadQueue.h"

#include "testsupport/WaitUntil.h"

#include <osa/trace.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace stacktest;
using buttongen4stack::connections::ConnectionBase;

namespace {

struct Stack {
    ChildRecord child;
    ListenerRecord top;
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::unique_ptr<PassLayer> lower, upper;
    Stack()
    {
        lower = std::make_unique<PassLayer>(std::make_unique<ScriptedChild>(child), logger);
        lowerRaw = lower.get();
        upper = std::make_unique<PassLayer>(std::move(lower), logger);
    }
    PassLayer* lowerRaw = nullptr;
};

const uint8_t kBytes[3] = {1, 2, 3};

} // namespace

TEST(ConnectionBase, StartWithoutChildFailsAndDropsTheListener)
{
    ListenerRecord record;
    PassLayer layer(nullptr, nullptr);
    EXPECT_FALSE(layer.start(std::make_unique<RecordingListener>(record)));
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_EQ(layer.state(), 0);
}

TEST(ConnectionBase, SendsOnlyWhileStarted)
{
    Stack stack;
    EXPECT_FALSE(stack.upper->sendBuffer(kBytes, 3)) << "before start";
    EXPECT_EQ(stack.child.sends, 0);
    ASSERT_TRUE(stack.upper->start(std::make_unique<RecordingListener>(stack.top)));
    EXPECT_TRUE(stack.upper->isConnected());
    EXPECT_TRUE(stack.upper->sendBuffer(kBytes, 3));
    EXPECT_EQ(stack.child.sends, 1);
    stack.upper->disconnect();
    EXPECT_FALSE(stack.upper->sendBuffer(kBytes, 3)) << "after disconnect";
    EXPECT_EQ(stack.child.sends, 1);
}

TEST(ConnectionBase, DisconnectionsTable)
{
    struct Case {
        const char* name;
        std::function<void(Stack&)> end;
        int childDisconnects;
    };
    const Case cases[] = {
        {"disconnect on the top, twice", [](Stack& s) { s.upper->disconnect(); s.upper->disconnect(); }, 1},
        {"the bottom stops", [](Stack& s) { s.child.listener->receiveStopped(); }, 0},
        {"the bottom stops after a disconnect", [](Stack& s) { s.upper->disconnect(); s.child.listener->receiveStopped(); }, 1},
        {"disconnect in the middle", [](Stack& s) { s.lowerRaw->disconnect(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack;
        ASSERT_TRUE(stack.upper->start(std::make_unique<RecordingListener>(stack.top)));
        c.end(stack);
        EXPECT_EQ(stack.top.stops, 1);
        EXPECT_EQ(stack.upper->state(), ConnectionBase::DISCONNECTED);
        EXPECT_EQ(stack.lowerRaw->state(), ConnectionBase::DISCONNECTED);
        EXPECT_EQ(stack.upper->onDisconnects, 1);
        EXPECT_EQ(stack.lowerRaw->onDisconnects, 1);
        EXPECT_EQ(stack.child.disconnects, c.childDisconnects);
        EXPECT_FALSE(stack.upper->isConnected());
    }
}

TEST(ConnectionBase, NeverStartedLayerDisconnectsAndDestroysNormally)
{
    ChildRecord child;
    {
        PassLayer layer(std::make_unique<ScriptedChild>(child), nullptr);
        layer.disconnect();
        EXPECT_EQ(layer.state(), ConnectionBase::DISCONNECTED);
    }
    EXPECT_EQ(child.disconnects, 1);
    EXPECT_EQ(child.destroyed, 1);
    ChildRecord untouched;
    { PassLayer layer(std::make_unique<ScriptedChild>(untouched), nullptr); }
    EXPECT_EQ(untouched.destroyed, 1);
}

// A block the child delivers while start runs reaches the listener once STARTED is set, and is
// dropped when the start fails; a block before start is dropped.
TEST(ConnectionBase, BlocksDuringStartTable)
{
    for (bool startSucceeds : {true, false}) {
        SCOPED_TRACE(startSucceeds);
        ChildRecord child;
        ListenerRecord top;
        std::thread deliverer;
        std::promise<void> delivering;
        child.onStart = [&](buttongen4stack::ConnectionListener* listener) {
            deliverer = std::thread([listener, &delivering] {
                delivering.set_value();
                listener->bufferReceived(kBytes, 3);
            });
        };
        PassLayer layer(std::make_unique<ScriptedChild>(child), nullptr);
        std::atomic<bool> returned{false};
        top.onBlock = [&](const std::string&) {
            EXPECT_TRUE(layer.state() & ConnectionBase::STARTED);
        };
        std::atomic<bool> reached{false};
        layer.receiveHook = [&](const std::string&) { reached = true; };
        layer.startHook = [&] {
            delivering.get_future().wait();
            testsupport::waitUntil([&] { return reached.load(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the block waits in deliverToParent
            return startSucceeds;
        };
        EXPECT_EQ(layer.start(std::make_unique<RecordingListener>(top)), startSucceeds);
        returned = true;
        deliverer.join();
        std::lock_guard<std::mutex> lock(top.mutex);
        EXPECT_EQ(top.blocks.size(), startSucceeds ? 1u : 0u);
        EXPECT_EQ(top.stops, startSucceeds ? 0 : 1);
    }
    ChildRecord child;
    ListenerRecord top;
    PassLayer layer(std::make_unique<ScriptedChild>(child), nullptr);
    ASSERT_TRUE(layer.start(std::make_unique<RecordingListener>(top)));
    layer.disconnect();
    child.listener->bufferReceived(kBytes, 3);
    EXPECT_TRUE(top.blocks.empty()) << "a block after the disconnection";
}

TEST(ConnectionBase, SecondStartIsRefusedWithoutTouchingTheListener)
{
    Stack stack;
    ListenerRecord second;
    ASSERT_TRUE(stack.upper->start(std::make_unique<RecordingListener>(stack.top)));
    EXPECT_FALSE(stack.upper->start(std::make_unique<RecordingListener>(second)));
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_EQ(stack.top.destroyed, 0);
    EXPECT_EQ(stack.child.starts, 1);
    EXPECT_TRUE(stack.upper->isConnected());
    stack.child.listener->bufferReceived(kBytes, 3);
    EXPECT_EQ(stack.top.blocks.size(), 1u) << "the first listener still receives";
}

TEST(ConnectionBase, ConcurrentSendsAreServedOneAtATime)
{
    Stack stack;
    ASSERT_TRUE(stack.upper->start(std::make_unique<RecordingListener>(stack.top)));
    std::vector<std::thread> senders;
    std::atomic<int> ok{0};
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                ok += stack.upper->sendBuffer(kBytes, 3);
        });
    for (auto& s : senders)
        s.join();
    EXPECT_EQ(ok, 2000);
    EXPECT_EQ(stack.child.sends, 2000);
}

TEST(WorkerThreadQueue, HandlesInOrderAndDropsWhatIsLeftAtStop)
{
    std::vector<int> handled;
    std::promise<void> begun, release;
    std::shared_future<void> released = release.get_future().share();
    {
        buttongen4stack::WorkerThreadQueue<std::unique_ptr<int>> queue([&](std::unique_ptr<int> item) {
            if (*item == 0) {
                begun.set_value();
                released.wait();
            }
            handled.push_back(*item);
        });
        for (int i = 0; i < 3; ++i)
            queue.push(std::make_unique<int>(i));
        begun.get_future().wait(); // the worker holds item 0; 1 and 2 are queued
        // stop marks the queue stopped at once, then waits for item 0; only then is it let go.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release.set_value();
        });
        queue.stop();
        releaser.join();
        queue.push(std::make_unique<int>(9)); // after stop: never handled
    }
    EXPECT_EQ(handled, std::vector<int>{0});
}

TEST(Logging, OsaTraceLinesReachTheStackLoggerByLevel)
{
    auto first = std::make_shared<RecordingLogger>();
    buttongen4stack::setLogger(first);
    const int32_t previous = osa_traceLevel;
    osa_traceLevel = 1;
    for (int level = 1; level <= 4; ++level)
        osa_trace(2, level, "[%-25.25s:%4d] line %d \r\n", "simpleusb_test", 1, level);
    const char* levels[] = {"debug", "info", "warning", "error"};
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        std::lock_guard<std::mutex> lock(first->mutex);
        ASSERT_GE(first->lines.size(), size_t(level));
        EXPECT_EQ(first->lines[level - 1].first, levels[level - 1]);
        EXPECT_EQ(first->lines[level - 1].second.rfind("[bg4stack:osa] ", 0), 0u);
        EXPECT_NE(first->lines[level - 1].second.find("line " + std::to_string(level) + " \r\n"), std::string::npos);
    }
    auto second = std::make_shared<RecordingLogger>();
    buttongen4stack::setLogger(second);
    osa_trace(2, 2, "later\n");
    EXPECT_EQ(first->lines.size(), 4u);
    EXPECT_EQ(second->count("info", "later"), 1);
    buttongen4stack::setLogger(nullptr);
    osa_trace(2, 4, "nowhere\n"); // no logger: nothing, no crash
    osa_traceLevel = previous;

    auto target = std::make_shared<RecordingLogger>();
    buttongen4stack::RawHIDLoggerAdapter adapter("raw-hid", target);
    adapter.error("M");
    adapter.debug("d");
    EXPECT_EQ(target->count("error", "[raw-hid] M"), 1);
    EXPECT_EQ(target->count("debug", "[raw-hid] d"), 1);
    buttongen4stack::NullLogger null;
    null.critical("nothing");
}

using ConnectionBaseDeathTest = ::testing::Test;

TEST_F(ConnectionBaseDeathTest, AbortRules)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto stderrLogger = [] {
        struct L : RecordingLogger {
            void error(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
            void critical(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
        };
        return std::make_shared<L>();
    };
    // A subclass that leaves its destructor before the disconnection is complete.
    EXPECT_DEATH(
        {
            ChildRecord child;
            PassLayer layer(std::make_unique<ScriptedChild>(child), stderrLogger(), false);
        },
        "Subclasses must wait for disconnection to complete before returning from their destructor --> aborting...");
    // A child block still being processed when the layer goes.
    EXPECT_DEATH(
        {
            ChildRecord child;
            ListenerRecord top;
            auto* layer = new PassLayer(std::make_unique<ScriptedChild>(child), stderrLogger(), false);
            layer->disconnectOnly = true;
            std::promise<void> inside;
            layer->receiveHook = [&](const std::string&) {
                inside.set_value();
                std::this_thread::sleep_for(std::chrono::seconds(30));
            };
            layer->start(std::make_unique<RecordingListener>(top));
            std::thread([&] { child.listener->bufferReceived(kBytes, 3); }).detach();
            inside.get_future().wait();
            delete layer;
        },
        "ConnectionBase instance being destroyed while there is still ongoing activity : CHILD_RECEIVING  --> aborting...");
    // A disconnection that never completes.
    EXPECT_DEATH(
        {
            ChildRecord child;
            ListenerRecord top;
            auto* layer = new PassLayer(std::make_unique<ScriptedChild>(child), stderrLogger());
            std::promise<void> inside;
            layer->receiveHook = [&](const std::string&) {
                inside.set_value();
                std::this_thread::sleep_for(std::chrono::seconds(60));
            };
            layer->start(std::make_unique<RecordingListener>(top));
            std::thread([&] { child.listener->bufferReceived(kBytes, 3); }).detach();
            inside.get_future().wait();
            delete layer;
        },
        "timeout expired waiting for other thread to complete disconnection --> aborting...");
}
