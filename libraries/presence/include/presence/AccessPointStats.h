#pragma once

#include <cstdint>
#include <deque>
#include <string>

// One reading in a statistics window. `systime` is the monotonic time (PresenceClock) at which it
// was taken or filtered.
struct SignalSample {
    float value = 0.0f;       // RSSI (dBm), raw or filtered
    float linkQuality = 0.0f; // 0 in the filtered window
    std::int64_t timestamp = 0; // the Wi-Fi layer's time stamp of the sighting
    std::int64_t systime = 0;
};

// What calibration hands over of one access point: everything but the filter state and windows.
struct AccessPointSummary {
    std::string ssid;
    std::string bssid;
    bool isCandidate = false; // Base Unit candidate at the last accepted reading (detectors only)
    std::int64_t lastTimestamp = 0;
    std::int64_t lastSystime = 0; // monotonic time of the last accepted reading
    float rssiMean = 0.0f;
    float rssiVariance = 0.0f;
    float rssiLatest = 0.0f;
    float rssiCount = 0.0f;
    float filteredMean = 0.0f;     // of the filtered window before the last filter step
    float filteredVariance = 0.0f; // likewise
    float filteredRssi = 0.0f;
    float filteredCount = 0.0f;
    float distanceMean = 0.0f;
    float distanceVariance = 0.0f;
    float distanceLatest = 0.0f;
    float distanceCount = 0.0f;
};

// The live statistics of one access point: the summary fields, the Kalman filter and the windows.
struct AccessPointStats : AccessPointSummary {
    float kalmanQ = 0.1f;
    float kalmanR = 3.0f;
    float kalmanX = 0.0f;
    float kalmanP = 100.0f;
    std::deque<SignalSample> filteredWindow;
    std::deque<SignalSample> rawWindow;
    std::deque<float> distanceWindow;

    const AccessPointSummary& summary() const { return *this; }
};
