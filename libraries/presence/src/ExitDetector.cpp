/*
 * Compares live distances with calibrated bands to judge whether the user has left. setCalibration
 * stores a profile per target, activate selects the one to watch, and addSample feeds the live
 * table. On each tick evaluate produces the single decisions and updates the hold times, then
 * decide takes those decisions and lets the other access points overrule the watched one. The
 * profiles, the current BSSID and the live table are shared under one mutex, which evaluate and
 * decide each take separately, so decide checks again that detection is active.
 */
#include "presence/ExitDetector.h"

#include "presence/PresenceClock.h"
#include "presence/SignalDistance.h"

#include <algorithm>
#include <cmath>

namespace {

StatGroup rawGroup(const AccessPointSummary& s) { return {s.rssiMean, s.rssiVariance, s.rssiLatest, s.rssiCount}; }
StatGroup filteredGroup(const AccessPointSummary& s)
{
    return {s.filteredMean, s.filteredVariance, s.filteredRssi, s.filteredCount};
}
StatGroup distanceGroup(const AccessPointSummary& s)
{
    return {s.distanceMean, s.distanceVariance, s.distanceLatest, s.distanceCount};
}

} // namespace

ExitDetector::ExitDetector(std::shared_ptr<const PresenceClock> clock,
                           std::shared_ptr<const BaseUnitCandidateRules> rules, int window)
    : m_live(AccessPointTable::Options{window, false, true}, std::move(clock), std::move(rules))
{
}

void ExitDetector::addSample(const wlan::Network& network)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.addSample(network);
}

// Summaries are merged by BSSID, so calibrated entries of an earlier run that are absent from the
// new set remain. The gain is reset here, which means setGain has to come afterwards to last.
void ExitDetector::setCalibration(const std::string& target,
                                  const std::unordered_map<std::string, AccessPointSummary>& summaries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ExitProfile& profile = m_profiles[target];
    profile.holdTime = 8000;
    profile.gain = 1.25f;
    const std::int64_t now = m_live.clock().monotonicMs();
    for (const auto& [bssid, summary] : summaries) {
        profile.calibration[bssid] = summary;
        profile.lastInside[bssid] = now;
    }
}

void ExitDetector::setGain(const std::string& bssid, float gain)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_profiles[bssid].gain = gain;
}

void ExitDetector::activate(const std::string& bssid, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_active = on;
    if (!on) {
        m_current.clear();
        return;
    }
    m_current = bssid;
    // Restarts the hold time of every calibrated access point, so time that passed between
    // calibration and activation does not count as time outside.
    const std::int64_t now = m_live.clock().monotonicMs();
    for (auto& [key, time] : m_profiles[bssid].lastInside)
        time = now;
}

// Builds the band around the calibrated filtered mean. Mean −50, variance 4 and gain 1.25 give
// spread max(4, 2) = 4, levels −45 and −55, and distances of about 9.9 (near) and 28.1 (far).
ExitEvaluation ExitDetector::evaluationFor(const AccessPointSummary& calibration, const AccessPointStats& live,
                                           float upperGain, float lowerGain)
{
    ExitEvaluation e;
    e.bssid = calibration.bssid.empty() ? live.bssid : calibration.bssid;
    e.calibrationRaw = rawGroup(calibration);
    e.liveRaw = rawGroup(live);
    e.calibrationFiltered = filteredGroup(calibration);
    e.liveFiltered = filteredGroup(live);
    e.calibrationDistance = distanceGroup(calibration);
    e.liveDistance = distanceGroup(live);
    e.lastSampleTime = live.lastSystime;

    e.referenceRssi = calibration.filteredMean;
    const float spread = std::max(4.0f, std::sqrt(calibration.rssiVariance));
    e.upperRssi = std::min(e.referenceRssi + spread * upperGain, -10.0f);
    e.lowerRssi = std::max(e.referenceRssi - spread * lowerGain, -85.0f);
    e.referenceDistance = distanceFromRssi(e.referenceRssi);
    e.nearDistance = distanceFromRssi(e.upperRssi);
    // The floor stops a very strong calibration from making a tiny band: a lower level of −40 is
    // only about 5.8 away, so 7.5 is used.
    e.farDistance = std::max(distanceFromRssi(e.lowerRssi), 7.5f);
    // The limits can cross on a very weak reference: −95 with an offset of 5 gives an upper level
    // of −90 but a lower level held at −85, which puts near beyond far.
    if (e.nearDistance > e.farDistance)
        e.nearDistance = e.farDistance * 0.5f;
    return e;
}

