// Calibration, the exit detector's bands, hold time and vote, and the enter detector's list.
#include "ManualPresenceClock.h"
#include "Networks.h"

#include "presence/Calibrator.h"
#include "presence/EnterDetector.h"
#include "presence/ExitDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const std::string kWatched = "AABBCC000001";

std::string ap(int i) { return "AABBCC0000" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

// Readings of one access point: steady ones alternate by 1 dB, unsteady ones by 10 dB.
std::vector<int> steadyAround(int rssi, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(rssi - (i % 2));
    return v;
}
std::vector<int> unsteadyAround(int rssi, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(rssi - 10 * (i % 2));
    return v;
}

struct CalibratorFixture {
    std::shared_ptr<ManualPresenceClock> clock = std::make_shared<ManualPresenceClock>();
    Calibrator calibrator{clock, 7};
    std::uint32_t timestamp = 100;
    void feed(const std::string& bssid, const std::vector<int>& readings)
    {
        for (int rssi : readings)
            calibrator.addSample(network(bssid, rssi, ++timestamp));
    }
};

AccessPointSummary calibrated(float filteredMean, float rssiVariance, const std::string& bssid = kWatched)
{
    AccessPointSummary s;
    s.bssid = bssid;
    s.filteredMean = filteredMean;
    s.rssiVariance = rssiVariance;
    return s;
}

} // namespace

TEST(Calibration, CandidateNeedsMoreThanHalfSteady)
{
    // Five access points: three steady (strongest filtered mean wins), then only two steady.
    {
        CalibratorFixture f;
        f.feed(ap(1), steadyAround(-60, 7));
        f.feed(ap(2), steadyAround(-45, 7));
        f.feed(ap(3), steadyAround(-70, 7));
        f.feed(ap(4), unsteadyAround(-40, 7));
        f.feed(ap(5), steadyAround(-30, 5)); // steady but its window is not full
        std::string found = "untouched";
        ASSERT_TRUE(f.calibrator.findCandidate(found));
        EXPECT_EQ(found, ap(2));
    }
    {
        CalibratorFixture f;
        f.feed(ap(1), steadyAround(-60, 7));
        f.feed(ap(2), steadyAround(-45, 7));
        f.feed(ap(3), unsteadyAround(-50, 7));
        f.feed(ap(4), unsteadyAround(-40, 7));
        f.feed(ap(5), steadyAround(-30, 3));
        std::string found = "untouched";
        EXPECT_FALSE(f.calibrator.findCandidate(found));
        EXPECT_EQ(found, "untouched");
    }
    {
        CalibratorFixture f;
        f.feed(ap(1), steadyAround(-60, 7));
        std::string found;
        EXPECT_TRUE(f.calibrator.findCandidate(found));
        EXPECT_EQ(found, ap(1));
    }
}

TEST(Calibration, TargetProgressCompletionAndSummaries)
{
    CalibratorFixture f;
    EXPECT_FLOAT_EQ(f.calibrator.progress(), 0.0f); // no target
    f.feed(ap(1), steadyAround(-50, 1));             // the target, one reading
    f.feed(ap(2), steadyAround(-60, 6));             // steady, six readings: summarised
    f.feed(ap(3), steadyAround(-60, 5));             // steady, five readings: too few
    f.feed(ap(4), {-40, -60, -40, -60, -40, -60});   // six, unsteady: dropped by setTarget
    f.calibrator.setTarget(ap(1), 7);
    EXPECT_EQ(f.calibrator.target(), ap(1));

    std::unordered_map<std::string, AccessPointSummary> summaries;
    f.calibrator.collectSummaries(summaries);
    EXPECT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries.count(ap(1)), 1u);
    EXPECT_EQ(summaries.count(ap(2)), 1u);

    f.feed(ap(1), steadyAround(-50, 3));
    EXPECT_NEAR(f.calibrator.progress(), 4.0f / 7.0f * 100.0f, 1e-4); // about 57.14
    EXPECT_FALSE(f.calibrator.isComplete());
    f.feed(ap(1), steadyAround(-50, 3));
    EXPECT_TRUE(f.calibrator.isComplete());
    EXPECT_FLOAT_EQ(f.calibrator.progress(), 100.0f);
}

TEST(Calibration, UnsteadyTargetIsDroppedAndRefilled)
{
    CalibratorFixture f;
    f.feed(ap(1), {-40, -60, -40, -60});
    f.calibrator.setTarget(ap(1), 7);
    EXPECT_FLOAT_EQ(f.calibrator.progress(), 0.0f); // erased
    EXPECT_FALSE(f.calibrator.isComplete());        // looked up afresh, empty
    std::unordered_map<std::string, AccessPointSummary> summaries;
    f.calibrator.collectSummaries(summaries);
    ASSERT_EQ(summaries.size(), 1u); // the fresh, empty entry of the target
    f.feed(ap(1), steadyAround(-50, 7));
    EXPECT_TRUE(f.calibrator.isComplete());
}

