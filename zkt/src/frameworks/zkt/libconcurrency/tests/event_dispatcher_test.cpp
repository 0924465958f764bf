/*
 * Exercises event dispatchers and publishers through a subclass that records the numbers of
 * handled events and takes its answer from a function the test sets. Posts go in through
 * receiveEvent or a publisher, wait in the dispatcher's queue and come out in processEvents, which
 * the test thread calls itself, so it decides when a slot becomes free. Posts from other threads
 * run in std::async, and their futures order them against the checks.
 */
#include "captured_cout.h"
#include <testsupport/WaitUntil.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/event_dispatcher_base.h>
#include <zkt/libconcurrency/eventsystem/event_base.h>
#include <zkt/libconcurrency/eventsystem/publisher_base.h>
#include <zkt/libconcurrency/thread_id.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sstream>
#include <stdexcept>

namespace zc = zkt::frameworks::concurrency;
namespace ze = zkt::frameworks::eventsystem;

namespace {

// Remembers the thread on which its last reference went.
struct NumberedEvent : ze::EventBase {
    // With a null diedOn the destructor records nothing. A target that is given must outlive the
    // event, because the destructor writes through it.
    explicit NumberedEvent(int n, std::atomic<uint32_t>* diedOn = nullptr) : number(n), diedOn(diedOn) {}
    ~NumberedEvent() override
    {
        if (diedOn)
            diedOn->store(zc::currentThreadId());
    }
    int number;
    std::atomic<uint32_t>* diedOn;
};

// The list and the counter have no lock, so the tests read them on the thread that calls
// processEvents.
class RecordingDispatcher : public zc::EventDispatcherBase {
public:
    using zc::EventDispatcherBase::EventDispatcherBase;

