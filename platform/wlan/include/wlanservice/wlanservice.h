#pragma once

// The Wi-Fi service as the WLAN manager calls it: a client handle, notifications on the service's
// own threads, interfaces, scans, BSS and available-network lists, the current connection, stored
// profiles, connect and disconnect, reason texts, and the adapter addresses of the IP layer.
// Every call answers a result code (kSuccess or an error number) and fills its out-arguments only
// on success. Profile names, profile documents, descriptions and reason texts cross in UTF-16;
// SSIDs cross as raw bytes. Implementations may be called from any thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wlanservice {

// Result codes.
constexpr std::uint32_t kSuccess = 0;
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorInvalidHandle = 6;
constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr std::uint32_t kErrorBufferOverflow = 111; // bufferSize now holds the size needed
constexpr std::uint32_t kErrorBusy = 170;
constexpr std::uint32_t kErrorAlreadyExists = 183;
constexpr std::uint32_t kErrorNoData = 232;
constexpr std::uint32_t kErrorServiceNotActive = 1062;
constexpr std::uint32_t kErrorNotFound = 1168;

// Notification sources and the codes of the automatic configuration module.
constexpr std::uint32_t kSourceNone = 0;
constexpr std::uint32_t kSourceAcm = 0x08;
constexpr std::uint32_t kSourceMsm = 0x10;
constexpr std::uint32_t kSourceAll = 0xFFFF;
constexpr std::uint32_t kAcmScanComplete = 7;
constexpr std::uint32_t kAcmScanFail = 8;
constexpr std::uint32_t kAcmConnectionStart = 9;
constexpr std::uint32_t kAcmConnectionComplete = 10;
constexpr std::uint32_t kAcmConnectionAttemptFail = 11;
constexpr std::uint32_t kAcmDisconnected = 21;

// Reason codes.
constexpr std::uint32_t kReasonSuccess = 0;
constexpr std::uint32_t kReasonUnknown = 0x10001;
constexpr std::uint32_t kReasonPskMismatchSuspected = 0x48014;

constexpr std::uint32_t kBssTypeAny = 3;
constexpr std::uint32_t kConnectionModeProfile = 0;
constexpr std::uint32_t kInterfaceTypeIeee80211 = 71;
// Adapter-address flags: gateways and address prefixes included.
constexpr std::uint32_t kIncludePrefix = 0x0010;
constexpr std::uint32_t kIncludeGateways = 0x0080;

using ClientHandle = std::uint64_t; // 0: no handle

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    bool operator==(const Guid& other) const
    {
        return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 && data4 == other.data4;
    }
    bool operator!=(const Guid& other) const { return !(*this == other); }
};

enum InterfaceState : std::uint32_t {
    NotReady = 0,
    Connected = 1,
    AdHocNetworkFormed = 2,
    Disconnecting = 3,
    Disconnected = 4,
    Associating = 5,
    Discovering = 6,
    Authenticating = 7,
};

// An SSID record: a length and up to 32 bytes.
struct Ssid {
    std::uint32_t length = 0;
    std::array<std::uint8_t, 32> bytes{};
};

inline Ssid makeSsid(const std::string& bytes)
{
    Ssid ssid;
    ssid.length = std::uint32_t(bytes.size() < ssid.bytes.size() ? bytes.size() : ssid.bytes.size());
    for (std::uint32_t i = 0; i < ssid.length; ++i)
        ssid.bytes[i] = std::uint8_t(bytes[i]);
    return ssid;
}

inline std::string ssidBytes(const Ssid& ssid)
{
    const std::uint32_t length = ssid.length < ssid.bytes.size() ? ssid.length : std::uint32_t(ssid.bytes.size());
    return std::string(reinterpret_cast<const char*>(ssid.bytes.data()), length);
}

struct InterfaceRecord {
    Guid guid;
    std::u16string description;
    std::uint32_t state = NotReady;
};

using MacAddress = std::array<std::uint8_t, 6>;

struct BssEntry {
    Ssid ssid;
    MacAddress bssid{};
    std::uint32_t bssType = 1;
    std::int32_t rssi = 0;          // dBm
    std::uint32_t linkQuality = 0;  // 0..100
    std::uint64_t timestamp = 0;    // the beacon's timer value, microseconds
    std::uint32_t centerFrequencyKHz = 0;
    std::vector<std::uint8_t> informationElements;
};

struct AvailableNetwork {
    std::u16string profileName;
    Ssid ssid;
    std::uint32_t bssType = 1;
    std::uint32_t signalQuality = 0; // 0..100
    bool securityEnabled = false;
};

struct AssociationAttributes {
    Ssid ssid;
    std::uint32_t bssType = 1;
    MacAddress bssid{};
    std::uint32_t phyType = 0;
    std::uint32_t phyIndex = 0;
    std::uint32_t signalQuality = 0;
    std::uint32_t rxRate = 0;
    std::uint32_t txRate = 0;
};

struct SecurityAttributes {
    bool enabled = false;
    bool oneXEnabled = false;
    std::uint32_t authAlgorithm = 0;
    std::uint32_t cipherAlgorithm = 0;
};

struct ConnectionAttributes {
    std::uint32_t state = NotReady;
    std::uint32_t connectionMode = kConnectionModeProfile;
    std::u16string profileName;
    AssociationAttributes association;
    SecurityAttributes security;
};

