#include "nm/BssReadingTimes.h"

#include <algorithm>

namespace wlanservice::nm {

std::vector<std::uint64_t> BssReadingTimes::assign(std::int64_t lastScanMs, const std::vector<Sighting>& sightings)
{
    if (lastScanMs > 0 && lastScanMs != m_scanMs) {
        m_scanMs = lastScanMs;
        m_scanTime = std::max(std::uint64_t(lastScanMs) * 1000u, m_scanTime + 1);
    }
    // NetworkManager stamps a radio as the scan's results come in, before it stamps the scan's end,
    // so a radio of the last scan can carry the second before the one the scan ended in. Within a
    // second the two clocks cannot tell a radio of the last scan from one of an earlier scan: such a
    // radio counts as heard, which never makes a reading older than it is.
    const std::int64_t firstSecondOfScan = m_scanMs / 1000 - 1;
    std::vector<std::uint64_t> times;
    times.reserve(sightings.size());
    std::map<MacAddress, Given> given;
    for (const Sighting& sighting : sightings) {
        std::uint64_t time = 0;
        if (m_scanMs > 0 && sighting.lastSeenSecond >= firstSecondOfScan) {
            time = m_scanTime;
        } else {
            const auto before = m_given.find(sighting.bssid);
            if (before != m_given.end() && before->second.lastSeenSecond == sighting.lastSeenSecond)
                time = before->second.time; // not heard since: the same reading, the same time
            else
                time = std::uint64_t(std::max<std::int64_t>(sighting.lastSeenSecond, 0)) * 1000000u;
        }
        times.push_back(time);
        given[sighting.bssid] = Given{sighting.lastSeenSecond, time};
    }
    m_given = std::move(given);
    return times;
}

} // namespace wlanservice::nm
