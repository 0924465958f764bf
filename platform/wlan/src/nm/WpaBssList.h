#pragma once

// The BSS list of one interface as wpa_supplicant holds it: per BSS its BSSID, SSID bytes, signal
// in dBm, frequency, mode, age and the raw information elements of its last probe response or
// beacon. NetworkManager's access points carry none of the elements, so the beacon finder reads
// them here.
#include "nm/NmBus.h"
#include "wlanservice/wlanservice.h"

#include <vector>

namespace wlanservice::nm {

struct WpaBss {
    BssEntry entry;           // timestamp left 0: the service fills it
    std::uint32_t ageSeconds = 0; // since wpa_supplicant last saw the BSS
};

// Link quality 0..100 from a signal in dBm: -100 dBm and below 0, -50 dBm and above 100.
std::uint32_t linkQualityFromDbm(int dbm);

bool readWpaBssList(NmBus& bus, const QString& interfaceName, std::vector<WpaBss>& list, BusError* error);

} // namespace wlanservice::nm
