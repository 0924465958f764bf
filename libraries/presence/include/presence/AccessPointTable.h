#pragma once

#include "presence/AccessPointStats.h"
#include "presence/BaseUnitCandidateRules.h"

#include <memory>
#include <string>
#include <unordered_map>

class PresenceClock;
namespace wlan {
struct Network;
}

// Per-access-point signal statistics keyed by BSSID: windowed mean and variance of the raw RSSI, a
// Kalman-filtered RSSI with its window, and a distance estimate with its window. Every owner (the
// calibrator and the two detectors) keeps one and touches it only under its own mutex; the table
// itself takes no lock.
class AccessPointTable {
public:
    using Entries = std::unordered_map<std::string, AccessPointStats>;

    // Entries not heard for longer than this are stale.
    static constexpr std::int64_t kStaleMs = 90000;

    struct Options {
        int window = 7;
        // The calibrator's rule: a full raw window whose standard deviation is above 4 dB loses
        // its oldest reading.
        bool trimUnsteadyWindow = false;
        // The detectors' rule: each accepted reading sets isCandidate from the candidate rules.
        bool markCandidates = false;
    };

    AccessPointTable(Options options, std::shared_ptr<const PresenceClock> clock,
                     std::shared_ptr<const BaseUnitCandidateRules> rules = nullptr);

    int window() const { return m_options.window; }
    void setWindow(int window) { m_options.window = window; }

    // One scanned network: ignored without a BSSID or when it repeats the time stamp of the
    // newest reading of its access point; otherwise every statistic of the entry is updated.
    void addSample(const wlan::Network& network);
    // Erases every entry not heard for more than kStaleMs, except the one of `spare` (empty
    // spares nothing).
    void evictStale(const std::string& spare);
    // Readings per second in the entry's raw window: count / seconds since its oldest reading;
    // 0 without an entry, with an empty window, or when no time has passed since the oldest.
    float sampleRate(const std::string& bssid) const;

    Entries& entries() { return m_entries; }
    const Entries& entries() const { return m_entries; }
    const PresenceClock& clock() const { return *m_clock; }

private:
    void filterStep(AccessPointStats& stats, std::int64_t now) const;

    Options m_options;
    std::shared_ptr<const PresenceClock> m_clock;
    std::shared_ptr<const BaseUnitCandidateRules> m_rules;
    Entries m_entries;
};

// Population mean and variance in single precision; both 0 for an empty window.
struct WindowMoments {
    float mean = 0.0f;
    float variance = 0.0f;
    float count = 0.0f;
};
WindowMoments momentsOf(const std::deque<SignalSample>& window);
WindowMoments momentsOf(const std::deque<float>& window);
