/*
 * Tests a bounded ring first from one thread, then its table of registered threads, then many
 * threads at once. A thread has to be registered before it pushes or pops; the one that creates
 * the ring already is. push() and pop() return false on a full or empty ring instead of waiting,
 * so the threads here yield and try again. The read and write counters count successful operations
 * over the ring's whole life, which lets the last test compare them with the number of messages.
 */
#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/ringbuffer/wait_free_ring_buffer.h>
#include <zkt/libconcurrency/thread_id.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using zkt::frameworks::concurrency::currentThreadId;
using zkt::frameworks::concurrency::ringbuffer::WaitFreeRingBuffer;
namespace zb = zkt::frameworks::base;

namespace {

struct Cell {
    char text[128];
};

Cell cell(const std::string& text)
{
    // The cell starts zeroed and at most 127 characters are copied, so the text always ends in a
    // zero; longer text is cut.
    Cell c{};
    std::strncpy(c.text, text.c_str(), sizeof(c.text) - 1);
    return c;
}

// Turns the outcome into text, with a fixed marker when nothing was thrown. Used inside a thread,
// it also keeps a RuntimeError from leaving the thread function, which would end the program.
std::string runtimeErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zb::RuntimeError& e) {
        return e.what();
    }
    return "(no RuntimeError)";
}

// Threads that stay alive (so their ids stay unique) until released.
class ParkedThreads {
public:
    ~ParkedThreads() { release(); }
    // Returns only when the work has finished, so threads take their places one after another and
    // the caller can read results the work has written.
    void add(std::function<void()> work)
    {
        m_threads.emplace_back([this, work] {
            work();
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_done;
            m_changed.notify_all();
            // Waiting gives up the mutex, so add() can see the new count. One condition variable
            // serves both directions, hence notify_all on each side.
            m_changed.wait(lock, [this] { return m_released; });
        });
        std::unique_lock<std::mutex> lock(m_mutex);
        // Each thread raises m_done once and then stays, so the two numbers agree exactly when the
        // newest thread has done its work.
        m_changed.wait(lock, [this] { return m_done == m_threads.size(); });
    }
    void release()
    {
        {
            // The lock ends before the joins, because each parked thread must take the mutex again
            // to get out of its wait.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        // The joinable check lets release() run twice, once by hand and again from the destructor.
        for (auto& t : m_threads)
            if (t.joinable())
                t.join();
    }

private:
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_done = 0;
    bool m_released = false;
};

} // namespace

TEST(WaitFreeRingBuffer, FillsToCapacityAndFreesOneSlotPerPop)
{
    WaitFreeRingBuffer<Cell> ring(1024);
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(ring.push(cell("m" + std::to_string(i)))) << i;
    EXPECT_FALSE(ring.push(cell("over")));
    EXPECT_EQ(ring.size(), 1024u);
    Cell out{};
    ASSERT_TRUE(ring.pop(out));
    EXPECT_STREQ(out.text, "m0");
    // Exactly one slot is free after the pop of "m0". The new message goes to the end of the
    // order, so it comes out after "m1023".
    EXPECT_TRUE(ring.push(cell("again")));
    for (int i = 1; i < 1024; ++i) {
        ASSERT_TRUE(ring.pop(out));
        ASSERT_EQ(std::string(out.text), "m" + std::to_string(i));
    }
    ASSERT_TRUE(ring.pop(out));
    EXPECT_STREQ(out.text, "again");
    // A pop from an empty ring must leave both counters where they are, or later operations would
    // miss a slot.
    const auto w = ring.writeCounter();
    const auto r = ring.readCounter();
    EXPECT_FALSE(ring.pop(out));
    EXPECT_EQ(ring.writeCounter(), w);
    EXPECT_EQ(ring.readCounter(), r);
    EXPECT_EQ(ring.size(), 0u);
}

// Many laps round a small ring: the slot sequence stays continuous across the counters.
TEST(WaitFreeRingBuffer, KeepsOrderOverManyLaps)
{
    WaitFreeRingBuffer<Cell> ring(7);
    Cell out{};
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(ring.push(cell(std::to_string(i))));
        // Three pushes are followed by three pops, so the ring of seven never holds more than
        // three while 5000 messages take it round about 714 times. The third pop must give the
        // message just pushed, for example "2" at i = 2.
        if (i % 3 == 2) {
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(ring.pop(out));
            ASSERT_EQ(std::string(out.text), std::to_string(i));
        }
    }
}

TEST(WaitFreeRingBuffer, RegistrationTable)
{
    WaitFreeRingBuffer<Cell> ring(4);
    const uint32_t self = currentThreadId();
    EXPECT_TRUE(ring.isThreadRegistered(self));
    ring.registerThread(self); // second registration: still one entry
    ring.unregisterThread(self);
    EXPECT_FALSE(ring.isThreadRegistered(self));
    ring.unregisterThread(123456789u); // never registered: nothing happens

    // Unregistered: push and pop refuse before touching anything.
    EXPECT_NE(runtimeErrorOf([&] { ring.push(cell("x")); }).find("Thread is not registered!"), std::string::npos);
    Cell out{};
    EXPECT_NE(runtimeErrorOf([&] { ring.pop(out); }).find("Thread is not registered!"), std::string::npos);
    // The refused push claimed no slot.
    EXPECT_EQ(ring.writeCounter(), 0u);

    ring.registerThread(self);
    ParkedThreads others;
    // With the test's own thread these 31 make 32 entries, which fills the table, so the next
    // thread is refused. The threads have to stay alive, since the id of an ended thread could be
    // given out again and count as one already registered.
    for (int i = 0; i < 31; ++i)
        others.add([&] { ring.registerThread(currentThreadId()); });
    std::string refused;
    others.add([&] { refused = runtimeErrorOf([&] { ring.registerThread(currentThreadId()); }); });
    EXPECT_NE(refused.find("Could not register thread. Too many threads already registered."), std::string::npos)
        << refused;
    // Double registration kept one entry: after one leaves, a newcomer fits.
    ring.unregisterThread(self);
    std::string second;
    others.add([&] { second = runtimeErrorOf([&] { ring.registerThread(currentThreadId()); }); });
    EXPECT_EQ(second, "(no RuntimeError)");
}

