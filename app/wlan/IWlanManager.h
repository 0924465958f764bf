#pragma once

// The client's one way to the PC's Wi-Fi: interfaces, scans, the visible networks with the raw
// information elements of their beacons, the joined network and its addresses, joins with a
// temporary or a stored profile, the fall-back to stored auto-connect profiles, and leaving.
// Later outcomes arrive through the EventListener, always on a worker thread and never inside
// the caller's call. Every text is a byte string; SSIDs are the raw SSID bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wlan {

// One visible network (basic service set).
struct Network {
    std::string bssid;              // 12 upper-case hex digits; empty when not reported
    std::string ssid;
    std::int32_t rssi = 0;          // dBm
    std::int32_t linkQuality = 0;   // 0..100
    std::uint32_t timestamp = 0;    // the beacon's timer (microseconds) / 10000, low 32 bits
    std::vector<std::uint8_t> informationElements;
};

struct Interface {
    int id = 0; // the index in the manager's interface list
    std::string description; // UTF-8
};

// The addresses of the network an interface is joined to, as text; each empty when unknown.
struct NetworkAddresses {
    std::string gateway;
    std::string dhcpServer;
    std::string dnsServer;
};

// Why a join failed.
enum class WiFiResultCode : int {
    ConnectFailed = 1,     // any reason but the one below
    IncorrectPassword = 2, // the system suspects a pre-shared key mismatch
};

class IWlanManager {
public:
    class EventListener {
    public:
        virtual ~EventListener() = default;
        virtual void onScanComplete(int aInterfaceId) = 0;
        virtual void onScanFailed(int aInterfaceId, const std::string& aReason) = 0;
        virtual void onConnectComplete(int aInterfaceId, const std::string& ssid) = 0;
        virtual void onConnectFailed(int aInterfaceId, const std::string& ssid, WiFiResultCode reasonCode,
                                     const std::string& aReason) = 0;
        // The interface joined that network, whoever asked for it.
        virtual void onConnectionChanged(int aInterfaceId, const std::string& ssid) = 0;
        virtual void onDisconnected(int aInterfaceId) = 0;
    };

    virtual ~IWlanManager() = default;

    // Implementations keep a weak reference, locked for each report.
    virtual void setEventListener(std::shared_ptr<EventListener> listener) = 0;
    // The interface last used by scan or a join (0 after the list was read; the value of the copy
    // the reference names is current as of this call).
    virtual const int& currentInterfaceId() = 0;
    // Reads the system's list again first.
    virtual std::vector<Interface> interfaces() = 0;
    virtual Network currentNetwork(int aInterfaceId) = 0;
    // A stored profile of exactly that name on any interface.
    virtual bool hasProfile(const std::string& profileName) = 0;
    virtual std::string gatewayAddress(int aInterfaceId) = 0;
    virtual std::string dhcpServerAddress(int aInterfaceId) = 0;
    virtual std::string dnsServerAddress(int aInterfaceId) = 0;
    virtual NetworkAddresses networkAddresses(int aInterfaceId) = 0;
    // Returns at once; onScanComplete or onScanFailed follows. Ignored while a scan is pending.
    virtual void scan(int aInterfaceId) = 0;
    virtual std::vector<Network> networks(int aInterfaceId) = 0;
    // Stores a profile for the SSID (open when the key is empty) and asks to join; true when the
    // request was accepted. The key is a secret: never logged, dumped or written to a file.
    virtual bool connect(int aInterfaceId, const std::string& ssid, const std::string& key,
                         const std::string& authentication, const std::string& encryption,
                         const std::string& keyType) = 0;
    // Joins the first visible network that has a stored auto-connect profile.
    virtual void reconnectAutoProfile(int aInterfaceId) = 0;
    virtual bool connectWithProfile(int aInterfaceId, const std::string& ssid) = 0;
    virtual void disconnect(int aInterfaceId) = 0;
};

} // namespace wlan
