// The system-bus power observer against fake logind and UPower services on a private bus.
#include "PrivateBus.h"

#include "power/DBusPowerEventObserver.h"
#include "power/FakePowerEventObserver.h"

#include <gtest/gtest.h>

#include <QThread>

using system_event::PowerEventObserver;

namespace {

// Keeps each event with the thread it came on, at the same index in both vectors. Events are
// stored as int so that they compare directly with the expected lists.
struct Recorder : PowerEventObserver::EventListener {
    std::vector<int> events;
    std::vector<QThread*> threads;
    void onPowerEvent(PowerEventObserver::PowerEvent event) override
    {
        events.push_back(event);
        threads.push_back(QThread::currentThread());
    }
};

// Sends one command after another and checks the whole sequence at the end, so a lost, extra or
// swapped event fails the test even if its own row passed.
TEST(DBusPowerEventObserver, ReportsLogindAndUPowerInOrderOnTheOwningThread)
{
    powertest::PrivateBus bus;
    // The address is empty when the daemon did not start or printed nothing in time.
    ASSERT_FALSE(bus.address().isEmpty());
    powertest::FakeServices services(bus.address());
    ASSERT_TRUE(services.ready);
    // Declared after the bus and the services, so it is destroyed before them and unsubscribes
    // while the daemon still runs.
    system_event::DBusPowerEventObserver observer(bus.connection());
    EXPECT_TRUE(observer.isWatching());
    auto recorder = std::make_shared<Recorder>();
    observer.addListener(recorder);

    const struct {
        const char* command;
        std::vector<int> expected;
    } table[] = {
        {"battery true", {PowerEventObserver::OnBattery}},
        {"battery false", {PowerEventObserver::OnAcPower}},
        {"lid true", {PowerEventObserver::LidClosed}},
        {"lid false", {PowerEventObserver::LidOpened}},
        {"sleep true", {PowerEventObserver::Suspending}},
        {"sleep false", {PowerEventObserver::Resumed}},
        {"both true true", {PowerEventObserver::OnBattery, PowerEventObserver::LidClosed}},
        {"other true", {}}, // another interface's OnBattery is not the machine's power source
    };
    // Grows over the rows: six single events, then two from "both true true", make 8. The row
    // "other true" adds none, so its wait is met at once.
    std::vector<int> all;
    for (const auto& row : table) {
        ASSERT_TRUE(services.send(QString::fromLatin1(row.command))) << row.command;
        all.insert(all.end(), row.expected.begin(), row.expected.end());
        // Signals sent before the "OK" line arrive before it; give the bus a moment to deliver.
        EXPECT_TRUE(powertest::pumpUntil([&] { return recorder->events.size() >= all.size(); }, 3000)) << row.command;
    }
    // The condition is never true, so this pumps for the full 100 ms and lets an unwanted event
    // from the last row show up before the comparison.
    powertest::pumpUntil([] { return false; }, 100);
    EXPECT_EQ(recorder->events, all);
    for (QThread* thread : recorder->threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

// Covers both ways a listener stops receiving: another takes its place, or its last owner lets it
// go.
TEST(DBusPowerEventObserver, SecondListenerReplacesFirstAndDeadListenerIsDropped)
{
    powertest::PrivateBus bus;
    powertest::FakeServices services(bus.address());
    ASSERT_TRUE(services.ready);
    system_event::DBusPowerEventObserver observer(bus.connection());
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    observer.addListener(first);
    observer.addListener(second);
    ASSERT_TRUE(services.send(QStringLiteral("sleep true")));
    ASSERT_TRUE(powertest::pumpUntil([&] { return !second->events.empty(); }, 3000));
    // The second listener already has the event, so an empty first list shows replacement and not
    // mere delay.
    EXPECT_TRUE(first->events.empty());

    std::weak_ptr<Recorder> gone = second;
    second.reset();
    // Proves that the observer took no share in ownership; otherwise the recorder would outlive
    // the reset.
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(services.send(QStringLiteral("sleep false"))); // dropped, nothing to crash on
    // Gives the signal time to reach the observer, which must neither use the dead listener nor go
    // back to the first one.
    powertest::pumpUntil([] { return false; }, 100);
    EXPECT_TRUE(first->events.empty());
}

TEST(DBusPowerEventObserver, WithoutABusReportsNothing)
{
    // A QDBusConnection made from a name that was never connected is a disconnected one, so the
    // constructor takes its early return.
    system_event::DBusPowerEventObserver observer(QDBusConnection(QStringLiteral("no-such-connection")));
    EXPECT_FALSE(observer.isWatching());
}

TEST(FakePowerEventObserver, DeliversToTheLiveListenerOnly)
{
    system_event::FakePowerEventObserver observer;
    // Before addListener() the weak pointer is empty, which send() treats like a listener that has
    // died.
    EXPECT_FALSE(observer.send(PowerEventObserver::LidClosed));
    auto recorder = std::make_shared<Recorder>();
    observer.addListener(recorder);
    EXPECT_TRUE(observer.send(PowerEventObserver::LidClosed));
    EXPECT_EQ(recorder->events, std::vector<int>{PowerEventObserver::LidClosed});
    EXPECT_STREQ(system_event::powerEventName(PowerEventObserver::Resumed), "Resumed");
}

} // namespace