// 16 producers and one consumer: every message arrives exactly once, and each producer's
// messages keep their order.
TEST(WaitFreeRingBuffer, ManyProducersOneConsumerEachMessageOnce)
{
    constexpr int producers = 16;
    constexpr int perProducer = 2000;
    WaitFreeRingBuffer<Cell> ring(1024);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            ring.registerThread(currentThreadId());
            // The index moves on only after a successful push, so a full ring delays a message but
            // never drops it.
            for (int i = 0; i < perProducer;) {
                if (ring.push(cell(std::to_string(p) + ":" + std::to_string(i))))
                    ++i;
                else
                    std::this_thread::yield();
            }
            ring.unregisterThread(currentThreadId());
            ++finished;
        });
    }
    std::set<std::string> seen;
    std::vector<int> last(producers, -1);
    int outOfOrder = 0;
    Cell out{};
    // The order of the two tests matters. Once all producers have finished nothing more is pushed,
    // so a size of zero is final; read the other way round, a last message could arrive between
    // the two reads and be left behind.
    while (finished.load() < producers || ring.size() != 0) {
        if (!ring.pop(out)) {
            std::this_thread::yield();
            continue;
        }
        const std::string text(out.text);
        ASSERT_TRUE(seen.insert(text).second) << "twice: " << text;
        // The text "3:17" splits into producer 3 and message 17.
        const auto colon = text.find(':');
        const int p = std::stoi(text.substr(0, colon));
        const int i = std::stoi(text.substr(colon + 1));
        if (i < last[p])
            ++outOfOrder;
        // Keeps the highest number seen, so each message that comes after a later one of the same
        // producer is counted.
        last[p] = std::max(last[p], i);
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(seen.size(), size_t(producers * perProducer));
    // One consumer takes the slots in counter order, so each producer's messages keep theirs.
    EXPECT_EQ(outOfOrder, 0);
}

// Many producers and two consumers round a ring of three slots: every slot changes hands
// thousands of times while others are still copying in or out. Once the producers are done and
// size() reads zero, every element has been taken exactly once; none is left behind a read
// counter that moved past a slot still being filled, and no two operations shared a slot.
TEST(WaitFreeRingBuffer, TinyRingUnderContentionTakesEveryElementOnce)
{
    constexpr int producers = 6;
    constexpr int perProducer = 1500;
    WaitFreeRingBuffer<uint32_t> ring(3);
    std::atomic<int> finished{0};
    // One count for each possible value, so a lost element shows as 0 and a doubled one as more
    // than 1.
    std::vector<std::atomic<uint8_t>> taken(size_t(producers) * perProducer);
    for (auto& t : taken)
        t.store(0);
    std::atomic<int> twice{0};
    std::atomic<int> outOfRange{0};
    auto consume = [&] {
        ring.registerThread(currentThreadId());
        uint32_t value = 0;
        for (;;) {
            if (ring.pop(value)) {
                // Checked before the value is used as an index, since a torn or stale slot could
                // hold anything.
                if (value >= taken.size())
                    ++outOfRange;
                else if (taken[value].fetch_add(1) != 0)
                    ++twice;
                continue;
            }
            // The producers are checked before the size, so zero means that nothing more will
            // come. A failed pop alone is no reason to stop, as the ring is often empty for a
            // moment.
            if (finished.load() == producers && ring.size() == 0)
                break;
            std::this_thread::yield();
        }
        ring.unregisterThread(currentThreadId());
    };
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            ring.registerThread(currentThreadId());
            for (int i = 0; i < perProducer;) {
                // Each value is unique: producer 2 at i = 10 pushes 3010, and together the
                // producers cover 0 to 8999 without gaps.
                if (ring.push(uint32_t(p * perProducer + i)))
                    ++i;
                else
                    std::this_thread::yield();
            }
            ring.unregisterThread(currentThreadId());
            // Counted only after the last push, which the consumers' end condition relies on.
            ++finished;
        });
    }
    std::thread consumerA(consume);
    std::thread consumerB(consume);
    for (auto& t : threads)
        t.join();
    consumerA.join();
    consumerB.join();
    int missing = 0;
    for (auto& t : taken)
        missing += t.load() == 0 ? 1 : 0;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(twice.load(), 0);
    EXPECT_EQ(outOfRange.load(), 0);
    // Exactly 9000: attempts refused by a full ring must not move the counter.
    EXPECT_EQ(ring.writeCounter(), uint64_t(producers) * perProducer);
    EXPECT_EQ(ring.readCounter(), ring.writeCounter());
}
