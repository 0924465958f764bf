#pragma once

#include "wlan/IWlanManager.h"

namespace client {

// A WLAN manager without interfaces or networks (Button copies, machines without Wi-Fi).
class NullWlanManager : public wlan::IWlanManager {
public:
    NullWlanManager();
    int currentInterfaceId() override { return -1; }
    std::vector<wlan::Interface> interfaces() override { return {}; }
    wlan::Network currentNetwork(int) override { return {}; }
    wlan::NetworkAddresses networkAddresses(int) override { return {}; }
    bool scan(int) override { return false; }
    bool hasProfile(const std::string&) override { return false; }
    bool connect(int, const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override
    {
        return false;
    }
    bool connectWithProfile(int, const std::string&) override { return false; }
    void reconnectAutoProfile(int) override {}
    void disconnect(int) override {}
};

} // namespace client
