#pragma once

// The WLAN manager over the Wi-Fi service (platform/wlan): a client handle, a copy of the
// interface list, scans, BSS lists with their information elements, the current connection and
// its addresses, temporary profiles for joins with the caller's key, joins with stored profiles,
// the auto-connect fall-back, and the service's notifications turned into listener events.
//
// Threads: any thread may call (the proxy serialises callers); the service calls
// wlanNotification on its own thread; every event runs as its own task (TaskLauncher, by default
// the standard library's asynchronous launch), never inside a caller's call, reading the current
// interface id when it runs. m_mutex guards the handle's use, the interface list, the pending
// request, the temporary profiles and the task list; tasks never take it. Finished tasks are
// dropped whenever a new one starts. The manager writes nothing to the log.
#include "wlan/IWlanManager.h"

#include <wlanservice/wlanservice.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace wlan {

class WindowsWlanManager : public IWlanManager {
public:
    using TaskLauncher = std::function<std::future<void>(std::function<void()>)>;

    // The largest 32-bit signed value: the current interface id of a PC without Wi-Fi interfaces.
    static constexpr int kNoInterface = 2147483647;

    explicit WindowsWlanManager(std::shared_ptr<wlanservice::WlanService> service, TaskLauncher launcher = {});
    // Ends the registration (no notification arrives after), closes the handle, then waits for
    // every task still running.
    ~WindowsWlanManager() override;

    void setEventListener(std::shared_ptr<EventListener> listener) override;
    const int& currentInterfaceId() override;
    std::vector<Interface> interfaces() override;
    Network currentNetwork(int aInterfaceId) override;
    bool hasProfile(const std::string& profileName) override;
    std::string gatewayAddress(int aInterfaceId) override;
    std::string dhcpServerAddress(int aInterfaceId) override;
    std::string dnsServerAddress(int aInterfaceId) override;
    NetworkAddresses networkAddresses(int aInterfaceId) override;
    void scan(int aInterfaceId) override;
    std::vector<Network> networks(int aInterfaceId) override;
    bool connect(int aInterfaceId, const std::string& ssid, const std::string& key, const std::string& authentication,
                 const std::string& encryption, const std::string& keyType) override;
    void reconnectAutoProfile(int aInterfaceId) override;
    bool connectWithProfile(int aInterfaceId, const std::string& ssid) override;
    void disconnect(int aInterfaceId) override;

    // The service's notification callback; context is the manager.
    static void wlanNotification(const wlanservice::Notification& notification, void* context);

private:
    // A profile this manager stored to join with the caller's key: deleted when the attempt fails,
    // or, when it replaced a profile of the user's, replaced by the user's document again.
    struct TemporaryProfile {
        wlanservice::Guid guid;
        std::u16string name;
        bool replacedUserProfile = false;
        std::u16string userXml; // protected form, as the service handed it out
        std::uint32_t userFlags = 0;
    };

    void refreshInterfaces();
    bool interfaceGuid(int aInterfaceId, wlanservice::Guid& guid) const; // takes m_mutex
    bool interfaceGuidLocked(int aInterfaceId, wlanservice::Guid& guid) const;
    std::uint32_t requestConnect(int aInterfaceId, const std::string& ssid); // m_mutex held
    std::vector<Network> availableNetworks(int aInterfaceId);
    std::string reasonText(std::uint32_t reasonCode);
    void checkConnectingDone(const wlanservice::ConnectionNotificationData& data, bool succeeded);
    void restoreOrDelete(const TemporaryProfile& profile);
    std::vector<TemporaryProfile>::iterator findTemporary(const wlanservice::Guid& guid, const std::u16string& name);
    // m_mutex held. Drops finished tasks, then starts this one.
    void startTask(std::function<void()> task);
    std::shared_ptr<EventListener> listener();

    const std::shared_ptr<wlanservice::WlanService> m_service;
    const TaskLauncher m_launch;
    std::atomic<int> m_currentId{0};
    mutable std::mutex m_mutex;
    std::atomic<wlanservice::ClientHandle> m_clientHandle{0};
    std::vector<wlanservice::InterfaceRecord> m_interfaceList;
    std::string m_pendingSsid;
    wlanservice::Guid m_pendingGuid;
    std::atomic<bool> m_scanning{false};
    std::vector<TemporaryProfile> m_temporaryProfiles;
    std::vector<std::future<void>> m_tasks;
    std::mutex m_listenerMutex; // guards the weak reference itself
    std::weak_ptr<EventListener> m_listener;
};

} // namespace wlan
