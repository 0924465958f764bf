#pragma once

#include "presence/AccessPointStats.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// One set of window statistics: mean, variance, latest value and count.
struct StatGroup {
    float mean = 0.0f;
    float variance = 0.0f;
    float latest = 0.0f;
    float count = 0.0f;
};

// The calibration of one watched access point and how long each calibrated access point has been
// outside its band. Times are monotonic milliseconds.
struct ExitProfile {
    int holdTime = 8000;
    float gain = 1.25f;
    std::unordered_map<std::string, std::int64_t> lastInside;
    std::unordered_map<std::string, AccessPointSummary> calibration;
};

// One access point's calibration set against its live statistics, with its distance band.
struct ExitEvaluation {
    std::string bssid;
    StatGroup calibrationRaw;
    StatGroup liveRaw;
    StatGroup calibrationFiltered;
    StatGroup liveFiltered;
    StatGroup calibrationDistance;
    StatGroup liveDistance;
    float referenceRssi = 0.0f;
    float upperRssi = 0.0f;
    float lowerRssi = 0.0f;
    float referenceDistance = 0.0f;
    float nearDistance = 0.0f;
    float farDistance = 0.0f; // at least 7.5
    std::int64_t lastSampleTime = 0;
};

struct ExitDecision {
    std::string bssid;
    ExitEvaluation evaluation;
    float diff = 0.0f;           // live distance minus far distance
    std::int64_t outsideTime = 0; // since the access point was last inside its band
    bool recent = false;         // heard within the stale limit
    bool exited = false;         // beyond the band for longer than the hold time
};

struct ExitResult {
    std::string bssid;
    ExitDecision decision;
    bool falseAlarm = false; // an exit overruled by the vote
    bool isActive = false;
    bool isExited = false;
    int voteCnt = 0;  // other access points outside their band
    int totalAp = 0;  // decisions, the watched one included
};
