#pragma once

#include "presence/AccessPointTable.h"

#include <mutex>
#include <string>
#include <unordered_map>

// Calibration of exit detection while the user is still in the room: collects every access
// point's readings (unsteady full windows trimmed), helps fix the access point to watch, tells
// when that one has a full window of steady readings, and hands a summary of every steady access
// point to the exit detector. Every operation holds the calibrator's mutex, which is taken inside
// the presence detector's; the calibrator calls nothing outside itself.
class Calibrator {
public:
    // Steady: a raw-window standard deviation below this many dB.
    static constexpr float kSteadyStdDev = 4.0f;

    explicit Calibrator(std::shared_ptr<const PresenceClock> clock, int window = 7);

    void addSample(const wlan::Network& network);
    // Of the entries with a full window, the steady one with the greatest filteredMean (the first
    // met on ties), provided more than half of all entries are steady and full.
    bool findCandidate(std::string& bssid);
    // Fixes the watched access point, drops every unsteady entry (the target too, if it is
    // unsteady now) and sets the window.
    void setTarget(const std::string& bssid, int window);
    // The target's raw window is full (an absent target gets a fresh, empty entry).
    bool isComplete();
    // Percent of the target's window filled; 0 without a target or its entry.
    float progress();
    float sampleRate();
    // The target's summary, and that of every other steady entry with more than 4/5 of a window.
    void collectSummaries(std::unordered_map<std::string, AccessPointSummary>& summaries);

    std::string target();

private:
    std::mutex m_mutex;
    AccessPointTable m_table;
    std::string m_target;
};
