#pragma once

// The Wi-Fi devices NetworkManager manages (device type 2), in its order.
#include "nm/NmBus.h"
#include "nm/NmWifiDevice.h"

#include <vector>

namespace wlanservice::nm {

// False with error filled when NetworkManager cannot be asked.
bool listWifiDevices(NmBus& bus, std::vector<NmWifiDevice>& devices, BusError* error);

} // namespace wlanservice::nm
