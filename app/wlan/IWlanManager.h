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
    std::string ssid; // UTF-8; empty when the interface is on no network
};

// The addresses the adapter of a Wi-Fi interface learnt from its network (empty when unknown).
struct NetworkAddresses {
    std::string gateway;
    std::string dhcpServer;
    std::string dnsServer;
};

// Why a join failed: the pass phrase was refused, or anything else.
enum class WiFiResultCode : int { OtherFailure = 1, PassphraseRefused = 2 };

// The WLAN service as the client uses it: interfaces, the joined network, scans, profiles and
// joins. Implementations serialise their own calls; they report connection changes and failed
// joins from their own notification thread (through the proxy's signals).
class IWlanManager {
public:
    virtual ~IWlanManager() = default;
    // The interface all per-interface calls use.
    virtual int currentInterfaceId() = 0;
    virtual std::vector<Interface> interfaces() = 0;
    virtual Network currentNetwork(int interfaceIndex) = 0;
    virtual NetworkAddresses networkAddresses(int interfaceIndex) = 0;
    virtual bool scan(int interfaceIndex) = 0;
    virtual bool hasProfile(const std::string& ssid) = 0;
    // Writes a temporary profile and starts the join; false when it cannot be started. key is a
    // secret: implementations never log, dump or store it in the clear.
    virtual bool connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                         const std::string& authentication, const std::string& encryption,
                         const std::string& keyType) = 0;
    virtual bool connectWithProfile(int interfaceIndex, const std::string& ssid) = 0;
    // Joins the first stored automatic profile whose network is visible.
    virtual void reconnectAutoProfile(int interfaceIndex) = 0;
    virtual void disconnect(int interfaceIndex) = 0;
};

} // namespace wlan
