// The engine with back ends of the test's own: fan-out, one delivering thread, order, filtering.
#include "discovery/DeviceDiscovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>

using devicediscovery::DeviceDiscovery;

namespace {

using Listener = paapi::IDiscovery::EventListener;
// Upper limit for a wait; waits end as soon as their condition holds, so only a failing test takes
// this long.
constexpr auto kDeadline = std::chrono::seconds(10);

// Type 3 is the default because most tests here start discovery for it; type 0 stands for a record
// without a type.
BaseUnitProperties named(const std::string& name, int32_t type = 3)
{
    BaseUnitProperties d;
    d.name = name;
    d.protocolType = type;
    return d;
}

// What a fake back end saw; shared so that the test still reads it after the engine is gone.
struct BackEndLog {
    // Guards the other members, which the test, the engine's callers and a reporting thread may
    // touch at the same time.
    std::mutex mutex;
    std::vector<std::string> calls;
    // Weak, so that the log does not prolong the life of the listener the engine handed out.
    std::weak_ptr<Listener> listener;
    bool destroyed = false;
    void add(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(call);
    }
    // Empties the log as it reads it, so each check sees only the calls made since the check
    // before.
    std::vector<std::string> takeCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(calls, {});
    }
    // The mutex is held only while the weak pointer is promoted. Callers invoke the listener after
    // it is released, so a callback that leads back into this log cannot deadlock. Null when no
    // listener was set or it has gone.
    std::shared_ptr<Listener> target()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return listener.lock();
    }
};

// Comma-separated without a leading comma: {3, 4} gives "3,4", and an empty list gives "", which
// the log shows as "start[]".
std::string join(const std::vector<int32_t>& types)
{
    std::string text;
    for (const int32_t t : types)
        text += (text.empty() ? "" : ",") + std::to_string(t);
    return text;
}

// Serves the given types; reports when the test tells it to, from the test's thread or a thread of
// its own (which runs while discovery runs).
class FakeBackEnd : public paapi::IDiscovery {
public:
    // `served` decides the answer of a typed start; `found` is what devices() returns, unchanged
    // by clearDevices().
    FakeBackEnd(std::shared_ptr<BackEndLog> log, std::vector<int32_t> served, std::vector<BaseUnitProperties> found = {})
        : _log(std::move(log))
        , _served(std::move(served))
        , _found(std::move(found))
    {
    }
    ~FakeBackEnd() override
    {
        // Ends the reporter thread before the members it uses go away. This must come before the
        // lock below: stopDiscovery() writes to the log under the same non-recursive mutex, and
        // the reporter needs that mutex to finish its round. It also leaves a "stop" in the log.
        stopDiscovery();
        std::lock_guard<std::mutex> lock(_log->mutex);
        _log->destroyed = true;
    }
    void setEventListener(std::weak_ptr<Listener> listener) override
    {
        std::lock_guard<std::mutex> lock(_log->mutex);
        _log->listener = std::move(listener);
    }
    bool startDiscovery() override
    {
        _log->add("start");
        return true;
    }
    void stopDiscovery() override
    {
        // Without a running reporter, or on a second stop, there is nothing to join. The flag goes
        // up before the join, or the loop would never end and the join would block forever.
        if (_reporter.joinable()) {
            _stopReporter = true;
            _reporter.join();
        }
        _log->add("stop");
    }
    bool startDiscovery(const std::vector<int32_t>& types) override
    {
        // The call is logged before the answer is worked out, so a refused start shows in the log
        // too.
        _log->add("start[" + join(types) + "]");
        // True as soon as one requested type is served: a back end for {3, 4} accepts {3}, one for
        // {2} refuses it, and an empty request is refused by both.
        return std::any_of(types.begin(), types.end(),
                           [this](int32_t t) { return std::find(_served.begin(), _served.end(), t) != _served.end(); });
    }
    // Only logged; a reporter thread goes on after a typed stop.
    void stopDiscovery(const std::vector<int32_t>& types) override { _log->add("stop[" + join(types) + "]"); }
    std::vector<BaseUnitProperties> devices() override { return _found; }
    void clearDevices() override { _log->add("clear"); }

