// The user position monitor: the scan cycle, failed scans, the Button link, the leave-room auto
// test with a recorded walk out of the room, enter detection, learned exit thresholds and a
// receiver that stops detection from inside the exit signal.
#include "MonitorFixture.h"
#include "Networks.h"

#include "discovery/FakeDeviceFinder.h"
#include "presence/BaseUnitCandidateSettings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

int logEntries(WiFiSonicHandoffImpl* detector)
{
    return QJsonDocument::fromJson(detector->getLog().toUtf8()).array().size();
}

// 1, 2, 3…, 4, 5… and then the final state, each of 1, 2 and 4 once.
void expectExitTrail(const std::vector<int>& states, int last)
{
    std::vector<int> runs = states;
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3, 4, 5, last}));
    for (int once : {1, 2, 4, last})
        EXPECT_EQ(std::count(states.begin(), states.end(), once), 1) << once;
}

} // namespace

TEST_F(MonitorFixture, ScanCycleWhileMonitoring)
{
    detector->setLogEnable(50);
    EXPECT_TRUE(monitor->startLeaveRoomDetection(QString(), false)); // no BSSID: the detector picks one
    EXPECT_TRUE(monitor->isMonitoring());
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::CalibrationSetup);
    EXPECT_EQ(wifi->scanCount(0), 1);
    EXPECT_EQ(wifi->scanCount(1), 1);

    scanned({network("AABBCC000001", -50, 1), network("AABBCC000002", -60, 1), network("AABBCC000003", -70, 1)});
    EXPECT_EQ(logEntries(detector), 3);
    EXPECT_EQ(wifi->scanCount(0), 2); // the next scan of the same interface, at once
    EXPECT_EQ(wifi->scanCount(1), 1);

    EXPECT_TRUE(monitor->stopLeaveRoomDetection());
    EXPECT_FALSE(monitor->isMonitoring());
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::Idle);
    // A scan that completes afterwards still reaches the detector, but asks for no other.
    scanned({network("AABBCC000001", -50, 2)});
    EXPECT_EQ(logEntries(detector), 1);
    EXPECT_EQ(wifi->scanCount(0), 2);
}

TEST_F(MonitorFixture, FailedScanIsRetriedOnlyWhileMonitoring)
{
    auto& capture = testsupport::LogCapture::instance();
    wifi->failScan(1, "not monitoring"); // ignored: no log, no retry
    ASSERT_TRUE(testsupport::spinUntil([&] { return failures == 1; }, 10000));
    monitor->startLeaveRoomDetection(QString(), false);
    ASSERT_EQ(wifi->scanCount(0), 1);
    const qint64 failedAt = wifi->elapsedMs();
    wifi->failScan(0, "radio off");
    ASSERT_TRUE(testsupport::spinUntil([&] { return wifi->scanCount(0) == 2; }, 15000));
    EXPECT_GE(wifi->scans().back().atMs - failedAt, 1400);
    EXPECT_EQ(wifi->scanCount(1), 1);
    const auto errors = capture.matching("[UserPositionMonitor::onScanFailed]");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, 3);
    EXPECT_NE(errors[0].second.find("[UserPositionMonitor::onScanFailed]WiFi interface 0: radio off"),
              std::string::npos);
}

TEST_F(MonitorFixture, ButtonLinkStopsDetectionOnlyWhenItComesUp)
{
    monitor->startLeaveRoomDetection(kRoomAccessPoint, false);
    EXPECT_TRUE(monitor->onDongleConnectionChanged(true));
    EXPECT_TRUE(monitor->isMonitoring());
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::CalibrationSetup);
    EXPECT_TRUE(monitor->onDongleConnectionChanged(false));
    EXPECT_FALSE(monitor->isMonitoring());
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::Idle);
}

