/*
 * Keeps live statistics of the access points heard and, when asked, ranks those marked as Base
 * Unit candidates by signal strength. Samples come in through addSample under the mutex; a gain
 * change takes effect at the next candidates call.
 */
#include "presence/EnterDetector.h"

#include <algorithm>

EnterDetector::EnterDetector(std::shared_ptr<const PresenceClock> clock,
                             std::shared_ptr<const BaseUnitCandidateRules> rules, int window, float gain)
    : m_live(AccessPointTable::Options{window, false, true}, std::move(clock), std::move(rules)), m_gain(gain)
{
}

void EnterDetector::addSample(const wlan::Network& network)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.addSample(network);
}

void EnterDetector::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.entries().clear();
}

// The default gain 1.85 gives −71.225; a gain of 3 gives −115.5 and is held at −85.
float EnterDetector::thresholdFor(float gain)
{
    if (gain <= 0.0f)
        return -38.5f;
    return std::min(std::max(gain * -38.5f, -85.0f), -10.0f);
}

void EnterDetector::candidates(std::vector<EnterCandidate>& out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.evictStale(std::string());
    const float threshold = thresholdFor(m_gain.load());
    for (const auto& [bssid, stats] : m_live.entries()) {
        // Both values are negative, so a stronger signal gives a smaller ratio: −60 / −71.225 is
        // about 0.84.
        if (stats.isCandidate)
            out.push_back(EnterCandidate{stats.bssid, stats.filteredRssi, stats.distanceLatest,
                                         stats.filteredRssi / threshold});
    }
    std::sort(out.begin(), out.end(),
              [](const EnterCandidate& a, const EnterCandidate& b) { return a.ratio < b.ratio; });
}