    // Reports `device` over and over from a thread of its own until stopped.
    void keepReporting(const BaseUnitProperties& device)
    {
        // Reset before the thread starts, since an earlier stop leaves the flag set and the new
        // loop would end at once.
        _stopReporter = false;
        // `device` is copied into the thread because the caller's object may be a temporary.
        // `this` stays valid because the destructor joins the thread.
        _reporter = std::thread([this, device] {
            while (!_stopReporter) {
                // The listener is looked up afresh in each round and held just for the call, so a
                // replaced or vanished listener is noticed by the next round.
                if (auto target = _log->target())
                    target->onNewDevice(device);
                std::this_thread::yield();
            }
        });
    }

private:
    std::shared_ptr<BackEndLog> _log;
    std::vector<int32_t> _served;
    std::vector<BaseUnitProperties> _found;
    std::thread _reporter;
    // Atomic because the stopping thread writes it while the reporter reads it without a lock.
    std::atomic<bool> _stopReporter{false};
};

// Records what it receives, and on which thread; can hold the callback thread inside a report.
class RecordingListener : public Listener {
public:
    // The event is recorded and announced before the wait, so a test can see that the callback
    // thread is inside this call. Waiting releases the mutex, which lets the test read the events
    // and call hold(false) meanwhile. With `_holding` false the wait returns at once.
    void onNewDevice(const BaseUnitProperties& device) override
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _events.push_back("device:" + device.name);
        _threads.push_back(std::this_thread::get_id());
        _changed.notify_all();
        _changed.wait(lock, [this] { return !_holding; });
    }
    // Errors are not held back by hold(); only device reports block.
    void onErrorOccurred(const std::string& message) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _events.push_back("error:" + message);
        _threads.push_back(std::this_thread::get_id());
        _changed.notify_all();
    }
    // Waits until the last event is `event`.
    bool waitForLast(const std::string& event)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, kDeadline, [&] { return !_events.empty() && _events.back() == event; });
    }
    // Satisfied by `count` events or more, so it also works while reports keep coming.
    bool waitForCount(size_t count)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, kDeadline, [&] { return _events.size() >= count; });
    }
    // Returns a copy, since the callback thread may go on appending after the lock is released.
    std::vector<std::string> events()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _events;
    }
    std::vector<std::thread::id> threads()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _threads;
    }
    void hold(bool holding)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _holding = holding;
        // The test's waits share this condition variable with the held callback thread, so all
        // waiters are woken and each checks its own condition.
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _events;
    std::vector<std::thread::id> _threads;
    bool _holding = false;
};

// Counts the callback threads the engine starts; throws while `fail` is set.
struct CountingThreads {
    // Shared pointers, because starter() hands copies to the engine: the test can still read the
    // count and flip `fail` after the engine has been built.
    std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> fail = std::make_shared<std::atomic<bool>>(false);
    devicediscovery::ThreadStarter starter() const
    {
        return [started = started, fail = fail](std::function<void()> body) {
            // Throws the error std::thread itself gives when the system is out of threads, and
            // does so before counting, so `started` holds only threads that were really asked for.
            if (*fail)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            ++*started;
            return std::thread(std::move(body));
        };
    }
};

using Served = std::vector<std::vector<int32_t>>;

// Bundles an engine with its fake back ends. The engine owns the back ends, so the raw pointers in
// `backEnds` are valid only while `engine` lives; the logs are shared and can be read after it.
struct Engine {
    std::vector<std::shared_ptr<BackEndLog>> logs;
    std::vector<FakeBackEnd*> backEnds;
    CountingThreads threads;
    std::unique_ptr<DeviceDiscovery> engine;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

