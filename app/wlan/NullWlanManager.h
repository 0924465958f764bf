#pragma once

// A WLAN manager without Wi-Fi hardware: the manager of the client that runs from the Button, and
// the proxy's mock, which reports the networks it is handed as if a scan had found them.
// Threads: any caller; setCachedNetworks raises its scan-complete on a task of its own.
#include "wlan/IWlanManager.h"

#include <future>
#include <mutex>
#include <vector>

namespace client {

class NullWlanManager : public wlan::IWlanManager {
public:
    NullWlanManager();
    // Waits for every task still running.
    ~NullWlanManager() override;

    // Replaces the networks, then raises onScanComplete(0) on a task.
    void setCachedNetworks(std::vector<wlan::Network> networks);

    void setEventListener(std::shared_ptr<EventListener> listener) override;
    const int& currentInterfaceId() override { return m_currentId; }
    std::vector<wlan::Interface> interfaces() override { return {}; }
    wlan::Network currentNetwork(int) override { return {}; }
    bool hasProfile(const std::string&) override { return false; }
    std::string gatewayAddress(int) override { return "127.0.0.1"; }
    std::string dhcpServerAddress(int) override { return "127.0.0.1"; }
    std::string dnsServerAddress(int) override { return "127.0.0.1"; }
    wlan::NetworkAddresses networkAddresses(int aInterfaceId) override;
    void scan(int) override {}
    std::vector<wlan::Network> networks(int) override;
    bool connect(int, const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override
    {
        return false;
    }
    void reconnectAutoProfile(int) override {}
    bool connectWithProfile(int, const std::string&) override { return false; }
    void disconnect(int) override {}

private:
    std::shared_ptr<EventListener> listener();

    const int m_currentId = 0;
    std::mutex m_mutex; // guards m_cachedNetworks, m_listener and m_tasks
    std::vector<wlan::Network> m_cachedNetworks;
    std::weak_ptr<EventListener> m_listener;
    std::vector<std::future<void>> m_tasks;
};

} // namespace client
