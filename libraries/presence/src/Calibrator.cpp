/*
 * Prepares exit detection by choosing an access point to watch and recording how its surroundings
 * look while the signal is steady. The calls build on each other: findCandidate proposes a BSSID,
 * setTarget fixes it and sets the window to fill, isComplete and progress follow the filling, and
 * collectSummaries hands out the result. Without a target the later calls report false, zero or
 * nothing.
 */
#include "presence/Calibrator.h"

#include <cmath>

namespace {

bool isSteady(const AccessPointStats& stats) { return std::sqrt(stats.rssiVariance) < Calibrator::kSteadyStdDev; }

} // namespace

Calibrator::Calibrator(std::shared_ptr<const PresenceClock> clock, int window)
    : m_table(AccessPointTable::Options{window, true, false}, std::move(clock))
{
}

void Calibrator::addSample(const wlan::Network& network)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_table.addSample(network);
}

// Picks the steady access point with a full window and the highest filtered mean, that is the
// strongest one.
bool Calibrator::findCandidate(std::string& bssid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const AccessPointStats* best = nullptr;
    std::size_t steady = 0;
    for (const auto& [key, stats] : m_table.entries()) {
        if (int(stats.rawWindow.size()) < m_table.window() || !isSteady(stats))
            continue;
        ++steady;
        if (!best || stats.filteredMean > best->filteredMean)
            best = &stats;
    }
    // More than half of all entries must be steady, counting those with unfilled windows against
    // it: of 5 entries, 5 / 2 = 2, so 3 are needed.
    if (steady > m_table.entries().size() / 2 && best) {
        bssid = best->bssid;
        return true;
    }
    return false;
}

// Entries that are kept bring their samples along, so the target need not start from zero.
void Calibrator::setTarget(const std::string& bssid, int window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_target = bssid;
    auto& entries = m_table.entries();
    for (auto it = entries.begin(); it != entries.end();) {
        if (std::sqrt(it->second.rssiVariance) > kSteadyStdDev)
            it = entries.erase(it);
        else
            ++it;
    }
    m_table.setWindow(window);
}

bool Calibrator::isComplete()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_target.empty())
        return false;
    // A target without an entry gets an empty one here and so reads as zero samples.
    return int(m_table.entries()[m_target].rawWindow.size()) == m_table.window();
}

float Calibrator::progress()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_target.empty())
        return 0.0f;
    const auto it = m_table.entries().find(m_target);
    if (it == m_table.entries().end() || m_table.window() <= 0)
        return 0.0f;
    return float(it->second.rawWindow.size()) / float(m_table.window()) * 100.0f;
}

float Calibrator::sampleRate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_target.empty() ? 0.0f : m_table.sampleRate(m_target);
}

void Calibrator::collectSummaries(std::unordered_map<std::string, AccessPointSummary>& summaries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_target.empty() || m_table.entries().find(m_target) == m_table.entries().end())
        return;
    // Integer division: a window of 7 gives 28 / 5 = 5, so another access point needs at least 6
    // samples. The target is included whatever its count or steadiness.
    const float enough = float((4 * m_table.window()) / 5);
    for (const auto& [key, stats] : m_table.entries()) {
        if (key == m_target || (stats.rssiCount > enough && isSteady(stats)))
            summaries[key] = stats.summary();
    }
}

std::string Calibrator::target()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_target;
}