bool ExitDetector::evaluate(Decisions& decisions)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_active)
        return false;
    // The watched access point is spared, so after it falls silent it is still judged by its last
    // distance, with recent turning false.
    m_live.evictStale(m_current);
    const auto profileIt = m_profiles.find(m_current);
    if (profileIt == m_profiles.end() || m_live.entries().find(m_current) == m_live.entries().end())
        return false;
    ExitProfile& profile = profileIt->second;
    const float holdTime = float(profile.holdTime);
    const float gain = profile.gain;
    // Copies: the evaluations are computed from a consistent picture of calibration and live data.
    const auto calibration = profile.calibration;
    const AccessPointTable::Entries live = m_live.entries();

    const std::int64_t now = m_live.clock().monotonicMs();
    for (const auto& [bssid, summary] : calibration) {
        const auto liveIt = live.find(bssid);
        if (liveIt == live.end())
            continue;
        ExitDecision decision;
        decision.bssid = bssid;
        decision.evaluation = evaluationFor(summary, liveIt->second, gain, gain);
        decision.evaluation.bssid = bssid;
        decision.recent = now - decision.evaluation.lastSampleTime < AccessPointTable::kStaleMs;
        decision.diff = decision.evaluation.liveDistance.latest - decision.evaluation.farDistance;
        // A reference into the profile: the elapsed time is read first, and only then may the
        // branch below move the mark to now.
        std::int64_t& lastInside = profile.lastInside[bssid];
        decision.outsideTime = now - lastInside;
        // Being closer than the near edge also counts as inside here, as does an overshoot of up
        // to 0.1.
        if (decision.diff > 0.1f) {
            // Strictly longer than the hold time: last inside at 0 with 8000 ms to hold, a tick at
            // 8000 is not yet an exit, one at 10000 is.
            if (float(decision.outsideTime) > holdTime)
                decision.exited = true;
        } else {
            lastInside = now;
        }
        const AccessPointStats& stats = liveIt->second;
        // Access points that fail this test still had their lastInside updated above, so their
        // time outside is right once they qualify. The count of 7 is fixed, so a table window
        // below 7 would leave only the watched one.
        const bool counts = bssid == m_current ||
                            (stats.filteredCount >= 7.0f && std::sqrt(stats.filteredVariance) <= 4.0f && decision.recent);
        if (counts)
            decisions[bssid] = decision;
    }
    return !decisions.empty();
}

bool ExitDetector::decide(Decisions& decisions, ExitResult& result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_active || m_profiles.find(m_current) == m_profiles.end() ||
        m_live.entries().find(m_current) == m_live.entries().end())
        return false;
    // The lookup may add an entry to the map, and totalAp below counts it.
    const ExitDecision& watched = decisions[m_current]; // absent: zeroed, so not recent
    result = ExitResult();
    result.bssid = m_current;
    result.decision = watched;
    result.isActive = watched.recent;
    result.isExited = watched.exited;
    result.totalAp = int(decisions.size());
    for (const auto& [bssid, decision] : decisions) {
        if (bssid == m_current)
            continue;
        const ExitEvaluation& e = decision.evaluation;
        // Unlike the hold time, the vote also counts an access point that has come nearer than its
        // band, since that too shows movement.
        if (e.liveDistance.latest < e.nearDistance || e.liveDistance.latest > e.farDistance)
            ++result.voteCnt;
    }
    // With 5 decisions, 5 / 2 = 2, so one vote makes a false alarm and two confirm the exit. With
    // three or fewer, the watched access point decides alone.
    if (result.isExited && result.totalAp > 3 && result.voteCnt < result.totalAp / 2) {
        result.isExited = false;
        result.falseAlarm = true;
    }
    return true;
}

// Gives 0 while inactive, because activate clears the current BSSID when switching off.
float ExitDetector::sampleRate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_live.sampleRate(m_current);
}

// Returns a copy, with default values for an unknown BSSID, and creates no profile.
ExitProfile ExitDetector::profile(const std::string& bssid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_profiles.find(bssid);
    return it == m_profiles.end() ? ExitProfile() : it->second;
}
