// The sysfs power status over a fake power-supply tree, and the logind inhibitor against a fake
// logind on a private bus.
#include "PrivateBus.h"

#include "battery/LogindSleepInhibitor.h"
#include "battery/SysfsPowerStatus.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct Supply {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
};

void makeTree(const testsupport::TempDir& dir, const std::vector<Supply>& supplies)
{
    for (const auto& supply : supplies) {
        mkdir(dir.file(supply.name).c_str(), 0700);
        for (const auto& file : supply.files)
            testsupport::writeFile(dir.file(supply.name + "/" + file.first), file.second + "\n");
    }
}

TEST(SysfsPowerStatus, ReadsMainsAndFirstBattery)
{
    const Supply acOnline{"AC", {{"type", "Mains"}, {"online", "1"}}};
    const Supply acOffline{"AC", {{"type", "Mains"}, {"online", "0"}}};
    const Supply energyBattery{"BAT0",
                               {{"type", "Battery"}, {"capacity", "5"}, {"status", "Discharging"},
                                {"energy_now", "10000000"}, {"power_now", "5000000"}}};
    const Supply chargeBattery{"BAT0",
                               {{"type", "Battery"}, {"capacity", "42"}, {"status", "Discharging"},
                                {"charge_now", "1000"}, {"current_now", "4000"}}};
    const Supply chargingBattery{"BAT0", {{"type", "Battery"}, {"capacity", "80"}, {"status", "Charging"}}};
    const Supply brokenBattery{"BAT0", {{"type", "Battery"}, {"capacity", "n/a"}}};
    const struct {
        const char* name;
        std::vector<Supply> tree;
        bool plugged;
        int percentage;
        int seconds;
    } table[] = {
        {"plugged, charging", {acOnline, chargingBattery}, true, 80, -1},
        {"battery, energy", {acOffline, energyBattery}, false, 5, 7200},
        {"battery, charge", {acOffline, chargeBattery}, false, 42, 900},
        {"desktop without battery", {acOnline}, true, 255, -1},
        {"unreadable capacity", {acOffline, brokenBattery}, false, 255, -1},
        {"empty tree", {}, false, 255, -1},
    };
    for (const auto& row : table) {
        testsupport::TempDir dir;
        makeTree(dir, row.tree);
        battery::SysfsPowerStatus source(dir.path());
        battery::PowerStatus status;
        status.percentage = 1;
        ASSERT_TRUE(source.read(status)) << row.name;
        EXPECT_EQ(status.pluggedIn, row.plugged) << row.name;
        EXPECT_EQ(status.percentage, row.percentage) << row.name;
        EXPECT_EQ(status.secondsLeft, row.seconds) << row.name;
    }
    battery::SysfsPowerStatus missing("/nonexistent/power_supply");
    battery::PowerStatus kept;
    kept.percentage = 33;
    EXPECT_FALSE(missing.read(kept));
    EXPECT_EQ(kept.percentage, 33);
}

// The standby toggler's block and the client core's delay of sleep: each asks logind for its own
// kind of lock and holds it exactly as long as its descriptor is open.
TEST(LogindSleepInhibitor, HoldsTheDescriptorUntilReleasedOrDestroyed)
{
    powertest::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    const struct {
        const char* what;
        const char* mode;
        const char* asked; // the fake's line for the Inhibit call
    } table[] = {
        {"sleep:idle", "block", "INHIBIT sleep:idle block"},
        {"sleep", "delay", "INHIBIT sleep delay"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.asked);
        powertest::FakeServices logind(bus.address());
        ASSERT_TRUE(logind.ready);
        const QString asked = QString::fromLatin1(row.asked);
        {
            standby::LogindSleepInhibitor inhibitor(bus.connection(), QString::fromLatin1(row.what),
                                                    QString::fromLatin1(row.mode));
            ASSERT_TRUE(inhibitor.inhibit("sharing"));
            EXPECT_TRUE(inhibitor.isHeld());
            EXPECT_TRUE(logind.waitFor(asked, 3000));
            EXPECT_TRUE(inhibitor.inhibit("sharing")); // held already: no second lock
            inhibitor.release();
            EXPECT_FALSE(inhibitor.isHeld());
            EXPECT_TRUE(logind.waitFor(QStringLiteral("CLOSED"), 3000));
            EXPECT_EQ(logind.lines().count(asked), 1);

            ASSERT_TRUE(inhibitor.inhibit("sharing again"));
            EXPECT_TRUE(powertest::pumpUntil([&] { return logind.lines().count(asked) == 2; }, 3000));
        }
        EXPECT_TRUE(powertest::pumpUntil([&] { return logind.lines().count(QStringLiteral("CLOSED")) == 2; }, 3000));
    }
}

TEST(LogindSleepInhibitor, WithoutLogindHoldsNothing)
{
    powertest::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    standby::LogindSleepInhibitor inhibitor(bus.connection());
    EXPECT_FALSE(inhibitor.inhibit("sharing"));
    EXPECT_FALSE(inhibitor.isHeld());
    inhibitor.release();
}

} // namespace