TEST_F(MonitorFixture, RecordedWalkOutThroughTheAutoTest)
{
    auto& capture = testsupport::LogCapture::instance();
    const std::vector<scanreplay::ScanBatch> batches = leaveRoomLog();
    ASSERT_EQ(batches.size(), 54u);
    EXPECT_FALSE(monitor->updateNetworkInAutoTest(batches[0].networks)); // before the test runs
    EXPECT_EQ(capture.count("[UserPositionMonitor::updateNetworkInAutoTest] UserPositionMonitor not start yet"), 1);

    monitor->startLeaveRoomDetection(QString(), false);
    ASSERT_TRUE(monitor->startAutoTestLeaveRoom());
    // Scans every second, ticks every two.
    std::size_t i = 0;
    for (; i < batches.size() && exits == 0; ++i) {
        feed(batches[i].networks);
        if (i % 2 == 1)
            tick();
    }
    for (int n = 0; n < 10 && exits == 0; ++n)
        tick();
    ASSERT_EQ(exits, 1);
    EXPECT_EQ(detector->accessPoint(), kRoomAccessPoint);
    EXPECT_GE(i, 25u); // not before the fade
    expectExitTrail(trail(), WiFiSonicHandoff::ExitMotionDetected);
    EXPECT_FALSE(monitor->isMonitoring());

    // No scan is asked for any more.
    const int scansBefore = wifi->scanCount(0);
    feed(batches[std::min(i, batches.size() - 1)].networks);
    tick();
    EXPECT_EQ(wifi->scanCount(0), scansBefore);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 0);
}

TEST_F(MonitorFixture, SilentRoomAccessPointAndAReceiverThatStopsDetection)
{
    // The receiver of the exit signal stops detection from inside it (it must return).
    bool stoppedInside = false;
    QObject::connect(monitor.get(), &UserPositionMonitor::sgUserExitMotionDetected, monitor.get(), [&] {
        stoppedInside = monitor->stopLeaveRoomDetection();
    });
    const std::vector<scanreplay::ScanBatch> batches = leaveRoomLog();
    monitor->startLeaveRoomDetection(QString(), false);
    ASSERT_TRUE(monitor->startAutoTestLeaveRoom());
    for (std::size_t i = 0; i < 20; ++i) {
        feed(batches[i].networks);
        if (i % 2 == 1)
            tick();
    }
    ASSERT_EQ(detector->state(), WiFiSonicHandoff::ExitMotionDetecting);
    clock->advance(90000); // nothing heard of the room's access point for 90 s
    tick();
    tick();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(stoppedInside);
    expectExitTrail(trail(), WiFiSonicHandoff::ExitMotionDetectionTimeout);
    EXPECT_FALSE(monitor->isMonitoring());
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::Idle);
}

TEST_F(MonitorFixture, EnterDetection)
{
    monitor->startLeaveRoomDetection(QString(), false);
    ASSERT_TRUE(monitor->startAutoTestLeaveRoom());
    const auto baseUnit = [](std::uint32_t t) { return std::vector<wlan::Network>{network("02A0C1000009", -64, t, "Room B")}; };

    // Without a finder the monitor's filter knows no Base Unit: nothing is confirmed.
    detector->start(WiFiSonicHandoff::kEnterMode, std::string());
    for (std::uint32_t t = 1; t <= 3; ++t)
        feed(baseUnit(t));
    tick();
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::EnterMotionDetecting);

    // A confirmed candidate with a ratio of about 0.9.
    detector->setBaseUnitFilter([](const std::string& bssid) { return bssid == "02A0C1000009"; });
    tick();
    tick();
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(monitor->isMonitoring());
    EXPECT_EQ(trail().back(), WiFiSonicHandoff::EnterMotionDetected);

    // The same candidate after 180 s: a time-out, which emits nothing.
    monitor->startLeaveRoomDetection(QString(), false);
    detector->start(WiFiSonicHandoff::kEnterMode, std::string());
    for (std::uint32_t t = 4; t <= 6; ++t)
        feed(baseUnit(t));
    clock->advance(180000);
    tick();
    tick();
    EXPECT_EQ(trail().back(), WiFiSonicHandoff::EnterMotionDetectionTimeout);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(monitor->isMonitoring());
}

