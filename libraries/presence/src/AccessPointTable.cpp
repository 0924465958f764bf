/*
 * Turns each Wi-Fi sighting into running statistics per access point: a raw signal window, a
 * Kalman-filtered window and a distance window. addSample fills them in that order, because the
 * filter takes its noise from the raw variance and the distance comes from the filtered value.
 * Staleness and sample rate are measured on the local monotonic clock, while the timestamp carried
 * by the network tells a repeated sighting from a new one. The table takes no lock itself; the
 * calibrator and the detectors call it under their own mutex.
 */
#include "presence/AccessPointTable.h"

#include "presence/PresenceClock.h"
#include "presence/SignalDistance.h"
#include "wlan/IWlanManager.h"

#include <cmath>

namespace {

// Variance is the mean squared deviation, divided by the count and not by count minus one, so a
// single sample gives 0. Values −50 and −54 give mean −52 and variance 4.
template <typename Window, typename Value>
WindowMoments moments(const Window& window, Value value)
{
    WindowMoments m;
    if (window.empty())
        return m;
    m.count = float(window.size());
    float sum = 0.0f;
    for (const auto& item : window)
        sum += value(item);
    m.mean = sum / m.count;
    float squares = 0.0f;
    for (const auto& item : window) {
        const float d = value(item) - m.mean;
        squares += d * d;
    }
    m.variance = squares / m.count;
    return m;
}

// The empty check ends the loop for a negative size, where the size comparison alone would stay
// true and pop from an empty deque.
template <typename Window>
void keepNewest(Window& window, int size)
{
    while (int(window.size()) > size && !window.empty())
        window.pop_front();
}

} // namespace

WindowMoments momentsOf(const std::deque<SignalSample>& window)
{
    return moments(window, [](const SignalSample& s) { return s.value; });
}

WindowMoments momentsOf(const std::deque<float>& window)
{
    return moments(window, [](float v) { return v; });
}

AccessPointTable::AccessPointTable(Options options, std::shared_ptr<const PresenceClock> clock,
                                   std::shared_ptr<const BaseUnitCandidateRules> rules)
    : m_options(options), m_clock(clock ? std::move(clock) : systemPresenceClock()),
      m_rules(rules ? std::move(rules) : std::make_shared<const BaseUnitCandidateRules>(BaseUnitCandidateRules::defaults()))
{
}

void AccessPointTable::addSample(const wlan::Network& network)
{
    if (network.bssid.empty())
        return;
    AccessPointStats& stats = m_entries[network.bssid];
    const std::int64_t now = m_clock->monotonicMs();
    const std::int64_t timestamp = std::int64_t(network.timestamp);
    // Leaving here keeps lastSystime unchanged, so a cached sighting that is reported over and
    // over still goes stale. The comparison is with the newest raw sample alone.
    if (!stats.rawWindow.empty() && stats.rawWindow.back().timestamp == timestamp)
        return; // the same sighting reported again

    stats.rawWindow.push_back(SignalSample{float(network.rssi), float(network.linkQuality), timestamp, now});
    keepNewest(stats.rawWindow, m_options.window);
    stats.rssiLatest = float(network.rssi);
    stats.bssid = network.bssid;
    stats.ssid = network.ssid;
    stats.lastSystime = now;
    stats.lastTimestamp = timestamp;

    WindowMoments raw = momentsOf(stats.rawWindow);
    // A full window with a standard deviation above 4 (variance above 16) loses its oldest sample,
    // so it is no longer full: 7 samples become 6. Whoever waits for a full window therefore waits
    // until the signal settles.
    if (m_options.trimUnsteadyWindow && int(stats.rawWindow.size()) == m_options.window &&
        std::sqrt(raw.variance) > 4.0f) {
        stats.rawWindow.pop_front();
        raw = momentsOf(stats.rawWindow);
    }
    stats.rssiMean = raw.mean;
    stats.rssiVariance = raw.variance;
    stats.rssiCount = raw.count;

    if (m_options.markCandidates)
        stats.isCandidate = m_rules->isBaseUnitCandidate(network);

    // Must follow the raw statistics, since the filter reads rssiLatest, rssiVariance and
    // lastTimestamp.
    filterStep(stats, now);

    const float distance = distanceFromRssi(stats.filteredRssi);
    stats.distanceWindow.push_back(distance);
    keepNewest(stats.distanceWindow, m_options.window);
    stats.distanceLatest = distance;
    const WindowMoments d = momentsOf(stats.distanceWindow);
    stats.distanceMean = d.mean;
    stats.distanceVariance = d.variance;
    stats.distanceCount = d.count;
}

void AccessPointTable::filterStep(AccessPointStats& stats, std::int64_t now) const
{
    // Taken before the new value is pushed, so filteredMean and filteredVariance lag one sample
    // behind filteredRssi and filteredCount.
    const WindowMoments before = momentsOf(stats.filteredWindow);
    stats.filteredMean = before.mean;
    stats.filteredVariance = before.variance;
    // Once there is history, the noise terms follow what the windows show.
    if (!stats.filteredWindow.empty() && stats.rssiVariance > 0.001f) {
        // R follows the raw scatter and Q the filtered scatter. The 0.001 limit above keeps a flat
        // raw window from driving R to zero.
        stats.kalmanR = stats.rssiVariance;
        stats.kalmanQ = stats.filteredVariance;
    }
    const float predicted = stats.kalmanQ + stats.kalmanP;
    // With predicted = 1 and R = 3 the gain is 0.25: an estimate of −50 and a reading of −54 give
    // −51, and P becomes 0.75. A noisier signal raises R and so moves the estimate less.
    const float gain = predicted / (predicted + stats.kalmanR);
    stats.kalmanX = stats.kalmanX + gain * (stats.rssiLatest - stats.kalmanX);
    stats.kalmanP = (1.0f - gain) * predicted;
    stats.filteredRssi = stats.kalmanX;

    stats.filteredWindow.push_back(SignalSample{stats.filteredRssi, 0.0f, stats.lastTimestamp, now});
    keepNewest(stats.filteredWindow, m_options.window);
    stats.filteredCount = float(stats.filteredWindow.size());
}

// An entry exactly kStaleMs old stays. An empty spare protects nothing, as addSample stores no
// empty BSSID.
void AccessPointTable::evictStale(const std::string& spare)
{
    const std::int64_t now = m_clock->monotonicMs();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first != spare && now - it->second.lastSystime > kStaleMs)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

// Samples per second from the oldest raw sample until now, not until the newest one, so the rate
// sinks during silence. Four samples, the oldest 8000 ms old, give 0.5.
float AccessPointTable::sampleRate(const std::string& bssid) const
{
    const auto it = m_entries.find(bssid);
    if (it == m_entries.end() || it->second.rawWindow.empty())
        return 0.0f;
    const std::int64_t span = m_clock->monotonicMs() - it->second.rawWindow.front().systime;
    if (span <= 0)
        return 0.0f;
    return float(double(it->second.rawWindow.size()) / (double(span) / 1000.0));
}
