#pragma once

#include "wlan/IWlanManager.h"

#include <memory>

namespace wlan {

// The WLAN manager over the platform's Wi-Fi service (make_wlanservice()).
std::unique_ptr<IWlanManager> createWlanManager();

} // namespace wlan
