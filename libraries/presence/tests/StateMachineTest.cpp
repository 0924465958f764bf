// The presence detector's state machine: every state against every command, the log, the
// candidate search, the gain parameter, the enter time-out and a midnight during detection.
#include "DetectorMachine.h"

#include <testsupport/LogCapture.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <thread>

using State = WiFiSonicHandoff::State;

namespace {

// Brings a fresh machine into `state` through scans and ticks only.
void reach(DetectorMachine& m, State state)
{
    using W = WiFiSonicHandoff;
    // Each tick advances the clock by 2000 ms and runs one step, so in the calibration cases every
    // tick after start() is one transition.
    switch (state) {
    case W::Idle:
        break;
    case W::CalibrationSetup:
        m.detector.start(W::kExitMode, std::string()); // no scans: no candidate
        break;
    case W::CalibrationSetupCompleted:
        // A named access point becomes the target without scans, so one tick is enough here.
        m.detector.start(W::kExitMode, DetectorMachine::kWatched);
        m.tick();
        break;
    case W::Calibrating:
        m.detector.start(W::kExitMode, DetectorMachine::kWatched);
        // Three readings do not fill the calibration window, so the machine stays in Calibrating
        // however many ticks a test adds.
        m.steadyScans(3);
        m.tick();
        m.tick();
        break;
    case W::Calibrated:
        m.detector.start(W::kExitMode, DetectorMachine::kWatched);
        // Seven readings fill the window before the first tick. The three ticks then lead through
        // CalibrationSetupCompleted and Calibrating to Calibrated.
        m.steadyScans(7);
        m.tick();
        m.tick();
        m.tick();
        break;
    case W::ExitMotionDetecting:
        reach(m, W::Calibrated);
        // This tick runs stepCalibrated(), which activates the exit detector; the hold time counts
        // from here.
        m.tick();
        m.steadyScans(2);
        break;
    case W::ExitMotionDetected:
        reach(m, W::ExitMotionDetecting);
        m.walkOut();
        // The exit needs more than 8000 ms outside. Ticks come every 2000 ms after activation, so
        // the fourth, at 8000 ms, is still too early and the fifth, at 10000 ms, decides.
        m.tickUntil(W::ExitMotionDetected);
        break;
    case W::ExitMotionDetectionTimeout:
        reach(m, W::ExitMotionDetecting);
        // With the following tick the watched access point has been silent for 92000 ms, so the
        // exit detector reports it as no longer active.
        m.clock->advance(90000);
        m.tick();
        break;
    case W::EnterMotionDetecting:
        m.detector.start(W::kEnterMode, std::string());
        break;
    case W::EnterMotionDetected:
        m.detector.start(W::kEnterMode, std::string());
        for (int i = 0; i < 3; ++i)
            m.baseUnitScan(-64); // ratio ≈ 0.9
        m.tick();
        break;
    case W::EnterMotionDetectionTimeout:
        m.detector.start(W::kEnterMode, std::string());
        // No base unit is heard; the tick brings the elapsed time to 182000 ms, which is past the
        // enter limit.
        m.clock->advance(180000);
        m.tick();
        break;
    }
}

// Failure messages print the command as a number, from 0 for Tick to 3 for StartEnter, so a new
// entry in the middle shifts them.
enum class Command { Tick, Stop, StartExit, StartEnter };

// What a single command should leave behind: the state, the signals sent by that command alone,
// and whether the timer is still active.
struct Outcome {
    State state;
    std::vector<int> seen;
    bool timerRunning;
};

} // namespace

