#pragma once

// The time of each BSS reading of one device, in microseconds of CLOCK_BOOTTIME.
//
// NetworkManager publishes two clocks of different resolution: the end of the last scan
// (LastScan, milliseconds) and each access point's last sighting (LastSeen, whole seconds). Mixing
// them naively lets a later scan's readings come out earlier than an earlier scan's (a second
// rounded down below a millisecond time). Presence detection and the Base Unit finder compare
// these times across scans, so they rely on:
// - every radio the last scan heard carries one time, that scan's;
// - a new scan's time is later than any time given before, whatever the clocks say;
// - a radio the last scan did not hear keeps the time it was given when it was last heard, or its
//   last-seen second when it was never read here; either is earlier than the last scan's time.
// Not thread-safe: the service calls it under its mutex.
#include "wlanservice/wlanservice.h"

#include <cstdint>
#include <map>
#include <vector>

namespace wlanservice::nm {

class BssReadingTimes {
public:
    struct Sighting {
        MacAddress bssid{};
        std::int64_t lastSeenSecond = -1; // CLOCK_BOOTTIME seconds; negative: unknown
    };

    // One time per sighting, in their order. `lastScanMs` is NetworkManager's LastScan (CLOCK_BOOTTIME
    // milliseconds; 0 or less: no scan has ended).
    std::vector<std::uint64_t> assign(std::int64_t lastScanMs, const std::vector<Sighting>& sightings);

private:
    struct Given {
        std::int64_t lastSeenSecond = -1;
        std::uint64_t time = 0;
    };
    std::int64_t m_scanMs = 0;
    std::uint64_t m_scanTime = 0; // the time given to the radios of the scan that ended at m_scanMs
    std::map<MacAddress, Given> m_given;
};

} // namespace wlanservice::nm