    // One fake back end per list of served types (and what its `devices` answers).
    explicit Engine(std::vector<std::vector<int32_t>> served, std::vector<std::vector<BaseUnitProperties>> found = {})
    {
        std::vector<std::unique_ptr<paapi::IDiscovery>> list;
        for (size_t i = 0; i < served.size(); ++i) {
            logs.push_back(std::make_shared<BackEndLog>());
            // `found` may be shorter than `served`; back ends beyond its end report no devices.
            auto backEnd = std::make_unique<FakeBackEnd>(logs.back(), served[i], i < found.size() ? found[i] : std::vector<BaseUnitProperties>{});
            // The raw pointer has to be taken before the move hands the back end over.
            backEnds.push_back(backEnd.get());
            list.push_back(std::move(backEnd));
        }
        engine = std::make_unique<DeviceDiscovery>(std::move(list), threads.starter());
    }
    // Reports as back end `i` does: through the listener the engine handed it.
    void report(size_t i, const BaseUnitProperties& device) const
    {
        // Without a live listener the report simply has no effect, as for a back end that was
        // given none. It runs on the calling thread.
        if (auto target = logs[i]->target())
            target->onNewDevice(device);
    }
    void reportError(size_t i, const std::string& message) const
    {
        if (auto target = logs[i]->target())
            target->onErrorOccurred(message);
    }
};

} // namespace

TEST(DeviceDiscovery, FansOutToEveryBackEndAndStartsOneCallbackThread)
{
    // For type 3 the first back end refuses and the other two accept. The one refusal must neither
    // end the round nor turn the engine's answer to false.
    Engine e(Served{{2}, {3, 4}, {3}}, {{named("old", 2)}, {named("m")}, {named("s"), named("m")}});
    e.engine->setEventListener(e.listener);
    // Every back end is asked, in order, also after one said yes.
    EXPECT_TRUE(e.engine->startDiscovery({3}));
    for (const auto& log : e.logs)
        EXPECT_EQ(log->takeCalls(), std::vector<std::string>{"start[3]"});
    EXPECT_EQ(*e.threads.started, 1);
    // Only the second back end serves type 4, yet all three are asked again.
    EXPECT_TRUE(e.engine->startDiscovery({4}));
    EXPECT_EQ(*e.threads.started, 1) << "a start while running starts no second thread";

    std::vector<std::string> names;
    for (const auto& d : e.engine->devices())
        names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"old", "m", "s", "m"})) << "concatenated in back-end order, not merged";

    e.engine->clearDevices();
    e.engine->stopDiscovery({3});
    e.engine->stopDiscovery();
    // The earlier takeCalls() emptied the logs, so the list begins with the second start. It also
    // shows that typed and untyped stops are passed on as they are.
    for (const auto& log : e.logs)
        EXPECT_EQ(log->takeCalls(), (std::vector<std::string>{"start[4]", "clear", "stop[3]", "stop"}));

    // Nothing served: false and no callback thread.
    Engine idle(Served{{2}, {3}});
    // Neither back end serves type 4, and an empty request matches nothing, so no callback thread
    // is needed in either case.
    EXPECT_FALSE(idle.engine->startDiscovery({4}));
    EXPECT_FALSE(idle.engine->startDiscovery(std::vector<int32_t>{}));
    EXPECT_EQ(*idle.threads.started, 0);
}

