// Per-access-point statistics: the filter and distance numbers (checked against an independent
// single-precision recomputation in python3), windows, repeats, the calibrator's trim, the
// candidate rules, staleness and the sample rate.
#include "ManualPresenceClock.h"
#include "Networks.h"

#include "presence/AccessPointTable.h"
#include "presence/BaseUnitCandidateRules.h"
#include "presence/EnterDetector.h"
#include "presence/SignalDistance.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Table {
    explicit Table(AccessPointTable::Options options) : table(options, clock) {}
    std::shared_ptr<ManualPresenceClock> clock = std::make_shared<ManualPresenceClock>();
    AccessPointTable table;
    const AccessPointStats& at(const std::string& bssid) { return table.entries().at(bssid); }
};

} // namespace

TEST(Statistics, FirstReadingFiltersAndEstimatesDistance)
{
    Table t({7, false, false});
    t.table.addSample(network("AABBCC000001", -60, 1));
    const AccessPointStats& s = t.at("AABBCC000001");
    EXPECT_FLOAT_EQ(s.rssiMean, -60.0f);
    EXPECT_FLOAT_EQ(s.rssiVariance, 0.0f);
    EXPECT_FLOAT_EQ(s.rssiCount, 1.0f);
    // The filtered window was empty, so Q and R keep their start values: Pp = 100.1.
    EXPECT_FLOAT_EQ(s.kalmanQ, 0.1f);
    EXPECT_FLOAT_EQ(s.kalmanR, 3.0f);
    EXPECT_NEAR(s.filteredRssi, -58.2541, 1e-4);
    EXPECT_NEAR(s.kalmanP, 2.91271, 1e-5);
    EXPECT_NEAR((s.filteredRssi - 0.0f) / (-60.0f), 0.970902, 1e-6); // K, from X = 0 + K (−60 − 0)
    EXPECT_FLOAT_EQ(s.filteredCount, 1.0f);
    EXPECT_NEAR(s.distanceLatest, 39.5261, 1e-4);
    EXPECT_EQ(s.ssid, "Office");
    EXPECT_EQ(s.lastTimestamp, 1);
    EXPECT_EQ(s.lastSystime, t.clock->monotonicMs());
}

TEST(Statistics, DistanceModel)
{
    const struct {
        float rssi;
        double distance;
    } cases[] = {{-38.5f, 5.0}, {-45.0f, 9.87244}, {-55.0f, 28.1171}, {-50.0f, 16.6609}, {-10.0f, 0.253230},
                 {-32.5f, 2.66835}};
    for (const auto& c : cases)
        EXPECT_NEAR(distanceFromRssi(c.rssi), c.distance, 5e-5 * c.distance) << c.rssi;
}

TEST(Statistics, FourthReadingLeavesEveryWindowOfThree)
{
    Table t({3, false, false});
    for (int i = 0; i < 4; ++i) {
        t.clock->advance(500);
        t.table.addSample(network("AABBCC000001", -50 - 2 * i, std::uint32_t(10 + i)));
    }
    const AccessPointStats& s = t.at("AABBCC000001");
    ASSERT_EQ(s.rawWindow.size(), 3u);
    EXPECT_EQ(s.rawWindow.front().timestamp, 11); // the first reading is gone
    EXPECT_FLOAT_EQ(s.rssiCount, 3.0f);
    EXPECT_FLOAT_EQ(s.rssiMean, -54.0f);           // −52, −54, −56
    EXPECT_NEAR(s.rssiVariance, 8.0f / 3.0f, 1e-5); // population variance
    EXPECT_EQ(s.filteredWindow.size(), 3u);
    EXPECT_FLOAT_EQ(s.filteredCount, 3.0f);
    EXPECT_EQ(s.distanceWindow.size(), 3u);
    EXPECT_FLOAT_EQ(s.distanceCount, 3.0f);
}

TEST(Statistics, RepeatedTimestampChangesNothing)
{
    Table t({7, false, true});
    t.table.addSample(network("02A0C1000001", -60, 42, "Room"));
    const AccessPointStats before = t.at("02A0C1000001");
    t.clock->advance(2000);
    t.table.addSample(network("02A0C1000001", -40, 42, "Other"));
    const AccessPointStats& after = t.at("02A0C1000001");
    EXPECT_EQ(after.rawWindow.size(), 1u);
    EXPECT_EQ(after.lastSystime, before.lastSystime);
    EXPECT_EQ(after.ssid, "Room");
    EXPECT_FLOAT_EQ(after.rssiLatest, -60.0f);
    EXPECT_FLOAT_EQ(after.filteredRssi, before.filteredRssi);
    EXPECT_FLOAT_EQ(after.kalmanP, before.kalmanP);
    // A network without a BSSID makes no entry at all.
    t.table.addSample(network("", -40, 43));
    EXPECT_EQ(t.table.entries().size(), 1u);
}

