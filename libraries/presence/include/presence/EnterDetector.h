#pragma once

#include "presence/AccessPointTable.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

struct EnterCandidate {
    std::string bssid;
    float filteredRssi = 0.0f;
    float distance = 0.0f;
    float ratio = 0.0f; // filteredRssi / threshold: below 1 is stronger than the threshold
};

// Lists, once per tick, the access points that look like a Base Unit's radio with how strong their
// filtered signal is against a threshold derived from a gain. Operations hold the detector's mutex
// (taken inside the presence detector's), except setGain, which only swaps an atomic value.
class EnterDetector {
public:
    static constexpr float kDefaultGain = 1.85f;

    EnterDetector(std::shared_ptr<const PresenceClock> clock, std::shared_ptr<const BaseUnitCandidateRules> rules,
                  int window = 3, float gain = kDefaultGain);

    void addSample(const wlan::Network& network);
    void setGain(float gain) { m_gain.store(gain); }
    float gain() const { return m_gain.load(); }
    void reset();
    // Drops stale entries, then lists the candidates sorted by ratio, ascending.
    void candidates(std::vector<EnterCandidate>& out);

    // gain × −38.5 within −85..−10; −38.5 for a gain of 0 or less.
    static float thresholdFor(float gain);

private:
    std::mutex m_mutex;
    AccessPointTable m_live;
    std::atomic<float> m_gain;
};
