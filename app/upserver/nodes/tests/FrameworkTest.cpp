// The node pipeline's worker and the frame pool.
#include "NodeTestSupport.h"

#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/PipelineData.h"
#include "upserver/nodes/PipelineImp.h"
#include "upserver/nodes/PipelineNode.h"
#include "upserver/nodes/VideoFrame.h"

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>

using namespace upserver;
using testsupport::LogCapture;

namespace {

struct Numbered : PipelineData {
    explicit Numbered(int n) : n(n) {}
    int n;
};

// A node scripted by the test: items to give, readiness to take, and what it took with the pass it
// was taken in (read from `passes`, counted by a ticker node on the first link).
class ScriptedNode : public PipelineNode {
public:
    void setListener(std::weak_ptr<PipelineNodeListener> l) override { listener = l; }
    bool processInput(std::shared_ptr<PipelineData> data) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto item = std::dynamic_pointer_cast<Numbered>(data);
        taken.push_back({item ? item->n : -1, passes ? passes->load() : 0});
        if (forward)
            out.push_back(item ? item->n : -1);
        return true;
    }
    std::shared_ptr<PipelineData> processOutput() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (out.empty())
            return {};
        auto item = std::make_shared<Numbered>(out.front());
        out.pop_front();
        return item;
    }
    bool isReadyForInput() override
    {
        ++readyChecks;
        std::lock_guard<std::mutex> lock(mutex);
        const auto now = std::chrono::steady_clock::now();
        checkTimes.push_back(now);
        return ready;
    }
    bool hasOutput() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return !out.empty();
    }
    std::vector<std::pair<int, int>> takenCopy()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return taken;
    }

    std::mutex mutex;
    std::deque<int> out;
    bool ready = true;
    bool forward = false;
    std::atomic<int>* passes = nullptr;
    std::vector<std::pair<int, int>> taken; // (item, pass)
    std::vector<std::chrono::steady_clock::time_point> checkTimes;
    std::atomic<int> readyChecks{0};
    std::weak_ptr<PipelineNodeListener> listener;
};

// Counts the worker's passes: asked first in every pass, never has output.
class Ticker : public ScriptedNode {
public:
    bool hasOutput() override
    {
        ++count;
        return false;
    }
    std::atomic<int> count{0};
};

} // namespace

// Five items ready at once in the first producer of a chain: each link moves at most one item per
// pass, so the middle node takes them in five passes and hands each on no earlier than it took it;
// every node got the listener.
TEST(NodePipeline, OneItemPerLinkPerPassAlongAChain)
{
    auto ticker = std::make_shared<Ticker>();
    auto sink = std::make_shared<ScriptedNode>();
    auto first = std::make_shared<ScriptedNode>();
    auto middle = std::make_shared<ScriptedNode>();
    auto last = std::make_shared<ScriptedNode>();
    middle->forward = true;
    middle->passes = last->passes = &ticker->count;
    for (int i = 1; i <= 5; ++i)
        first->out.push_back(i);
    PipelineImp pipeline({{ticker, sink}, {first, middle}, {middle, last}});
    for (auto* node : {static_cast<ScriptedNode*>(ticker.get()), sink.get(), first.get(), middle.get(), last.get()})
        EXPECT_FALSE(node->listener.expired());
    ASSERT_TRUE(pipeline.start());
    ASSERT_TRUE(testsupport::spinUntil([&] { return last->takenCopy().size() == 5; }, 10000));
    pipeline.stop();
    const auto inMiddle = middle->takenCopy();
    const auto atEnd = last->takenCopy();
    ASSERT_EQ(inMiddle.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(inMiddle[i].first, int(i) + 1);
        EXPECT_EQ(atEnd[i].first, int(i) + 1);
        if (i > 0) {
            EXPECT_GT(inMiddle[i].second, inMiddle[i - 1].second) << "two items on one link in one pass";
            EXPECT_GT(atEnd[i].second, atEnd[i - 1].second) << "two items on one link in one pass";
        }
        EXPECT_GE(atEnd[i].second, inMiddle[i].second) << "an item went on before it arrived";
    }
    EXPECT_EQ(pipeline.getState(), Pipeline::Stopped);
}