// Runs the full table of eleven states against four commands, 44 pairs in all. The numbers in the
// signal lists are State values, and they name the state a step ran in: a tick in Calibrating is
// expected to signal 3 whatever follows.
TEST(DetectorStateMachine, EveryStateAgainstEveryCommand)
{
    using W = WiFiSonicHandoff;
    // In the four end states a tick gives Idle with the timer still active, because the step that
    // leaves an end state does not stop it; the next tick, run in Idle, does. A start from there
    // also lands in Idle. In CalibrationSetup a start with a named access point goes straight on
    // to CalibrationSetupCompleted and signals 1, since start() stores the name before its step
    // looks for a target.
    const struct {
        State from;
        Outcome tick, stop, startExit, startEnter;
    } rows[] = {
        {W::Idle, {W::Idle, {}, false}, {W::Idle, {}, false}, {W::CalibrationSetup, {}, true},
         {W::EnterMotionDetecting, {}, true}},
        {W::CalibrationSetup, {W::CalibrationSetup, {}, true}, {W::Idle, {}, false},
         {W::CalibrationSetupCompleted, {1}, true}, {W::EnterMotionDetecting, {}, true}},
        // The two states that advance whatever is asked: stop still ends in Idle, a new start
        // begins where it asked to.
        {W::CalibrationSetupCompleted, {W::Calibrating, {2}, true}, {W::Idle, {2}, false},
         {W::CalibrationSetup, {2}, true}, {W::EnterMotionDetecting, {2}, true}},
        {W::Calibrating, {W::Calibrating, {3}, true}, {W::Idle, {}, false}, {W::CalibrationSetup, {3}, true},
         {W::EnterMotionDetecting, {3}, true}},
        {W::Calibrated, {W::ExitMotionDetecting, {4}, true}, {W::Idle, {4}, false}, {W::CalibrationSetup, {4}, true},
         {W::EnterMotionDetecting, {4}, true}},
        {W::ExitMotionDetecting, {W::ExitMotionDetecting, {5}, true}, {W::Idle, {}, false},
         {W::CalibrationSetup, {}, true}, {W::EnterMotionDetecting, {5}, true}},
        {W::ExitMotionDetected, {W::Idle, {6}, true}, {W::Idle, {6}, false}, {W::Idle, {6}, true}, {W::Idle, {6}, true}},
        {W::ExitMotionDetectionTimeout, {W::Idle, {7}, true}, {W::Idle, {7}, false}, {W::Idle, {7}, true},
         {W::Idle, {7}, true}},
        {W::EnterMotionDetecting, {W::EnterMotionDetecting, {8}, true}, {W::Idle, {}, false},
         {W::CalibrationSetup, {8}, true}, {W::EnterMotionDetecting, {8}, true}},
        {W::EnterMotionDetected, {W::Idle, {9}, true}, {W::Idle, {9}, false}, {W::Idle, {9}, true}, {W::Idle, {9}, true}},
        {W::EnterMotionDetectionTimeout, {W::Idle, {10}, true}, {W::Idle, {10}, false}, {W::Idle, {10}, true},
         {W::Idle, {10}, true}},
    };
    for (const auto& row : rows) {
        for (Command command : {Command::Tick, Command::Stop, Command::StartExit, Command::StartEnter}) {
            // A new machine for every pair, so that neither detection objects nor clock time carry
            // over from one command to the next.
            DetectorMachine m;
            reach(m, row.from);
            ASSERT_EQ(m.detector.state(), row.from) << WiFiSonicHandoff::stateName(row.from);
            // Drops the signals sent on the way to the starting state; what remains afterwards
            // belongs to the command.
            m.seen.clear();
            const Outcome* expected = nullptr;
            switch (command) {
            case Command::Tick:
                m.tick();
                expected = &row.tick;
                break;
            case Command::Stop:
                m.detector.stop();
                expected = &row.stop;
                break;
            case Command::StartExit:
                // From the detecting state this start sends no signal: it has just replaced the
                // exit detector, and the new one has no calibration to decide with.
                EXPECT_TRUE(m.detector.start(WiFiSonicHandoff::kExitMode, DetectorMachine::kWatched));
                expected = &row.startExit;
                break;
            case Command::StartEnter:
                EXPECT_TRUE(m.detector.start(WiFiSonicHandoff::kEnterMode, std::string()));
                expected = &row.startEnter;
                break;
            }
            const std::string where = std::string(WiFiSonicHandoff::stateName(row.from)) + " / command " +
                                      std::to_string(int(command));
            EXPECT_EQ(m.detector.state(), expected->state) << where;
            EXPECT_EQ(m.seen, expected->seen) << where;
            EXPECT_EQ(m.detector.isTimerRunning(), expected->timerRunning) << where;
            // Every stop has to release all three detection objects, whichever mode had created
            // them.
            if (command == Command::Stop) {
                const auto objects = m.detector.detectionObjects();
                EXPECT_FALSE(objects.calibrator || objects.exitDetector || objects.enterDetector) << where;
            }
        }
    }
}

