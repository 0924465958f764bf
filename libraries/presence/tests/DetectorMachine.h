#pragma once

// A presence detector driven by the test: manual clock, ticks called directly (the timer's own
// interval is an hour, so it never fires during a test), and every signal recorded in order.
#include "ManualPresenceClock.h"
#include "Networks.h"

#include "presence/WiFiSonicHandoffImpl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct DetectorMachine {
    using State = WiFiSonicHandoff::State;
    static constexpr const char* kWatched = "AABBCC000001";
    static constexpr const char* kBaseUnit = "02A0C1000009";

    std::shared_ptr<ManualPresenceClock> clock;
    WiFiSonicHandoffImpl detector;
    std::vector<int> seen; // the states signalled, in order
    bool filterAnswer = true;
    std::uint32_t timestamp = 1;

    explicit DetectorMachine(std::shared_ptr<ManualPresenceClock> c = std::make_shared<ManualPresenceClock>())
        : clock(c), detector(WiFiSonicHandoffOptions{c, nullptr, 3600 * 1000})
    {
        // Direct: the receiver only records (it must not call back into the detector).
        QObject::connect(&detector, &WiFiSonicHandoff::sgMotionStateChanged, &detector,
                         [this](WiFiSonicHandoff::State s) { seen.push_back(int(s)); }, Qt::DirectConnection);
        detector.init([this](const std::string&) { return filterAnswer; });
    }

    void tick()
    {
        clock->advance(2000);
        detector.onStateMonitorProcessTimeout();
    }
    // One scan: the watched access point at `rssi` and two steady neighbours.
    void scan(int rssi)
    {
        ++timestamp;
        const int noise = int(timestamp % 2);
        detector.addScanResults({network(kWatched, rssi, timestamp), network("AABBCC000002", -60 - noise, timestamp),
                                 network("AABBCC000003", -65 - noise, timestamp)});
    }
    void steadyScans(int count)
    {
        for (int i = 0; i < count; ++i)
            scan(-50 - int((timestamp + 1) % 2));
    }
    // Walking out of the room, 3 dB per scan, then staying outside.
    void walkOut()
    {
        for (int r = -53; r > -90; r -= 3)
            scan(r);
        for (int i = 0; i < 10; ++i)
            scan(-90 - i % 2);
    }
    void baseUnitScan(int rssi)
    {
        ++timestamp;
        detector.addScanResults({network(kBaseUnit, rssi, timestamp, "Room A")});
    }
    // Ticks until the detector reaches `state` (at most `limit` ticks).
    bool tickUntil(State state, int limit = 20)
    {
        for (int i = 0; i < limit && detector.state() != state; ++i)
            tick();
        return detector.state() == state;
    }
};