TEST(DeviceDiscovery, DeliversInReportOrderOnItsOwnThread)
{
    Engine e(Served{{3}, {3}});
    e.engine->setEventListener(e.listener);
    ASSERT_TRUE(e.engine->startDiscovery({3}));
    std::vector<std::string> expected;
    std::thread reporter([&] {
        for (int i = 0; i < 300; ++i) {
            // Even numbers go through back end 0 and odd ones through back end 1, so the order
            // must hold across back ends and not just within one.
            e.report(size_t(i % 2), named("d" + std::to_string(i)));
            // Filled on the reporter thread without a lock; that works because the test reads it
            // only after the join.
            expected.push_back("device:d" + std::to_string(i));
        }
    });
    // Must be read before join(): a joined std::thread no longer has the id of its thread.
    const std::thread::id reporterId = reporter.get_id();
    reporter.join();
    ASSERT_TRUE(e.listener->waitForCount(300));
    EXPECT_EQ(e.listener->events(), expected);
    const auto threads = e.listener->threads();
    // The wait above guarantees at least 300 entries, so front() exists. One id for all of them
    // means that one thread delivered everything.
    EXPECT_TRUE(std::all_of(threads.begin(), threads.end(), [&](std::thread::id id) { return id == threads.front(); }));
    EXPECT_NE(threads.front(), reporterId);
    EXPECT_NE(threads.front(), std::this_thread::get_id());

    // The same Base Unit from two back ends reaches the listener twice.
    e.report(0, named("same"));
    e.report(1, named("same"));
    ASSERT_TRUE(e.listener->waitForCount(302));
    const auto events = e.listener->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "device:same"), 2);
}

TEST(DeviceDiscovery, DeliversEachErrorTextOnceAndDropsEmptyReports)
{
    Engine e(Served{{3}});
    e.engine->setEventListener(e.listener);
    ASSERT_TRUE(e.engine->startDiscovery({3}));
    // The repeated text is dropped both right after the first and again after other reports in
    // between. The empty error text and the record of type 0 do not reach the listener either.
    e.reportError(0, "Cannot send queries.");
    e.reportError(0, "Cannot send queries.");
    e.reportError(0, "");
    e.report(0, named("no type", 0));
    e.reportError(0, "Cannot send queries.");
    e.reportError(0, "No sockets available.");
    e.report(0, named("last"));
    // Errors go before records and keep their order: everything reported before the last record has
    // been handled when it arrives.
    ASSERT_TRUE(e.listener->waitForLast("device:last"));
    EXPECT_EQ(e.listener->events(),
              (std::vector<std::string>{"error:Cannot send queries.", "error:No sockets available.", "device:last"}));
}

TEST(DeviceDiscovery, DropsReportsThatFindNoListener)
{
    Engine e(Served{{3}});
    // Before any listener: the back ends have none, and the engine's own entry drops what it gets.
    EXPECT_EQ(e.logs[0]->target(), nullptr);
    // Calls the engine directly, as no back end has a listener yet through which to report.
    e.engine->onNewDevice(named("too early"));
    e.engine->setEventListener(e.listener);
    const auto proxy = e.logs[0]->target();
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(proxy.get(), static_cast<Listener*>(e.listener.get())) << "back ends report to the engine, not past it";
    ASSERT_TRUE(e.engine->startDiscovery({3}));
    e.report(0, named("first"));
    ASSERT_TRUE(e.listener->waitForLast("device:first"));
    EXPECT_EQ(e.listener->events(), std::vector<std::string>{"device:first"});

    // A listener that has gone: reports are dropped, and back ends handed an expired listener get none.
    std::weak_ptr<Listener> gone;
    {
        // The inner scope drops the test's strong reference at its end, so `gone` is expired below
        // while the engine still has this listener set.
        auto shortLived = std::make_shared<RecordingListener>();
        gone = shortLived;
        e.engine->setEventListener(shortLived);
    }
    e.report(0, named("lost"));
    e.engine->setEventListener(gone);
    EXPECT_EQ(e.logs[0]->target(), nullptr);
    e.engine->setEventListener(e.listener);
    e.report(0, named("found again"));
    ASSERT_TRUE(e.listener->waitForLast("device:found again"));
    // Neither "too early" nor "lost" turns up later: reports made without a listener are not kept
    // for the next one.
    EXPECT_EQ(e.listener->events(), (std::vector<std::string>{"device:first", "device:found again"}));
}

