#pragma once

// The Wi-Fi service of a Linux machine: NetworkManager on the system bus for devices, access
// points, stored connections and activation, and wpa_supplicant beneath it for each BSS's signal
// and raw information elements.
//
// Mapping, in short: an interface is a NetworkManager Wi-Fi device (its GUID a name-based UUID of
// the permanent hardware address); a scan is RequestScan, complete when the device's LastScan
// changes; the BSS list is wpa_supplicant's; available networks are the access points grouped by
// SSID and security; profiles are Wi-Fi connections, named by their id, this service's own marked
// in their "user" setting and the only ones it changes or deletes; connect is ActivateConnection
// (AddAndActivateConnection for a temporary profile), disconnect the device's Disconnect; the
// connection notifications come from the device's state changes; adapter addresses from
// NetworkManager's IPv4 configuration and DHCPv4 lease. Keys cross the bus only inside connection
// settings given to NetworkManager and are never read back or logged.
//
// Threads: calls from any thread, bounded by the bus call timeout; notifications on the
// service's own thread.
#include "wlanservice/wlanservice.h"

#include <memory>
#include <string>

namespace wlanservice {

class NetworkManagerWlanService : public WlanService {
public:
    static constexpr int kScanDeadlineMs = 30000;

    // busAddress empty: the machine's system bus. nullptr, with why, when NetworkManager does not
    // answer there or manages no Wi-Fi device. Needs a QCoreApplication.
    // scanDeadlineMs: how long an accepted scan may take before it is reported failed.
    static std::shared_ptr<NetworkManagerWlanService> create(const std::string& busAddress, std::string& why,
                                                             int scanDeadlineMs = kScanDeadlineMs);
    ~NetworkManagerWlanService() override;

    std::uint32_t openHandle(std::uint32_t clientVersion, std::uint32_t& negotiatedVersion,
                             ClientHandle& handle) override;
    std::uint32_t closeHandle(ClientHandle handle) override;
    std::uint32_t registerNotification(ClientHandle handle, std::uint32_t sources, bool ignoreDuplicate,
                                       NotificationCallback callback, void* context) override;
    std::uint32_t enumInterfaces(ClientHandle handle, std::vector<InterfaceRecord>& interfaces) override;
    std::uint32_t scan(ClientHandle handle, const Guid& interfaceGuid) override;
    std::uint32_t getNetworkBssList(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t bssType,
                                    bool securityEnabled, std::vector<BssEntry>& entries) override;
    std::uint32_t getAvailableNetworkList(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t flags,
                                          std::vector<AvailableNetwork>& networks) override;
    std::uint32_t queryCurrentConnection(ClientHandle handle, const Guid& interfaceGuid,
                                         ConnectionAttributes& attributes) override;
    std::uint32_t setProfile(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t flags,
                             const std::u16string& profileXml, bool overwrite, std::uint32_t& reasonCode) override;
    std::uint32_t getProfile(ClientHandle handle, const Guid& interfaceGuid, const std::u16string& name,
                             std::u16string& profileXml, std::uint32_t& flags) override;
    std::uint32_t deleteProfile(ClientHandle handle, const Guid& interfaceGuid, const std::u16string& name) override;
    std::uint32_t getProfileList(ClientHandle handle, const Guid& interfaceGuid,
                                 std::vector<ProfileInfo>& profiles) override;
    std::uint32_t connect(ClientHandle handle, const Guid& interfaceGuid,
                          const ConnectionParameters& parameters) override;
    std::uint32_t disconnect(ClientHandle handle, const Guid& interfaceGuid) override;
    std::uint32_t reasonCodeToString(std::uint32_t reasonCode, char16_t* buffer, std::uint32_t bufferChars) override;
    std::uint32_t getAdaptersAddresses(std::uint32_t family, std::uint32_t flags, std::uint32_t& bufferSize,
                                       std::vector<AdapterAddresses>& adapters) override;


private:
    struct Impl;
    explicit NetworkManagerWlanService(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace wlanservice
