#pragma once

#include "presence/AccessPointTable.h"
#include "presence/ExitTypes.h"

#include <mutex>
#include <string>
#include <unordered_map>

// Decides, once per tick, whether the user has left the room: the watched access point's live
// distance must stay beyond the far edge of its calibrated band for longer than the hold time, and
// enough of the other calibrated access points must have left their bands too. Every operation
// holds the detector's mutex, which is taken inside the presence detector's; the detector calls
// nothing outside itself.
class ExitDetector {
public:
    using Decisions = std::unordered_map<std::string, ExitDecision>;

    ExitDetector(std::shared_ptr<const PresenceClock> clock, std::shared_ptr<const BaseUnitCandidateRules> rules,
                 int window = 7);

    void addSample(const wlan::Network& network);
    // The target's profile takes the summaries (hold time 8000 ms, gain back to 1.25); every
    // calibrated access point counts as inside its band from now on.
    void setCalibration(const std::string& target, const std::unordered_map<std::string, AccessPointSummary>& summaries);
    void setGain(const std::string& bssid, float gain);
    void activate(const std::string& bssid, bool on);
    // One decision per calibrated access point heard live: always the watched one, the others only
    // when their filtered window is full, steady and recent. True when there is any.
    bool evaluate(Decisions& decisions);
    // The watched access point's decision, overruled as a false alarm when more than three
    // decisions exist and fewer than half of them (integer division) are outside their band.
    bool decide(Decisions& decisions, ExitResult& result);
    float sampleRate();

    // The band of one calibrated access point against its live statistics.
    static ExitEvaluation evaluationFor(const AccessPointSummary& calibration, const AccessPointStats& live,
                                        float upperGain, float lowerGain);
    // Test view.
    ExitProfile profile(const std::string& bssid);

private:
    std::mutex m_mutex;
    AccessPointTable m_live;
    std::string m_current;
    bool m_active = false;
    std::unordered_map<std::string, ExitProfile> m_profiles;
};
