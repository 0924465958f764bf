// The battery monitor and the standby toggler over the platform stand-ins.
#include "system/BatteryMonitor.h"
#include "core/IClientCore.h"
#include "system/OSStandbyToggler.h"
#include "core/PowerEventListener.h"
#include "settings/AboutInfo.h"

#include "PrivateBus.h"

#include <battery/FakeBattery.h>
#include <battery/LogindSleepInhibitor.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Checks in a row: (plugged, percentage) -> alarms and change reports so far.
TEST(BatteryMonitor, AlarmOnceBelowThresholdAndOnlyOnChange)
{
    auto source = std::make_unique<battery::FakePowerStatus>();
    battery::FakePowerStatus* status = source.get();
    BatteryMonitor monitor(std::move(source));
    monitor.mpSetAlarmThreshold(10);
    QSignalSpy alarms(&monitor, &BatteryMonitor::sgAlarm);
    QSignalSpy changes(&monitor, &BatteryMonitor::sgChanged);
    const struct {
        bool plugged;
        int percentage;
        int seconds;
        bool fail;
        int alarms;
        int changes;
    } table[] = {
        {true, 5, -1, false, 0, 1},   // plugged at 5 %: no alarm
        {true, 5, -1, false, 0, 1},   // unchanged: no line, no signal
        {false, 10, 900, false, 0, 2}, // exactly at the threshold: none
        {false, 255, -1, false, 0, 3}, // unknown charge never alarms
        {false, 5, 600, false, 1, 4},  // unplugged below: one alarm
        {false, 4, 500, false, 1, 5},  // still below: no second alarm
        {true, 4, -1, true, 1, 5},     // a failed read keeps the last values
        {false, 3, 400, false, 1, 6},
    };
    for (const auto& row : table) {
        status->status = {row.plugged, row.percentage, row.seconds};
        status->fail = row.fail;
        monitor.mpOnCheckBatteryStatus();
        EXPECT_EQ(alarms.count(), row.alarms) << row.percentage;
        EXPECT_EQ(changes.count(), row.changes) << row.percentage;
    }
    ASSERT_EQ(alarms.count(), 1);
    EXPECT_EQ(alarms.at(0).at(0).toInt(), 5);
    EXPECT_EQ(alarms.at(0).at(1).toInt(), 600);
    bool plugged = true;
    int percentage = 0, seconds = 0;
    monitor.mfGetBatteryStatus(plugged, percentage, seconds);
    EXPECT_FALSE(plugged);
    EXPECT_EQ(percentage, 3);
    EXPECT_EQ(seconds, 400);
}

TEST(BatteryMonitor, StartChecksAtOnceAndIntervalChangesOnlyWhenDifferent)
{
    auto source = std::make_unique<battery::FakePowerStatus>();
    battery::FakePowerStatus* status = source.get();
    BatteryMonitor monitor(std::move(source));
    EXPECT_EQ(monitor.mfGetCheckInterval(), 60000);
    monitor.mpSetCheckInterval(10000);
    EXPECT_EQ(monitor.mfGetCheckInterval(), 10000);
    monitor.mpStart();
    EXPECT_EQ(status->reads, 1);
}

class FakeCore : public IClientCore {
public:
    bool connected = false;
    ApplicationState state = INACTIVE;
    QString mfGetMeetingRoomName() override { return {}; }
    QString mfGetClientVersion() override { return {}; }
    bool mfIsConnected() override { return connected; }
    QString mfGetApplicationState() override { return applicationStateText(state); }
    std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() override { return nullptr; }
    ApplicationState mfGetAppState() override { return state; }
    int mfGetConnectionMethod() override { return 0; }
    void mfGetBaseUnitAddress(QString&, quint16&) override {}
    client::AboutInfo& mfGetAboutInfo() override { return about; }
    client::AboutInfo about{this};
};