TEST(ExitDetection, Bands)
{
    const struct {
        float mean, variance, gain;
        float upper, lower, nearD, farD;
    } cases[] = {
        {-50.0f, 4.0f, 1.25f, -45.0f, -55.0f, 9.87244f, 28.1171f},      // std 2 → s = 4
        {-20.0f, 100.0f, 1.25f, -10.0f, -32.5f, 0.253230f, 7.5f},       // clamped; far raised to 7.5
        {-50.0f, 4.0f, 0.0f, -50.0f, -50.0f, 16.6609f, 16.6609f},       // equal edges, no halving
        {-80.0f, 25.0f, 1.25f, -73.75f, -85.0f, 200.098f, 649.541f},    // lower edge raised to −85
    };
    for (const auto& c : cases) {
        const ExitEvaluation e =
            ExitDetector::evaluationFor(calibrated(c.mean, c.variance), AccessPointStats(), c.gain, c.gain);
        EXPECT_FLOAT_EQ(e.upperRssi, c.upper) << c.mean;
        EXPECT_FLOAT_EQ(e.lowerRssi, c.lower) << c.mean;
        EXPECT_NEAR(e.nearDistance, c.nearD, 2e-3 * c.nearD) << c.mean;
        EXPECT_NEAR(e.farDistance, c.farD, 2e-3 * c.farD) << c.mean;
        EXPECT_LE(e.nearDistance, e.farDistance);
    }
}

namespace {

// A walk away from the room and back, 3 dB per scan (the filter follows a trend, not a jump), each
// end held for ten scans with 1 dB of noise so that the filtered windows settle.
std::vector<int> walkOut()
{
    std::vector<int> v;
    for (int r = -53; r > -90; r -= 3)
        v.push_back(r);
    for (int i = 0; i < 10; ++i)
        v.push_back(-90 - (i % 2));
    return v;
}
std::vector<int> walkBack()
{
    std::vector<int> v;
    for (int r = -87; r < -50; r += 3)
        v.push_back(r);
    for (int i = 0; i < 10; ++i)
        v.push_back(-50 - (i % 2));
    return v;
}

// An exit detector calibrated on the watched access point and `others` more, all at −50 dBm with
// std 2 (band −45..−55 dBm, far distance 28.1), each heard seven times inside the band.
struct ExitFixture {
    std::shared_ptr<ManualPresenceClock> clock = std::make_shared<ManualPresenceClock>();
    ExitDetector detector{clock, std::make_shared<const BaseUnitCandidateRules>(BaseUnitCandidateRules::defaults())};
    int others;
    std::uint32_t timestamp = 1000;

    explicit ExitFixture(int otherCount) : others(otherCount)
    {
        std::unordered_map<std::string, AccessPointSummary> summaries;
        summaries[kWatched] = calibrated(-50.0f, 4.0f);
        for (int i = 2; i < 2 + others; ++i)
            summaries[ap(i)] = calibrated(-50.0f, 4.0f, ap(i));
        detector.setCalibration(kWatched, summaries);
        for (int i = 0; i < 7; ++i)
            scan(-50 - (i % 2), 0);
        detector.activate(kWatched, true);
    }
    // One scan: the watched access point and the first `walking` others at `rssi`, the rest steady.
    void scan(int rssi, int walking)
    {
        ++timestamp;
        detector.addSample(network(kWatched, rssi, timestamp));
        for (int i = 0; i < others; ++i)
            detector.addSample(network(ap(i + 2), i < walking ? rssi : -50 - int(timestamp % 2), timestamp));
    }
    void walk(const std::vector<int>& readings, int walking = 0)
    {
        for (int rssi : readings)
            scan(rssi, walking);
    }
    ExitResult tick(bool* decided = nullptr)
    {
        ExitDetector::Decisions decisions;
        ExitResult result;
        const bool ok = detector.evaluate(decisions) && detector.decide(decisions, result);
        if (decided)
            *decided = ok;
        return result;
    }
};

} // namespace

TEST(ExitDetection, HoldTimeBeyondTheBand)
{
    ExitFixture f(0);
    f.walk(walkOut());
    f.clock->advance(2000);
    ExitResult r = f.tick();
    EXPECT_GT(r.decision.diff, 0.1f);
    EXPECT_FALSE(r.isExited);
    f.clock->advance(6000); // 8000 ms since activation: not more than the hold time
    EXPECT_FALSE(f.tick().isExited);
    f.clock->advance(1);
    r = f.tick();
    EXPECT_TRUE(r.isExited);
    EXPECT_EQ(r.decision.outsideTime, 8001);
    EXPECT_TRUE(r.isActive);
    EXPECT_EQ(r.totalAp, 1);

    // One tick back inside the band restarts the hold time.
    f.walk(walkBack());
    f.clock->advance(2000);
    r = f.tick();
    EXPECT_LE(r.decision.diff, 0.1f);
    EXPECT_FALSE(r.isExited);
    f.walk(walkOut());
    f.clock->advance(8000);
    r = f.tick();
    EXPECT_FALSE(r.isExited);
    EXPECT_EQ(r.decision.outsideTime, 8000);
    f.clock->advance(2000);
    EXPECT_TRUE(f.tick().isExited);
}

