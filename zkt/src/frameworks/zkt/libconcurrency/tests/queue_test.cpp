/*
 * Tests a bounded queue for one producer and one consumer, whose readEvent and writeEvent signals
 * let a side sleep until the other has moved. One group of tests runs on a single thread and
 * checks limits, wrap-around, refusals and the release of elements. The others put the two sides
 * on separate threads, where a side tests full or empty in a loop and waits on the event in
 * between.
 */
#include <testsupport/WaitUntil.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/ringbuffer/queue.h>

#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <thread>

using zkt::frameworks::concurrency::Signal;
using zkt::frameworks::concurrency::ringbuffer::Queue;

namespace {

const std::string c_queueImpl = "zkt/src/frameworks/zkt/libconcurrency/ringbuffer/queue_impl.h";
// The queue as the compiler names it: GCC spells out the defaulted allocator, clang leaves it out.
#ifdef __clang__
const std::string c_queue = "zkt::frameworks::concurrency::ringbuffer::Queue<int>";
#else
const std::string c_queue = "zkt::frameworks::concurrency::ringbuffer::Queue<int, std::allocator<int>>";
#endif
const std::string c_pushBack = c_queue + "::push_back";

// The marker text stands for an action that did not assert, so a later search or match against it
// fails.
std::string assertMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zkt::frameworks::base::Assert& e) {
        return e.what();
    }
    return "(no Assert)";
}

// Puts a backslash before characters that are special in a regular expression, so "full()" becomes
// "full\(\)" and matches literally.
std::string escaped(const std::string& text) { return std::regex_replace(text, std::regex(R"([.()<>+*\[\]{}|?^$])"), R"(\$&)"); }

// Reads through at() without popping, so the queue stays as it was.
std::vector<int> contents(Queue<int>& queue)
{
    std::vector<int> values;
    for (uint32_t i = 0; i < queue.size(); ++i)
        values.push_back(queue.at(i));
    return values;
}

TEST(Queue, FullQueueRefusesAndStaysUnchanged)
{
    Queue<int> queue(20);
    EXPECT_EQ(20u, queue.capacity());
    for (int i = 0; i < 20; ++i)
        queue.push_back(i);
    EXPECT_TRUE(queue.full());
    const std::string message = assertMessage([&] { queue.push_back(20); });
    // The message is matched as a whole; just the line number at its end is left open.
    EXPECT_TRUE(std::regex_match(message, std::regex(escaped("Condition(!full()) is not true. Occurred in " + c_pushBack +
                                                             "(), " + c_queueImpl + " at line ") + "[0-9]+")))
        << message;
    EXPECT_EQ(20u, queue.size());
    EXPECT_EQ(19, queue.at(19));

    // With a capacity of 0 the queue is empty and full at the same time, so a producer that waits
    // for room would wait forever.
    Queue<int> none(0);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.full()) << "one slot, always empty";
    EXPECT_THROW(none.push_back(1), zkt::frameworks::base::Assert);
}

TEST(Queue, WrapsAroundItsSlots)
{
    Queue<int> queue(3); // 4 slots
    queue.push_back(1);
    queue.push_back(2);
    queue.push_back(3);
    EXPECT_EQ(1, queue.at(0));
    queue.pop_front();
    queue.push_back(4); // the write index wraps to slot 0
    EXPECT_EQ(3u, queue.size());
    EXPECT_EQ((std::vector<int>{2, 3, 4}), contents(queue));
    // Drops 2 and 3. The value 4 sits in slot 3, then 5 and 6 go to slots 0 and 1, so at() has to
    // wrap while reading the three.
    queue.skip(2);
    queue.push_back(5);
    queue.push_back(6);
    EXPECT_EQ((std::vector<int>{4, 5, 6}), contents(queue));
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

TEST(Queue, PopAndSkipCheckTheirCounts)
{
    Queue<int> queue(5);
    EXPECT_NE(std::string::npos, assertMessage([&] { queue.pop_front(); }).find("Condition(!empty()) is not true."));
    queue.push_back(1);
    queue.push_back(2);
    queue.push_back(3);
    // A count above the size is refused as a whole, not cut down to it: the three elements stay.
    const std::string message = assertMessage([&] { queue.skip(4); });
    EXPECT_EQ(0u, message.find("ZKT_CHECK failed: numElements{4} <=  size(){3}. Occurred in " + c_queue + "::skip(), " +
                               c_queueImpl + " at line "))
        << message;
    EXPECT_EQ(3u, queue.size());

    queue.readEvent().waitFor(0); // drop what the pushes left
    queue.skip(0);
    EXPECT_EQ(Signal::SIGNALLED, queue.readEvent().waitFor(0)) << "skip(0) still announces a read";
    EXPECT_EQ(3u, queue.size());
}

TEST(Queue, DestructionDropsOneReferencePerStoredElement)
{
    const auto element = std::make_shared<int>(7);
    {
        Queue<std::shared_ptr<int>> queue(4);
        queue.push_back(element);
        queue.push_back(element);
        queue.push_back(element);
        queue.pop_front();
        // One reference is the test's own and two belong to stored elements. A popped slot that
        // kept its copy would make it 4.
        EXPECT_EQ(3, element.use_count());
    }
    EXPECT_EQ(1, element.use_count());
}

TEST(Queue, EventsWakeTheOtherSide)
{
    Queue<int> queue(1);
    auto consumer = std::async(std::launch::async, [&] {
        // A push between the check and the wait is not lost, because the signal keeps the
        // notification until a wait takes it. The loop checks again since a wake-up may stem from
        // an earlier push.
        while (queue.empty())
            queue.writeEvent().wait();
        const int value = queue.at(0);
        queue.pop_front();
        return value;
    });
    queue.push_back(42);
    EXPECT_EQ(42, consumer.get());

    queue.push_back(1); // full now
    auto producer = std::async(std::launch::async, [&] {
        // The consumer's pop above already left a notification in readEvent. The first wait may
        // end on it while the queue is still full, and the loop then waits again.
        while (queue.full())
            queue.readEvent().wait();
        queue.push_back(2);
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.readEvent().isWaiting() || !queue.full(); }));
    queue.pop_front();
    producer.get();
    EXPECT_EQ((std::vector<int>{2}), contents(queue));
    queue.releaseEvents();
    // The pushes also left a notification in writeEvent, but a release takes precedence over it.
    EXPECT_EQ(Signal::RELEASED, queue.writeEvent().wait());
}

TEST(Queue, StreamsBetweenOneProducerAndOneConsumer)
{
    constexpr int c_count = 200000;
    Queue<int> queue(16);
    std::thread producer([&] {
        for (int i = 0; i < c_count; ++i) {
            while (queue.full())
                queue.readEvent().waitFor(100);
            queue.push_back(i);
        }
    });
    int expected = 0;
    int misplaced = 0;
    while (expected < c_count) {
        while (queue.empty())
            queue.writeEvent().waitFor(100);
        // The producer can only add elements meanwhile, so the counted ones stay readable until
        // the skip.
        const uint32_t available = queue.size();
        for (uint32_t i = 0; i < available; ++i)
            misplaced += queue.at(i) != expected++;
        // The skip comes after the reads, because it hands the slots back to the producer, which
        // may overwrite them at once.
        queue.skip(available);
    }
    producer.join();
    EXPECT_EQ(0, misplaced) << "every element once, in order";
    EXPECT_TRUE(queue.empty());
}

} // namespace