TEST_F(MonitorFixture, FalseAlarmsRaiseTheExitThreshold)
{
    auto& capture = testsupport::LogCapture::instance();
    const std::string room = kRoomAccessPoint;
    EXPECT_EQ(storedGain(room), "<missing>");
    monitor->startLeaveRoomDetection(kRoomAccessPoint, true);
    EXPECT_FALSE(monitor->setFalseAlaramOnLeaveRoomDetection());
    EXPECT_EQ(storedGain(room), "1.375");
    EXPECT_FALSE(monitor->isMonitoring());
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::Idle);
    monitor->startLeaveRoomDetection(kRoomAccessPoint, true);
    monitor->setFalseAlaramOnLeaveRoomDetection();
    EXPECT_EQ(storedGain(room), "1.5125");

    // The next calibration on that access point uses it.
    const std::vector<scanreplay::ScanBatch> batches = leaveRoomLog();
    monitor->startLeaveRoomDetection(kRoomAccessPoint, false);
    for (std::size_t i = 0; i < 8; ++i)
        scanned(batches[i].networks);
    tick(); // CalibrationSetup → CalibrationSetupCompleted
    tick(); // → Calibrating, and the gain follows 100 ms later
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return capture.count("[UserPositionMonitor::applyExitThresholdGain] ap = 02A0C1A1B2C3, gain = 1.5125") == 1; },
        10000));
    ASSERT_TRUE([&] {
        for (int n = 0; n < 5 && detector->state() != WiFiSonicHandoff::ExitMotionDetecting; ++n)
            tick();
        return detector->state() == WiFiSonicHandoff::ExitMotionDetecting;
    }());
    EXPECT_EQ(capture.count("[WiFiSonicHandoffImpl::Calibrated] exitthreshold = 1.5125"), 1);

    // The auto test starts from the default again.
    ASSERT_TRUE(monitor->startAutoTestLeaveRoom());
    EXPECT_EQ(storedGain(room), "1.25");
    monitor->stopAutoTestLeaveRoom();
    EXPECT_EQ(storedGain(room), "1.25");
}

TEST_F(MonitorFixture, FalseAlarmEdges)
{
    // A stored gain of 0 counts as none.
    settings->writeText("ExitThresholdGain.AABBCC000042", "0");
    monitor->startLeaveRoomDetection("AABBCC000042", false);
    monitor->setFalseAlaramOnLeaveRoomDetection();
    EXPECT_EQ(storedGain("AABBCC000042"), "1.375");
    // Without a watched access point nothing is stored, but detection stops.
    monitor->startLeaveRoomDetection(QString(), false);
    monitor->setFalseAlaramOnLeaveRoomDetection();
    EXPECT_EQ(storedGain(""), "<missing>");
    EXPECT_FALSE(monitor->isMonitoring());
    // Ending an auto test that never ran leaves a learned gain alone (the core does it on exit).
    monitor->stopAutoTestLeaveRoom();
    EXPECT_EQ(storedGain("AABBCC000042"), "1.375");
    EXPECT_FALSE(monitor->updateNetworkInAutoTest({network("AABBCC000042", -50, 1)}));
}

TEST_F(MonitorFixture, CandidateRulesFromMachineSettings)
{
    const BaseUnitCandidateRules defaults = configuredBaseUnitCandidateRules();
    EXPECT_EQ(defaults.ouiList, BaseUnitCandidateRules::defaults().ouiList);
    writeMachineSetting("[General]\nPresenceBaseUnitOuis=0a:0b:0c, 112233, bad\n"
                        "PresenceExcludedSsidPrefixes=Guest-, Lab\n");
    const BaseUnitCandidateRules rules = configuredBaseUnitCandidateRules();
    EXPECT_EQ(rules.ouiList, (std::vector<std::string>{"0A0B0C", "112233"}));
    EXPECT_EQ(rules.excludedSsidPrefixes, (std::vector<std::string>{"Guest-", "Lab"}));
    EXPECT_EQ(testsupport::LogCapture::instance().count("PresenceBaseUnitOuis entry is not six hex digits: bad"), 1);
    writeMachineSetting("[General]\nPresenceBaseUnitOuis=bad\n");
    EXPECT_EQ(configuredBaseUnitCandidateRules().ouiList, BaseUnitCandidateRules::defaults().ouiList);
}

TEST_F(MonitorFixture, FinderWithoutTheBaseUnitConfirmsNothing)
{
    makeMonitor(std::make_shared<client::FakeDeviceFinder>());
    monitor->startLeaveRoomDetection(QString(), false);
    ASSERT_TRUE(monitor->startAutoTestLeaveRoom());
    detector->start(WiFiSonicHandoff::kEnterMode, std::string());
    for (std::uint32_t t = 1; t <= 3; ++t)
        feed({network("02A0C1000009", -50, t, "Room B")});
    tick();
    tick();
    EXPECT_EQ(detector->state(), WiFiSonicHandoff::EnterMotionDetecting);
    EXPECT_EQ(enters, 0);
}