struct ConnectionNotificationData {
    std::uint32_t connectionMode = kConnectionModeProfile;
    std::u16string profileName;
    Ssid ssid;
    std::uint32_t bssType = 1;
    bool securityEnabled = false;
    std::uint32_t reasonCode = kReasonSuccess;
    std::uint32_t flags = 0;
};

// One notification. `data` is the raw payload (a scan failure: the reason code as the first
// 32-bit word, little-endian); `connection` is filled for the connection codes of source kSourceAcm.
struct Notification {
    std::uint32_t source = kSourceNone;
    std::uint32_t code = 0;
    Guid interfaceGuid;
    std::vector<std::uint8_t> data;
    ConnectionNotificationData connection;
};

// Called on a thread of the service, never inside a call of the client.
using NotificationCallback = void (*)(const Notification& notification, void* context);

struct ProfileInfo {
    std::u16string name;
    std::uint32_t flags = 0;
};

struct ConnectionParameters {
    std::uint32_t connectionMode = kConnectionModeProfile;
    std::u16string profile;
    bool hasSsid = false;
    Ssid ssid;
    std::vector<MacAddress> bssids;
    std::uint32_t bssType = kBssTypeAny;
    std::uint32_t flags = 0;
};

// An address of the IP layer. family holds the system's AF_INET or AF_INET6 value; anything else
// (0 included) means no address.
struct SocketAddress {
    int family = 0;
    std::array<std::uint8_t, 16> bytes{}; // 4 bytes for AF_INET, 16 for AF_INET6, network order
};

struct AdapterAddresses {
    std::string adapterName; // the interface GUID as text for Wi-Fi adapters
    std::uint32_t interfaceType = 0;
    std::vector<SocketAddress> gateways;
    SocketAddress dhcpv4Server;
    std::vector<SocketAddress> dnsServers;
};

class WlanService {
public:
    virtual ~WlanService() = default;

    virtual std::uint32_t openHandle(std::uint32_t clientVersion, std::uint32_t& negotiatedVersion,
                                     ClientHandle& handle) = 0;
    virtual std::uint32_t closeHandle(ClientHandle handle) = 0;
    // sources kSourceNone with no callback ends the registration; it returns once no callback of
    // this handle runs any more. Never call it from inside a callback.
    virtual std::uint32_t registerNotification(ClientHandle handle, std::uint32_t sources, bool ignoreDuplicate,
                                               NotificationCallback callback, void* context) = 0;
    virtual std::uint32_t enumInterfaces(ClientHandle handle, std::vector<InterfaceRecord>& interfaces) = 0;
    // Accepted scans end with kAcmScanComplete or kAcmScanFail.
    virtual std::uint32_t scan(ClientHandle handle, const Guid& interfaceGuid) = 0;
    virtual std::uint32_t getNetworkBssList(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t bssType,
                                            bool securityEnabled, std::vector<BssEntry>& entries) = 0;
    virtual std::uint32_t getAvailableNetworkList(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t flags,
                                                  std::vector<AvailableNetwork>& networks) = 0;
    virtual std::uint32_t queryCurrentConnection(ClientHandle handle, const Guid& interfaceGuid,
                                                 ConnectionAttributes& attributes) = 0;
    virtual std::uint32_t setProfile(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t flags,
                                     const std::u16string& profileXml, bool overwrite, std::uint32_t& reasonCode) = 0;
    // Key material comes back only in protected form.
    virtual std::uint32_t getProfile(ClientHandle handle, const Guid& interfaceGuid, const std::u16string& name,
                                     std::u16string& profileXml, std::uint32_t& flags) = 0;
    virtual std::uint32_t deleteProfile(ClientHandle handle, const Guid& interfaceGuid,
                                        const std::u16string& name) = 0;
    virtual std::uint32_t getProfileList(ClientHandle handle, const Guid& interfaceGuid,
                                         std::vector<ProfileInfo>& profiles) = 0;
    // Accepted requests end with kAcmConnectionComplete or kAcmConnectionAttemptFail.
    virtual std::uint32_t connect(ClientHandle handle, const Guid& interfaceGuid,
                                  const ConnectionParameters& parameters) = 0;
    virtual std::uint32_t disconnect(ClientHandle handle, const Guid& interfaceGuid) = 0;
    // Writes the text and a terminating zero into buffer (at most bufferChars characters).
    virtual std::uint32_t reasonCodeToString(std::uint32_t reasonCode, char16_t* buffer,
                                             std::uint32_t bufferChars) = 0;
    // bufferSize: the bytes the caller offers; kErrorBufferOverflow sets it to the size needed.
    virtual std::uint32_t getAdaptersAddresses(std::uint32_t family, std::uint32_t flags, std::uint32_t& bufferSize,
                                               std::vector<AdapterAddresses>& adapters) = 0;
};

} // namespace wlanservice

// The simulated service when LUMAPORTAL_WLAN_SCENARIO names a readable scenario; else as the
// machine-scope value "WiFiService" says ("off": a service that cannot be opened; "simulated": the
// simulation); else the NetworkManager service when NetworkManager manages a Wi-Fi device on the
// system bus; else a service that cannot be opened. Logs its choice, and why, in one line at Info.
std::shared_ptr<wlanservice::WlanService> make_wlanservice();