// Follows one exit detection from start to Idle and checks the order of its signals, then checks
// that an unknown mode changes nothing, both on a fresh machine and in the middle of a detection.
TEST(DetectorStateMachine, ExitTrailAndUnknownMode)
{
    DetectorMachine m;
    EXPECT_FALSE(m.detector.start(5, DetectorMachine::kWatched));
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::Idle);
    EXPECT_FALSE(m.detector.isTimerRunning());
    EXPECT_FALSE(m.detector.detectionObjects().calibrator);

    reach(m, WiFiSonicHandoff::ExitMotionDetected);
    // Reaching ExitMotionDetected does not signal it yet; this tick sends the 6 and moves to Idle.
    m.tick();
    m.tick(); // Idle stops the timer
    // 1, 2, 3 per calibrating tick, 4, 5 per deciding tick, 6.
    ASSERT_GE(m.seen.size(), 6u);
    // The whole trail is 1, 2, 3, 4, then 5 for each of the five deciding ticks, then 6. The size
    // check above keeps the indexing in range if the trail breaks off early.
    EXPECT_EQ(m.seen.front(), 1);
    EXPECT_EQ(m.seen[1], 2);
    EXPECT_EQ(m.seen.back(), 6);
    EXPECT_EQ(std::count(m.seen.begin(), m.seen.end(), 4), 1);
    // Sorting works as an order check because the State values rise along the exit path; a step
    // back to an earlier state would show up as a smaller number.
    EXPECT_TRUE(std::is_sorted(m.seen.begin(), m.seen.end()));
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::Idle);
    EXPECT_FALSE(m.detector.isTimerRunning());

    // A start with a mode of neither kind leaves state, objects and timer alone.
    reach(m, WiFiSonicHandoff::ExitMotionDetecting);
    EXPECT_FALSE(m.detector.start(5, DetectorMachine::kWatched));
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::ExitMotionDetecting);
    EXPECT_TRUE(m.detector.detectionObjects().exitDetector);
    EXPECT_TRUE(m.detector.isTimerRunning());
}

// Durations have to come from the monotonic clock. Taken from the time of day, the span between
// 23:59:59 and 00:00:01 would be 1000 - 86399000 = -86398000 ms, and the hold time would not be
// reached.
TEST(DetectorStateMachine, MidnightDuringExitDetection)
{
    // 23:59:51 when detection starts: calibrated a second before midnight, the day turns while
    // the user walks out.
    auto clock = std::make_shared<ManualPresenceClock>(5000000, 24 * 3600 * 1000 - 9000);
    DetectorMachine m(clock);
    m.detector.setLogEnable(100);
    // Four ticks take 8000 of the 9000 ms left before midnight, so the exit detector is activated
    // at 23:59:59.
    reach(m, WiFiSonicHandoff::ExitMotionDetecting);
    EXPECT_GT(clock->timeOfDayMs(), 23 * 3600 * 1000);
    m.walkOut();
    // The fifth tick from here falls at 00:00:09 and decides the exit; eight leave some room.
    ASSERT_TRUE(m.tickUntil(WiFiSonicHandoff::ExitMotionDetected, 8));
    EXPECT_LT(clock->timeOfDayMs(), 3600 * 1000); // past midnight now
    // The scan log stamps the time of day.
    m.scan(-90);
    const QJsonArray log = QJsonDocument::fromJson(m.detector.getLog().toUtf8()).array();
    ASSERT_FALSE(log.isEmpty());
    // The oldest entry was logged before the first tick, at 23:59:51, and the capacity of 100
    // keeps it from being pushed out.
    EXPECT_GT(log.first().toObject().value("systime").toInt(), 23 * 3600 * 1000);
    EXPECT_LT(log.last().toObject().value("systime").toInt(), 3600 * 1000);
}