TEST(DeviceDiscovery, TypedStopKeepsDeliveringAndClearKeepsErrors)
{
    Engine e(Served{{3}});
    e.engine->setEventListener(e.listener);
    ASSERT_TRUE(e.engine->startDiscovery({3}));
    // Stopping a type is passed to the back ends but must leave the callback thread running, which
    // the report after it proves.
    e.engine->stopDiscovery({3});
    e.report(0, named("after typed stop"));
    ASSERT_TRUE(e.listener->waitForLast("device:after typed stop"));

    // Hold the callback thread inside a report while more arrive; clearing drops the queued record
    // but not the queued error.
    e.listener->hold(true);
    e.report(0, named("held"));
    // Needed before anything else is reported: only once "held" has reached the listener is it out
    // of the queue. Otherwise clearDevices() could drop it along with "cleared".
    ASSERT_TRUE(e.listener->waitForLast("device:held"));
    e.report(0, named("cleared"));
    e.reportError(0, "No sockets available.");
    // At this point a record and an error wait behind the held report. Only the record goes.
    e.engine->clearDevices();
    e.listener->hold(false);
    // Reported last so that its arrival shows the queue has been worked off and "cleared" is not
    // just late.
    e.report(0, named("after clear"));
    ASSERT_TRUE(e.listener->waitForLast("device:after clear"));
    EXPECT_EQ(e.listener->events(), (std::vector<std::string>{"device:after typed stop", "device:held",
                                                              "error:No sockets available.", "device:after clear"}));
    const auto calls = e.logs[0]->takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "clear"), calls.end());
}

TEST(DeviceDiscovery, DestructionWhileRunningStopsEverything)
{
    auto engine = std::make_unique<Engine>(std::vector<std::vector<int32_t>>{{3}, {3}});
    engine->engine->setEventListener(engine->listener);
    ASSERT_TRUE(engine->engine->startDiscovery({3}));
    // Both back ends now report without pause from threads of their own, so the engine is
    // destroyed under load.
    engine->backEnds[0]->keepReporting(named("a"));
    engine->backEnds[1]->keepReporting(named("b"));
    ASSERT_TRUE(engine->listener->waitForCount(50));
    // Copies of the shared pointers, to read the logs and events independently of the engine.
    const auto logs = engine->logs;
    const auto listener = engine->listener;
    // Runs while reports are still arriving; each fake back end joins its reporter in its
    // destructor, so a deadlock between stopping and delivering would show up here as a hang.
    engine->engine.reset();
    // Taken right after the destruction; any later delivery would make the second count at the end
    // differ.
    const size_t delivered = listener->events().size();
    for (const auto& log : logs) {
        std::lock_guard<std::mutex> lock(log->mutex);
        EXPECT_TRUE(log->destroyed);
        EXPECT_EQ(log->calls.back(), "stop");
    }
    // The callback thread has been joined: nothing can follow.
    EXPECT_EQ(listener->events().size(), delivered);
}

TEST(DeviceDiscovery, StartWithoutCallbackThreadIsTakenBack)
{
    Engine e(Served{{2}, {3}});
    e.engine->setEventListener(e.listener);
    *e.threads.fail = true;
    // The failure to make the thread reaches the caller, but only after the start has been undone
    // in both back ends, including the first, which had refused type 3.
    EXPECT_THROW(e.engine->startDiscovery({3}), std::system_error);
    for (const auto& log : e.logs)
        EXPECT_EQ(log->takeCalls(), (std::vector<std::string>{"start[3]", "stop[3]"}));
    // An untyped start is undone by an untyped stop, a typed one by a stop for the same types.
    EXPECT_THROW(e.engine->startDiscovery(), std::system_error);
    for (const auto& log : e.logs)
        EXPECT_EQ(log->takeCalls(), (std::vector<std::string>{"start", "stop"}));

    // Once threads can be made again the engine starts normally and delivers.
    *e.threads.fail = false;
    ASSERT_TRUE(e.engine->startDiscovery({3}));
    // The two failed attempts threw before the count, so this is the first thread.
    EXPECT_EQ(*e.threads.started, 1);
    e.report(1, named("delivered"));
    EXPECT_TRUE(e.listener->waitForLast("device:delivered"));
}