TEST(OSStandbyToggler, HoldsTheInhibitorWhileSharingOnly)
{
    FakeCore core;
    auto inhibitor = std::make_unique<standby::FakeSleepInhibitor>();
    standby::FakeSleepInhibitor* fake = inhibitor.get();
    {
        client::OSStandbyToggler toggler(&core, std::move(inhibitor), 30000);
        const struct {
            bool connected;
            IClientCore::ApplicationState state;
            bool held;
            size_t calls;
        } table[] = {
            {false, IClientCore::INACTIVE, false, 0},
            {true, IClientCore::READYTOSHARE, false, 0},
            {true, IClientCore::SHARING, true, 1},
            {true, IClientCore::SHARING, true, 1}, // no second request
            {false, IClientCore::SHARING, false, 2},
            {true, IClientCore::SHARING, true, 3},
        };
        for (const auto& row : table) {
            core.connected = row.connected;
            core.state = row.state;
            toggler.checkSharingState();
            EXPECT_EQ(fake->isHeld(), row.held);
            EXPECT_EQ(toggler.isSleepDisabled(), row.held);
            EXPECT_EQ(fake->calls.size(), row.calls);
        }
        EXPECT_EQ(fake->calls.front(), "inhibit Sharing to the meeting room");
    }
    // Destroyed while held: released. (The fake lives on in the toggler's unique_ptr until then.)
}

TEST(OSStandbyToggler, ReleasesOnDestructionWithinOneCheck)
{
    FakeCore core;
    core.connected = true;
    core.state = IClientCore::SHARING;
    std::vector<std::string> seen;
    struct Recording : standby::FakeSleepInhibitor {
        std::vector<std::string>* out = nullptr;
        ~Recording() override { *out = calls; }
    };
    auto inhibitor = std::make_unique<Recording>();
    inhibitor->out = &seen;
    {
        client::OSStandbyToggler toggler(&core, std::move(inhibitor), 20);
        QElapsedTimer clock; // a few periodic checks (no nested loop: a test may have asked to quit)
        clock.start();
        while (clock.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(toggler.isSleepDisabled());
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), "release");
}

// With logind (a fake on a private bus): the block is held while sharing, let go within one check
// after it and on destruction.
TEST(OSStandbyToggler, HoldsLogindsSleepInhibitor)
{
    powertest::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    powertest::FakeServices logind(bus.address());
    ASSERT_TRUE(logind.ready);
    FakeCore core;
    const int checkMs = 50;
    auto toggler = std::make_unique<client::OSStandbyToggler>(
        &core, std::make_unique<standby::LogindSleepInhibitor>(bus.connection()), checkMs);
    core.connected = true;
    core.state = IClientCore::SHARING;
    ASSERT_TRUE(logind.waitFor(QStringLiteral("INHIBIT sleep:idle block"), 3000));
    EXPECT_TRUE(toggler->isSleepDisabled());
    core.state = IClientCore::READYTOSHARE;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(logind.waitFor(QStringLiteral("CLOSED"), 3000));
    EXPECT_LT(clock.elapsed(), 1000); // one check (50 ms) and the bus round trip
    EXPECT_FALSE(toggler->isSleepDisabled());
    core.state = IClientCore::SHARING;
    ASSERT_TRUE(powertest::pumpUntil([&] { return toggler->isSleepDisabled(); }, 3000));
    ASSERT_TRUE(powertest::pumpUntil(
        [&] { return logind.lines().count(QStringLiteral("INHIBIT sleep:idle block")) == 2; }, 3000));
    toggler.reset();
    EXPECT_TRUE(powertest::pumpUntil([&] { return logind.lines().count(QStringLiteral("CLOSED")) == 2; }, 3000));
}

TEST(PowerEventListener, CallsTheCallbackOnlyOnceSet)
{
    auto listener = std::make_shared<client::PowerEventListener>();
    listener->onPowerEvent(system_event::PowerEventObserver::LidClosed); // nothing set: nothing
    std::vector<int> events;
    listener->setCallback([&](system_event::PowerEventObserver::PowerEvent e) { events.push_back(e); });
    listener->onPowerEvent(system_event::PowerEventObserver::Resumed);
    EXPECT_EQ(events, std::vector<int>{system_event::PowerEventObserver::Resumed});
}

} // namespace
