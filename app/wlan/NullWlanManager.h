#pragma once

#include "wlan/IWlanManager.h"

namespace client {

// A WLAN manager without interfaces or networks (Button copies, machines without Wi-Fi).
class NullWlanManager : public wlan::IWlanManager {
public:
    NullWlanManager();
    int currentInterfaceId() override { return -1; }
    std::vector<wlan::Interface> interfaces() override { return {}; }
    wlan::Network currentNetwork() override { return {}; }
    bool scan(int) override { return false; }
    bool connect(int, const std::string&, const std::string&, const std::string&, const std::string&, int) override
    {
        return false;
    }
};

} // namespace client