// A producer whose consumer is not ready keeps its item; the idle worker re-checks the link about
// every 100 ms (never in a busy loop) and moves the item once the consumer turns ready, without any
// wake-up call.
TEST(NodePipeline, ANotReadyConsumerIsRecheckedWhileIdle)
{
    auto producer = std::make_shared<ScriptedNode>();
    auto consumer = std::make_shared<ScriptedNode>();
    producer->out.push_back(7);
    consumer->ready = false;
    PipelineImp pipeline({{producer, consumer}});
    ASSERT_TRUE(pipeline.start());
    ASSERT_TRUE(testsupport::spinUntil([&] { return consumer->readyChecks.load() >= 4; }, 10000));
    {
        std::lock_guard<std::mutex> lock(consumer->mutex);
        EXPECT_TRUE(consumer->taken.empty());
        for (size_t i = 1; i < consumer->checkTimes.size(); ++i)
            EXPECT_GE(consumer->checkTimes[i] - consumer->checkTimes[i - 1], std::chrono::milliseconds(90));
        consumer->ready = true;
    }
    ASSERT_TRUE(testsupport::spinUntil([&] { return consumer->takenCopy().size() == 1; }, 10000));
    EXPECT_EQ(consumer->takenCopy()[0].first, 7);
}

TEST(NodePipeline, StartAndStopRules)
{
    LogCapture::instance().clear();
    PipelineImp empty({});
    EXPECT_FALSE(empty.start());
    EXPECT_EQ(LogCapture::instance().count("[PipelineImp::start] Start pipeline failed, pipeline is empty"), 1);
    empty.stop();
    EXPECT_EQ(LogCapture::instance().count("[PipelineImp::stop] Stop the pipeline"), 1);
    EXPECT_EQ(empty.getState(), Pipeline::Stopped);

    auto a = std::make_shared<ScriptedNode>();
    auto b = std::make_shared<ScriptedNode>();
    PipelineImp pipeline({{a, b}});
    EXPECT_TRUE(pipeline.start());
    EXPECT_TRUE(pipeline.start());
    EXPECT_EQ(pipeline.getState(), Pipeline::Running);
    pipeline.stop();
    pipeline.stop();
    EXPECT_EQ(pipeline.getState(), Pipeline::Stopped);
    // Restartable, and a node that outlives the pipeline holds an expired listener.
    EXPECT_TRUE(pipeline.start());
    a->out.push_back(3);
    if (auto l = a->listener.lock())
        l->onHasOutput();
    ASSERT_TRUE(testsupport::spinUntil([&] { return b->takenCopy().size() == 1; }, 10000));
    {
        PipelineImp gone({{a, b}});
    }
    EXPECT_TRUE(a->listener.expired());
}

// A 16-byte pool: a new zeroed chunk, given back when the buffer dies, then reused; a foreign free
// is logged and changes nothing; a buffer may outlive its pool.
TEST(NodePool, ReusesFreedChunksAndRefusesForeignOnes)
{
    LogCapture::instance().clear();
    auto pool = std::make_shared<FixedSizeMemoryPoolImp>(16);
    uint8_t* first = nullptr;
    {
        FixedSizeMemoryPool::Buffer b = pool->allocate();
        ASSERT_TRUE(b);
        first = b.get();
        EXPECT_EQ(std::vector<uint8_t>(b.get(), b.get() + 16), std::vector<uint8_t>(16, 0));
        std::memset(b.get(), 0xAB, 16);
        EXPECT_EQ(pool->getUsedCount(), 1);
        EXPECT_EQ(pool->getFreeCount(), 0);
    }
    EXPECT_EQ(pool->getUsedCount(), 0);
    EXPECT_EQ(pool->getFreeCount(), 1);
    FixedSizeMemoryPool::Buffer again = pool->allocate();
    EXPECT_EQ(again.get(), first);
    FixedSizeMemoryPool::Buffer second = pool->allocate();
    EXPECT_NE(second.get(), first);

    uint8_t foreign[16];
    pool->free(foreign);
    pool->free(nullptr);
    EXPECT_EQ(LogCapture::instance().count("[FixedSizeMemoryPoolImp::free] Free memory failed, in used:2 free:0"), 1);
    EXPECT_EQ(pool->getUsedCount(), 2);
    EXPECT_EQ(pool->getFreeCount(), 0);

    // The pool goes first (a stream replacing it); its buffers still write and return safely.
    pool.reset();
    std::memset(again.get(), 1, 16);
    again.reset();
    second.reset();
}

TEST(NodePool, FramesComeFromChunksThatHoldThem)
{
    LogCapture::instance().clear();
    auto pool = std::make_shared<FixedSizeMemoryPoolImp>(64 * 36 * 4);
    VideoFrame fits(64, 36, 4, pool);
    EXPECT_TRUE(fits.data);
    VideoFrame tooLarge(64, 37, 4, pool);
    EXPECT_FALSE(tooLarge.data);
    EXPECT_EQ(pool->getUsedCount(), 1);
    auto broken = std::make_shared<FixedSizeMemoryPoolImp>(0);
    EXPECT_FALSE(broken->allocate());
    EXPECT_EQ(LogCapture::instance().count("[FixedSizeMemoryPoolImp::allocate] allocate memory failed, in used:0 free:0 size:0"), 1);
}
