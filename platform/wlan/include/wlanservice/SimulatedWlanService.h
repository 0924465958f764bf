#pragma once

// A Wi-Fi service that plays a Scenario: scans end after their delay, connect requests end as the
// scenario says, the system starts scans of its own; profiles live in memory only and come back
// with their key material protected. Notifications are delivered on the service's own delivery
// thread, never inside a caller's call. Every call is written to a call log (names and interface
// numbers, never profile documents or keys).
#include "wlanservice/Scenario.h"
#include "wlanservice/wlanservice.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace wlanservice {

class SimulatedWlanService : public WlanService {
public:
    explicit SimulatedWlanService(Scenario scenario);
    ~SimulatedWlanService() override;

    // nullptr with a message when the file cannot be read or does not parse.
    static std::shared_ptr<SimulatedWlanService> fromFile(const std::string& path, std::string& error);
    // The last service that make_wlanservice() made, while it lives.
    static std::shared_ptr<SimulatedWlanService> lastMade();
    static void setLastMade(const std::shared_ptr<SimulatedWlanService>& service);

    // Scripting and inspection.
    std::vector<std::string> calls() const;
    void clearCalls();
    // The document as stored (key material as it was given), or none.
    std::optional<std::u16string> storedProfile(int interfaceIndex, const std::u16string& name) const;
    std::vector<std::u16string> profileNames(int interfaceIndex) const;
    // A profile the user stores through the system's own tools.
    void storeUserProfile(int interfaceIndex, const StoredProfile& profile);
    void setScanBehaviour(int interfaceIndex, const ScanBehaviour& behaviour);
    void setConnectOutcome(const std::string& ssid, const ConnectOutcome& outcome);
    void setAdapterAnswers(std::vector<std::uint32_t> answers);
    // The system finishes (failReason 0) or fails a scan it started itself, now.
    void systemScan(int interfaceIndex, std::uint32_t failReason = kReasonSuccess);
    // Raises a connection notification now, as if the system had joined or failed on its own.
    void raiseConnection(int interfaceIndex, const std::string& ssid, std::uint32_t code, std::uint32_t reason);
    // Notifications delivered so far (to any registration).
    int delivered() const;

    // WlanService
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
    struct Registration {
        ClientHandle handle = 0;
        std::uint32_t sources = kSourceNone;
        NotificationCallback callback = nullptr;
        void* context = nullptr;
    };
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order = 0;
        Notification notification;
        bool operator>(const Pending& other) const
        {
            return due != other.due ? due > other.due : order > other.order;
        }
    };

    // Called with m_mutex held.
    bool validHandle(ClientHandle handle) const;
    int interfaceIndex(const Guid& guid) const;
    void log(const std::string& call);
    std::string interfaceLabel(const Guid& guid) const;
    void schedule(int delayMs, Notification notification);
    Notification scanNotification(int interfaceIndex, std::uint32_t failReason) const;
    Notification connectionNotification(int interfaceIndex, std::uint32_t code, const Ssid& ssid,
                                        const std::u16string& profile, std::uint32_t reason) const;

    void deliveryLoop();
    // The delivery thread applies a connection outcome to the interface right before it is told.
    void applyConnection(const Notification& notification);

    Scenario m_scenario;
    std::vector<ClientHandle> m_handles;
    ClientHandle m_nextHandle = 0x5A10;
    std::vector<Registration> m_registrations;
    bool m_systemScansStarted = false;
    std::vector<std::string> m_calls;
    std::string m_protectionSecret;
    mutable std::mutex m_mutex;

    // Delivery: m_queue and the flags are guarded by m_mutex as well; m_delivering names the
    // registration whose callback runs now (0: none), so that ending a registration can wait.
    std::priority_queue<Pending, std::vector<Pending>, std::greater<Pending>> m_queue;
    std::uint64_t m_order = 0;
    ClientHandle m_delivering = 0;
    int m_delivered = 0;
    bool m_stopping = false;
    std::condition_variable m_wake;
    std::condition_variable m_callbackDone;
    std::thread m_thread;
};

} // namespace wlanservice