// Covers the log's size limit, the fields of an entry, and the calls that empty it. Each scan adds
// three entries, one per network, in the order the networks were handed over.
TEST(DetectorStateMachine, ScanLog)
{
    DetectorMachine m;
    EXPECT_EQ(m.detector.getLog(), "[]");
    EXPECT_TRUE(m.detector.accessPoint().isEmpty());
    // A tick in Idle sends no signal, so the machine looks untouched from outside.
    m.tick(); // nothing visible before any start
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::Idle);
    EXPECT_TRUE(m.seen.empty());

    m.detector.setLogEnable(2);
    m.scan(-50); // three networks
    QJsonArray log = QJsonDocument::fromJson(m.detector.getLog().toUtf8()).array();
    // The third entry exceeds the capacity of two and pushes out the watched access point, which
    // came first; the two neighbours remain.
    ASSERT_EQ(log.size(), 2);
    const QJsonObject first = log.at(0).toObject();
    EXPECT_EQ(first.value("bssid").toString(), "AABBCC000002");
    EXPECT_EQ(first.value("ssid").toString(), "Office");
    // The first scan has timestamp 2, an even number, so the neighbour's noise is 0 and its level
    // is exactly -60.
    EXPECT_EQ(first.value("rssi").toInt(), -60);
    EXPECT_EQ(first.value("linkQuality").toInt(), 80);
    EXPECT_EQ(first.value("timestamp").toInt(), int(m.timestamp));
    EXPECT_EQ(first.value("systime").toInt(), m.clock->timeOfDayMs());
    EXPECT_EQ(log.at(1).toObject().value("bssid").toString(), "AABBCC000003");

    m.detector.setLogEnable(0);
    m.scan(-50);
    // Capacity 0 refuses new entries but does not shorten the log.
    EXPECT_EQ(QJsonDocument::fromJson(m.detector.getLog().toUtf8()).array().size(), 2);
    m.detector.clearLog();
    EXPECT_EQ(m.detector.getLog(), "[]");

    // Lowering the capacity drops one old entry per new one.
    m.detector.setLogEnable(6);
    m.scan(-50);
    m.scan(-50);
    m.detector.setLogEnable(2);
    m.scan(-50);
    // Two scans had filled the log to six. The third adds three entries and removes three, so the
    // size stays at six although the capacity is now two.
    EXPECT_EQ(QJsonDocument::fromJson(m.detector.getLog().toUtf8()).array().size(), 6);
    // stop empties the log.
    m.detector.start(WiFiSonicHandoff::kExitMode, DetectorMachine::kWatched);
    m.detector.stop();
    EXPECT_EQ(m.detector.getLog(), "[]");
}

// An exit start without an access point must search for one, and a gain set for the chosen access
// point must reach the exit detector. The log lines are compared by their text, so rewording them
// in the step functions breaks this test.
TEST(DetectorStateMachine, CandidateSearchAndExitGainParameter)
{
    auto& capture = testsupport::LogCapture::instance();
    // The capture is a shared instance; without clearing it, lines from earlier tests would be
    // counted too.
    capture.clear();
    DetectorMachine m;
    m.detector.start(WiFiSonicHandoff::kExitMode, std::string());
    for (int i = 0; i < 7; ++i) // only unsteady readings: no candidate
        m.detector.addScanResults({network("AABBCC000007", -40 - 12 * (i % 2), std::uint32_t(i + 1))});
    m.tick();
    m.tick();
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::CalibrationSetup);
    EXPECT_EQ(capture.count("[WiFiSonicHandoffImpl::CalibrationSetup] searching candidate ap"), 2);
    // A search that finds nothing writes its log line on every tick but sends no signal.
    EXPECT_TRUE(m.seen.empty());

    m.steadyScans(7); // three steady access points of four: the strongest is watched
    m.tick();
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::CalibrationSetupCompleted);
    // Three steady ones are more than half of four, and -50 is stronger than the neighbours' -60
    // and -65.
    EXPECT_EQ(m.detector.accessPoint(), DetectorMachine::kWatched);

    // Still in time although detection is running: the key is looked up when the Calibrated step
    // runs, three ticks from here.
    m.detector.setParameters(QJsonObject{{QStringLiteral("ExitThresholdGain.AABBCC000001"), 2}});
    ASSERT_TRUE(m.tickUntil(WiFiSonicHandoff::ExitMotionDetecting));
    EXPECT_EQ(capture.count("[WiFiSonicHandoffImpl::Calibrated] exitthreshold = 2"), 1);
    EXPECT_EQ(capture.count("[WiFiSonicHandoffImpl::Calibrated] ap = AABBCC000001, progress = 100"), 1);

    // Without the parameter only the progress line.
    capture.clear();
    DetectorMachine plain;
    reach(plain, WiFiSonicHandoff::ExitMotionDetecting);
    EXPECT_EQ(capture.count("exitthreshold"), 0);
    EXPECT_EQ(capture.count("[WiFiSonicHandoffImpl::Calibrated] ap = AABBCC000001, progress = 100"), 1);
}