    std::vector<int> handled; // on the processing thread only
    int processedCalls = 0;
    std::function<bool(int)> answer = [](int) { return true; };

protected:
    bool handleEvent(ze::EventBase& event) override
    {
        // The cast is unchecked. It holds because the tests post to these dispatchers only what
        // event() makes, and that is a NumberedEvent.
        const int number = static_cast<NumberedEvent&>(event).number;
        // The number is recorded before the answer is asked for, so an event whose answer throws
        // is listed once per attempt.
        handled.push_back(number);
        return answer(number);
    }
    void onEventsProcessed() override { ++processedCalls; }
};

std::shared_ptr<ze::EventBase> event(int n, std::atomic<uint32_t>* diedOn = nullptr)
{
    return std::make_shared<NumberedEvent>(n, diedOn);
}

TEST(EventDispatcher, FullQueueWarnsOnceAndWaitsForTheProcessingThread)
{
    zkt_test::CapturedCout out;
    RecordingDispatcher mixer("Mixer");
    mixer.answer = [](int) { return false; }; // each processEvents takes exactly one event
    // The default queue takes 20 events without a word; the 21st post is the first to find it
    // full.
    for (int i = 0; i < 20; ++i)
        mixer.receiveEvent(event(i));
    EXPECT_EQ("", out.text());

    std::atomic<bool> twentyFirstReturned{false}, twentySecondReturned{false};
    auto twentyFirst = std::async(std::launch::async, [&] {
        mixer.receiveEvent(event(20));
        twentyFirstReturned = true;
    });
    // The 22nd post starts only after the warning shows that the 21st has met the full queue. The
    // order check further down relies on event 20 being posted before event 21.
    ASSERT_TRUE(testsupport::waitUntil([&] { return out.text() == "WARNING: Mixer event queue is full!\n"; })) << out.text();
    auto twentySecond = std::async(std::launch::async, [&] {
        mixer.receiveEvent(event(21));
        twentySecondReturned = true;
    });
    EXPECT_FALSE(twentyFirstReturned) << "a post into a full queue waits for the processing thread";

    // One event taken: the 21st post gets its slot and the queue is full again. A 22nd post
    // that meets it full is in the same full period and writes no second warning; one that
    // comes later finds room and ends the period with the INFO line.
    mixer.processEvents();
    ASSERT_TRUE(testsupport::waitUntil([&] { return twentyFirstReturned.load(); }));
    // With the answer still false, a call takes at most one event, so the loop frees slots one by
    // one until the 22nd post has found its place.
    while (!twentySecondReturned.load()) {
        mixer.processEvents();
        std::this_thread::yield();
    }
    twentyFirst.get();
    twentySecond.get();

    // A true answer lets one call drain whatever the loop left, which brings the total to 20 + 2 =
    // 22 handled events.
    mixer.answer = [](int) { return true; };
    mixer.processEvents();
    ASSERT_EQ(22u, mixer.handled.size());
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(i, mixer.handled[i]) << "no event is lost, none reordered";

    mixer.receiveEvent(event(22)); // finds room at once: the full period is over (if not yet)
    mixer.receiveEvent(event(23));
    EXPECT_EQ("WARNING: Mixer event queue is full!\nINFO: Mixer received free event!\n", out.text())
        << "one warning and one end for the whole full period";
}

TEST(EventDispatcher, HandledEventsDieOnThePostingThread)
{
    RecordingDispatcher dispatcher("Handler");
    // 0 stands for an event that is still alive; the destructor overwrites it with a thread id.
    std::atomic<uint32_t> diedOn[3] = {{0}, {0}, {0}};
    uint32_t posterId = 0;
    // get() on the temporary future waits for the posts to finish, so posterId can be a plain
    // variable and the queue holds all three events before processing starts.
    std::async(std::launch::async, [&] {
        posterId = zc::currentThreadId();
        for (int i = 0; i < 3; ++i)
            dispatcher.receiveEvent(event(i, &diedOn[i]));
    }).get();
    dispatcher.processEvents();
    EXPECT_EQ((std::vector<int>{0, 1, 2}), dispatcher.handled);
    for (auto& d : diedOn)
        EXPECT_EQ(0u, d.load()) << "handled events are parked, not released on the processing thread";

    // The parked events go during the next post, on the thread that makes it. This may be a
    // different thread from the first poster, so its id is taken anew before posting.
    std::async(std::launch::async, [&] {
        posterId = zc::currentThreadId();
        dispatcher.receiveEvent(event(3));
    }).get();
    for (auto& d : diedOn)
        EXPECT_EQ(posterId, d.load());
    // Just the fourth event is left: its post released the three parked ones but was not itself
    // handled.
    EXPECT_EQ(1u, dispatcher.queuedEvents());
}

TEST(EventDispatcher, SynchronousDispatcherHandlesItsOwnersPostsAtOnce)
{
    // The test thread constructs the dispatcher and is therefore its owner; its post is handled
    // inside receiveEvent, with no processEvents call.
    RecordingDispatcher dispatcher("Sync", true, 4);
    dispatcher.receiveEvent(event(1));
    EXPECT_EQ((std::vector<int>{1}), dispatcher.handled);
    EXPECT_EQ(0u, dispatcher.queuedEvents());
    std::async(std::launch::async, [&] { dispatcher.receiveEvent(event(2)); }).get();
    EXPECT_EQ((std::vector<int>{1}), dispatcher.handled);
    EXPECT_EQ(1u, dispatcher.queuedEvents()) << "another thread's post is queued";
    dispatcher.processEvents();
    EXPECT_EQ((std::vector<int>{1, 2}), dispatcher.handled);
}

TEST(EventDispatcher, ProcessingStopsAtAFalseAnswerAndKeepsAThrowingEvent)
{
    RecordingDispatcher dispatcher("Stop");
    // Event 1 gets the answer false. It still counts as handled and leaves the queue, so 3 - 1 = 2
    // events remain, and onEventsProcessed runs although the run stopped early.
    dispatcher.answer = [](int n) { return n != 1; };
    for (int i = 1; i <= 3; ++i)
        dispatcher.receiveEvent(event(i));
    EXPECT_FALSE(dispatcher.processEvents());
    EXPECT_EQ((std::vector<int>{1}), dispatcher.handled);
    EXPECT_EQ(2u, dispatcher.queuedEvents());
    EXPECT_EQ(1, dispatcher.processedCalls);

    // Event 2 throws on the first attempt and stays queued with event 3. The next run starts with
    // it again, which is why the final list reads 1, 2, 2, 3.
    dispatcher.answer = [](int n) -> bool {
        if (n == 2)
            throw std::runtime_error("handler failed");
        return true;
    };
    EXPECT_THROW(dispatcher.processEvents(), std::runtime_error);
    EXPECT_EQ(2u, dispatcher.queuedEvents()) << "the throwing event stays at the front";
    dispatcher.answer = [](int) { return true; };
    EXPECT_TRUE(dispatcher.processEvents());
    EXPECT_EQ((std::vector<int>{1, 2, 2, 3}), dispatcher.handled);
}

TEST(EventDispatcher, ChildrenAreProcessedAfterTheOwnEvents)
{
    RecordingDispatcher parent("Parent");
    RecordingDispatcher child("Child");
    // An empty run answers true, the same as a run that drained its queue; the counter of
    // onEventsProcessed tells the two apart.
    EXPECT_TRUE(parent.processEvents());
    EXPECT_EQ(0, parent.processedCalls) << "nothing found: no onEventsProcessed";

    parent.addChildDispatcher(&child);
    child.answer = [](int) { return false; };
    child.receiveEvent(event(7));
    EXPECT_FALSE(parent.processEvents()) << "the last child's answer";
    EXPECT_EQ((std::vector<int>{7}), child.handled);

    child.receiveEvent(event(8));
    parent.receiveEvent(event(9));
    // Event 8 waits in the child and event 9 in the parent. Discarding at the parent empties both
    // queues, so the child's list stays at 7.
    parent.discardEvents();
    EXPECT_EQ(0u, parent.queuedEvents());
    EXPECT_EQ(0u, child.queuedEvents());
    EXPECT_TRUE(parent.processEvents());
    EXPECT_EQ((std::vector<int>{7}), child.handled) << "discarded events are never handled";
}

// Counts deliveries and lets the test switch blocking on and off. Its members are plain, so
// publishing and checking happen on one thread.
class BlockingObserver : public ze::ObserverBase {
public:
    void receiveEvent(const std::shared_ptr<ze::EventBase>&) override { ++received; }
    bool isBlocking() const override { return blocking; }
    bool blocking = false;
    int received = 0;
};

TEST(Publisher, DeliversUnlessHeldOrBlocked)
{
    ze::PublisherBase publisher;
    RecordingDispatcher first("First");
    RecordingDispatcher second("Second");
    first.registerAtPublisher(&publisher);
    second.registerAtPublisher(&publisher);
    publisher.publish(event(1));
    EXPECT_EQ(1u, first.queuedEvents());
    EXPECT_EQ(1u, second.queuedEvents());

    publisher.holdEvents(event(2));
    publisher.holdEvents(event(3)); // replaces the held one
    publisher.publish(event(4));    // dropped while held
    EXPECT_TRUE(publisher.isBlocked());
    // Event 3 took the place of 2 in the hold and 4 was dropped, so the release delivers 3 alone.
    // Event 1 was still queued from before, which gives 1, 3.
    publisher.releaseHeldEvent();
    first.processEvents();
    EXPECT_EQ((std::vector<int>{1, 3}), first.handled);

    BlockingObserver blocker;
    publisher.registerObserver(&blocker);
    blocker.blocking = true;
    publisher.publish(event(5));
    EXPECT_EQ(0, blocker.received);
    // The first dispatcher registered before the blocker and still gets nothing, so registration
    // order does not let an observer slip past a block.
    EXPECT_EQ(0u, first.queuedEvents()) << "a blocking observer stops every delivery";
    blocker.blocking = false;
    publisher.publish(event(6));
    EXPECT_EQ(1, blocker.received);
    // The blocker is destroyed before the publisher, being declared later, and has no code of its
    // own to leave it; it must be unregistered here.
    publisher.unregisterObserver(&blocker);

    EXPECT_THROW(first.registerAtPublisher(nullptr), zkt::frameworks::base::InvalidArgument);
    try {
        first.registerAtPublisher(nullptr);
    } catch (const zkt::frameworks::base::InvalidArgument& e) {
        EXPECT_STREQ("Invalid publisher!", e.what());
        EXPECT_EQ("base::InvalidArgument", e.getTypeText());
    }
}

TEST(Publisher, DispatcherLeavesEveryPublisherWhenDestroyed)
{
    ze::PublisherBase a;
    ze::PublisherBase b;
    // Serves as a key for isObserver after the dispatcher is gone, so it must not be dereferenced
    // past the inner scope.
    const RecordingDispatcher* address = nullptr;
    {
        RecordingDispatcher dispatcher("Leaving");
        address = &dispatcher;
        dispatcher.registerAtPublisher(&a);
        dispatcher.registerAtPublisher(&b);
        EXPECT_TRUE(a.isObserver(address));
        // Leaving and joining again checks that a second registration at the same publisher is
        // also undone by the destructor, along with the one at b.
        dispatcher.unregisterFromPublisher(&a);
        EXPECT_FALSE(a.isObserver(address));
        dispatcher.registerAtPublisher(&a);
    }
    EXPECT_FALSE(a.isObserver(address));
    EXPECT_FALSE(b.isObserver(address));
    a.publish(event(1)); // must not reach the destroyed dispatcher
}

TEST(EventDispatcher, PrintsItsName)
{
    RecordingDispatcher mixer("Mixer");
    std::ostringstream out;
    mixer.print(out);
    // The trailing space after the full stop is part of the expected text.
    EXPECT_EQ("EventDispatcherBase: name=Mixer. ", out.str());
}

} // namespace