TEST(Statistics, CalibratorTrimsAnUnsteadyFullWindow)
{
    // Seven readings whose standard deviation exceeds 4 dB: the calibrator's table keeps six, the
    // detectors' table all seven. Steady readings fill the window in both.
    const struct {
        int values[7];
        bool trim;
        std::size_t kept;
    } cases[] = {
        {{-50, -60, -50, -60, -50, -60, -50}, true, 6u},
        {{-50, -60, -50, -60, -50, -60, -50}, false, 7u},
        {{-50, -52, -50, -52, -50, -52, -50}, true, 7u},
    };
    for (const auto& c : cases) {
        Table t({7, c.trim, false});
        for (int i = 0; i < 7; ++i)
            t.table.addSample(network("AABBCC000001", c.values[i], std::uint32_t(i + 1)));
        const AccessPointStats& s = t.at("AABBCC000001");
        EXPECT_EQ(s.rawWindow.size(), c.kept) << c.trim;
        EXPECT_FLOAT_EQ(s.rssiCount, float(c.kept));
        EXPECT_EQ(s.rawWindow.back().timestamp, 7);
    }
}

TEST(Statistics, BaseUnitCandidateRules)
{
    const BaseUnitCandidateRules rules = BaseUnitCandidateRules::defaults();
    const struct {
        const char* bssid;
        const char* ssid;
        bool candidate;
    } cases[] = {
        {"02A0C1112233", "Room A", true},
        {"02A0C6112233", "", true},
        {"02A0C1", "Room A", false},         // exactly six characters
        {"02A0C11", "Room A", true},         // more than six
        {"02a0c1112233", "Room A", false},   // the OUI compares exactly
        {"02A0C7112233", "Room A", false},   // not among the six
        {"0A0B0C112233", "Room A", false},   // another maker
        {"02A0C1112233", "lpm-Room", false}, // excluded prefix in other letter case
        {"02A0C1112233", "LPCLASSIC 5", false},
        {"02A0C1112233", "oldrx", false},
        {"02A0C1112233", "LP", true},        // shorter than every prefix
        {"02A0C1112233", "Room LPM-", true}, // prefix, not substring
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules.isBaseUnitCandidate(network(c.bssid, -50, 1, c.ssid)), c.candidate) << c.bssid << " " << c.ssid;

    // The detectors' tables mark candidates; the calibrator's does not.
    Table marking({7, false, true});
    marking.table.addSample(network("02A0C1112233", -50, 1, "Room A"));
    EXPECT_TRUE(marking.at("02A0C1112233").isCandidate);
    Table plain({7, true, false});
    plain.table.addSample(network("02A0C1112233", -50, 1, "Room A"));
    EXPECT_FALSE(plain.at("02A0C1112233").isCandidate);
}

TEST(Statistics, SampleRateAndStaleEntries)
{
    Table t({7, false, false});
    EXPECT_FLOAT_EQ(t.table.sampleRate("AABBCC000001"), 0.0f); // no entry
    // Four readings in the same millisecond: no time has passed, so no rate (not a division by 0).
    for (int i = 0; i < 4; ++i)
        t.table.addSample(network("AABBCC000001", -50, std::uint32_t(i + 1)));
    EXPECT_FLOAT_EQ(t.table.sampleRate("AABBCC000001"), 0.0f);

    Table r({7, false, false});
    for (int i = 0; i < 4; ++i) {
        r.table.addSample(network("AABBCC000001", -50, std::uint32_t(i + 1)));
        r.clock->advance(500);
    }
    EXPECT_FLOAT_EQ(r.table.sampleRate("AABBCC000001"), 2.0f); // four readings, the oldest 2000 ms ago

    // Staleness: more than 90000 ms since the last reading; the spared entry stays.
    r.table.addSample(network("AABBCC000002", -50, 1));
    r.clock->advance(90000);
    r.table.addSample(network("AABBCC000003", -50, 1));
    r.table.evictStale("AABBCC000001");
    EXPECT_EQ(r.table.entries().count("AABBCC000001"), 1u); // spared, though stale
    EXPECT_EQ(r.table.entries().count("AABBCC000002"), 1u); // exactly 90000 ms: not yet stale
    r.clock->advance(1);
    r.table.evictStale(std::string());
    EXPECT_EQ(r.table.entries().count("AABBCC000001"), 0u);
    EXPECT_EQ(r.table.entries().count("AABBCC000002"), 0u);
    EXPECT_EQ(r.table.entries().count("AABBCC000003"), 1u);
}

TEST(Statistics, EnterThresholdsAndRatios)
{
    const struct {
        float gain;
        float threshold;
    } cases[] = {{1.85f, -71.225f}, {3.0f, -85.0f}, {0.1f, -10.0f}, {0.0f, -38.5f}, {-1.0f, -38.5f}, {1.0f, -38.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(EnterDetector::thresholdFor(c.gain), c.threshold, 1e-4) << c.gain;
    const float t = EnterDetector::thresholdFor(1.85f);
    EXPECT_NEAR(-60.0f / t, 0.8424, 1e-4);
    EXPECT_NEAR(-75.0f / t, 1.0530, 1e-4);
    EXPECT_FLOAT_EQ(-71.225f / t, 1.0f);
}