// Each case feeds three equal readings, lets some time pass and runs one tick, so the elapsed time
// is the wait plus 2000 ms. The second case differs from the first in the wait alone and shows
// that the time-out beats a confirmed candidate.
TEST(DetectorStateMachine, EnterDetection)
{
    const struct {
        int rssi;
        bool filter;
        std::int64_t wait;
        State result;
    } cases[] = {
        {-64, true, 0, WiFiSonicHandoff::EnterMotionDetected},          // ratio ≈ 0.9, confirmed
        {-64, true, 180000, WiFiSonicHandoff::EnterMotionDetectionTimeout}, // the same, too late
        {-64, false, 0, WiFiSonicHandoff::EnterMotionDetecting},         // not a known Base Unit
        {-75, true, 0, WiFiSonicHandoff::EnterMotionDetecting},          // ratio ≈ 1.05
    };
    for (const auto& c : cases) {
        DetectorMachine m;
        m.filterAnswer = c.filter;
        m.detector.start(WiFiSonicHandoff::kEnterMode, std::string());
        for (int i = 0; i < 3; ++i)
            m.baseUnitScan(c.rssi);
        m.clock->advance(c.wait);
        m.tick();
        EXPECT_EQ(m.detector.state(), c.result) << c.rssi << " " << c.wait;
    }
    // Without a filter nothing is ever confirmed; an enter gain parameter changes the threshold.
    DetectorMachine m;
    // The step tests the filter before calling it, so a null filter is allowed and simply confirms
    // nothing.
    m.detector.setBaseUnitFilter(nullptr);
    m.detector.start(WiFiSonicHandoff::kEnterMode, std::string());
    m.baseUnitScan(-40);
    m.tick();
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::EnterMotionDetecting);
    DetectorMachine strict;
    // Set before start(), which reads this key once. Against -38.5 the level of -64 gives a ratio
    // of about 1.66, while the default threshold of -71.225 would let it pass at about 0.90.
    strict.detector.setParameters(QJsonObject{{QStringLiteral("EnterThresholdGain"), 1.0}}); // −38.5 dBm
    strict.detector.start(WiFiSonicHandoff::kEnterMode, std::string());
    for (int i = 0; i < 3; ++i)
        strict.baseUnitScan(-64);
    strict.tick();
    EXPECT_EQ(strict.detector.state(), WiFiSonicHandoff::EnterMotionDetecting);
}

// The recorder's vector needs no lock of its own: signals are sent with the detector's mutex held
// and the slot is connected directly, so its writes happen one at a time on whichever thread runs
// the step.
TEST(DetectorStateMachine, ScansStartsAndStopsFromOtherThreads)
{
    // Scans arrive on one thread, another starts and stops detection, the detector's own thread
    // ticks: every member stays under the mutex, and the timer is only touched on its thread.
    DetectorMachine m;
    // A small capacity makes the scan thread append and trim constantly while the loop below reads
    // the log.
    m.detector.setLogEnable(20);
    std::atomic<bool> done{false};
    std::thread scans([&] {
        for (std::uint32_t t = 1; t < 3000; ++t)
            m.detector.addScanResults({network(DetectorMachine::kWatched, -50 - int(t % 2), t),
                                       network(DetectorMachine::kBaseUnit, -60, t, "Room A")});
    });
    std::thread control([&] {
        for (int i = 0; i < 300; ++i) {
            // Every third round starts enter detection. Odd rounds name the access point; even
            // ones pass an empty string, which in exit mode means a candidate search.
            m.detector.start(i % 3 == 0 ? WiFiSonicHandoff::kEnterMode : WiFiSonicHandoff::kExitMode,
                             i % 2 ? DetectorMachine::kWatched : "");
            (void)m.detector.accessPoint();
            if (i % 5 == 0)
                m.detector.stop();
        }
        // The last command has to be a stop, since the final checks expect Idle; the scans that
        // may still arrive add samples but do not change the state.
        m.detector.stop();
        done.store(true);
    });
    while (!done.load()) {
        m.detector.onStateMonitorProcessTimeout();
        (void)m.detector.getLog();
        // Starts and stops from the control thread reach the timer as queued calls, which run here
        // on the timer's thread.
        QCoreApplication::processEvents();
    }
    // Both threads use the detector by reference, so they must end before it goes out of scope.
    scans.join();
    control.join();
    // The loop may leave before the last stop has been delivered. Queued calls run in the order
    // they were posted, so that stop takes effect after every start.
    QCoreApplication::processEvents(); // the queued timer commands
    EXPECT_EQ(m.detector.state(), WiFiSonicHandoff::Idle);
    EXPECT_FALSE(m.detector.isTimerRunning());
}