TEST(ExitDetection, VoteOfTheOtherAccessPoints)
{
    const struct {
        int others;
        int outside;
        bool exited;
        bool falseAlarm;
        int voteCnt;
    } cases[] = {
        {4, 1, false, true, 1}, // five in all, one other outside: 1 < 5 / 2
        {4, 2, true, false, 2}, // two others outside: the exit stands
        {2, 0, true, false, 0}, // three in all: no vote
    };
    for (const auto& c : cases) {
        ExitFixture f(c.others);
        f.walk(walkOut(), c.outside);
        f.clock->advance(9000);
        const ExitResult r = f.tick();
        EXPECT_EQ(r.totalAp, c.others + 1) << c.others << "/" << c.outside;
        EXPECT_EQ(r.voteCnt, c.voteCnt) << c.others << "/" << c.outside;
        EXPECT_EQ(r.isExited, c.exited) << c.others << "/" << c.outside;
        EXPECT_EQ(r.falseAlarm, c.falseAlarm) << c.others << "/" << c.outside;
    }
}

TEST(ExitDetection, SilentWatchedAccessPointAndThinOthers)
{
    ExitFixture f(3);
    // An access point with fewer than seven filtered values takes no part in the vote, but its
    // time inside the band is kept.
    std::unordered_map<std::string, AccessPointSummary> more;
    more[ap(9)] = calibrated(-50.0f, 4.0f, ap(9));
    f.detector.setCalibration(kWatched, more);
    f.detector.activate(kWatched, true);
    f.detector.addSample(network(ap(9), -50, 1));
    f.clock->advance(2000);
    ExitResult r = f.tick();
    EXPECT_EQ(r.totalAp, 4);
    EXPECT_EQ(f.detector.profile(kWatched).lastInside.at(ap(9)), f.clock->monotonicMs());
    // Setting the calibration again resets the gain.
    f.detector.setGain(kWatched, 2.0f);
    EXPECT_FLOAT_EQ(f.detector.profile(kWatched).gain, 2.0f);
    f.detector.setCalibration(kWatched, more);
    EXPECT_FLOAT_EQ(f.detector.profile(kWatched).gain, 1.25f);

    // Only the others are heard for 90 s: the watched one is not recent, so the detection ends;
    // its entry is spared from eviction while the stale ap(9) goes.
    for (int step = 0; step < 46; ++step) {
        f.clock->advance(2000);
        ++f.timestamp;
        for (int i = 2; i < 5; ++i)
            f.detector.addSample(network(ap(i), -50 - int(f.timestamp % 2), f.timestamp));
    }
    bool decided = false;
    r = f.tick(&decided);
    ASSERT_TRUE(decided);
    EXPECT_FALSE(r.isActive);
    EXPECT_EQ(r.totalAp, 4);
    EXPECT_EQ(f.detector.profile(kWatched).lastInside.count(ap(9)), 1u);
}

TEST(EnterDetection, CandidatesSortedStaleDroppedAndReset)
{
    auto clock = std::make_shared<ManualPresenceClock>();
    EnterDetector detector(clock, std::make_shared<const BaseUnitCandidateRules>(BaseUnitCandidateRules::defaults()));
    std::uint32_t t = 0;
    for (int i = 0; i < 5; ++i) {
        ++t;
        detector.addSample(network("02A0C1000001", -75, t, "Room A"));
        detector.addSample(network("02A0C2000002", -55, t, "Room B"));
        detector.addSample(network("02A0C3000003", -50, t, "LegacyRoom")); // excluded line
        detector.addSample(network("0A0B0C000004", -40, t, "Office"));    // another maker
    }
    std::vector<EnterCandidate> list;
    detector.candidates(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].bssid, "02A0C2000002");
    EXPECT_LT(list[0].ratio, 1.0f);
    EXPECT_EQ(list[1].bssid, "02A0C1000001");
    EXPECT_GT(list[1].ratio, 1.0f);
    EXPECT_NEAR(list[0].ratio, list[0].filteredRssi / -71.225f, 1e-5);

    clock->advance(60000);
    detector.addSample(network("02A0C2000002", -55, ++t, "Room B"));
    clock->advance(30001);
    list.clear();
    detector.candidates(list); // Room A last heard 90001 ms ago: dropped
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bssid, "02A0C2000002");

    detector.reset();
    list.clear();
    detector.candidates(list);
    EXPECT_TRUE(list.empty());
}
