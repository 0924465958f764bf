#pragma once

#include <string>
#include <vector>

namespace wlan {

struct Interface {
    int index = -1;
    std::string id;
    std::string description;
};

struct Network {
    std::string bssid;
    std::string ssid;
};

// The WLAN service as the client uses it: interfaces, the joined network, scans and joins.
// Implementations report connection changes from their own notification thread.
class IWlanManager {
public:
    virtual ~IWlanManager() = default;
    virtual int currentInterfaceId() = 0;
    virtual std::vector<Interface> interfaces() = 0;
    virtual Network currentNetwork() = 0;
    virtual bool scan(int interfaceIndex) = 0;
    // key is a secret: implementations never log it.
    virtual bool connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                         const std::string& authentication, const std::string& encryption, int keyType) = 0;
};

} // namespace wlan
