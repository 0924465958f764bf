#pragma once

// The addresses of a Wi-Fi device's network as NetworkManager's IP layer holds them: the gateway
// and name servers of its IPv4 configuration and the server of its DHCPv4 lease.
#include "nm/NmBus.h"
#include "nm/NmWifiDevice.h"

namespace wlanservice::nm {

AdapterAddresses readAdapterAddresses(NmBus& bus, const NmWifiDevice& device);

} // namespace wlanservice::nm
