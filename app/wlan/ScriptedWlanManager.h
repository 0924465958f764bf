#pragma once

// A WLAN manager that tests script: the network each interface is on, the adapter addresses it
// answers poll by poll, stored profiles, whether joins can be started, and events, which it reports
// through its listener from a worker thread (joined before the call returns, so the proxy's queued
// signal is already posted). Every call is written to a call log; a join's key never is (the log
// only says whether one was given).
#include "wlan/IWlanManager.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace client {

class ScriptedWlanManager : public wlan::IWlanManager {
public:
    // Scripting.
    void setCurrentInterface(int aInterfaceId);
    void setNetwork(int aInterfaceId, const std::string& ssid);
    // Each networkAddresses call of the interface takes the next answer; the last one repeats.
    void setAddresses(int aInterfaceId, std::vector<wlan::NetworkAddresses> answersPerPoll);
    void addProfile(const std::string& ssid, bool joinStarts = true);
    void setConnectResult(bool joinStarts);
    // What networks() answers for the interface (nothing until set).
    void setVisibleNetworks(int aInterfaceId, std::vector<wlan::Network> networks);
    // Events, raised on a worker thread through the listener.
    void failJoin(const std::string& ssid, wlan::WiFiResultCode code, const std::string& reason);
    void reportConnectionChanged(int aInterfaceId, const std::string& ssid);
    void reportScanComplete(int aInterfaceId);
    void reportScanFailed(int aInterfaceId, const std::string& reason);

    std::vector<std::string> calls() const;
    int addressPolls(int aInterfaceId) const;

    // wlan::IWlanManager
    void setEventListener(std::shared_ptr<EventListener> listener) override;
    const int& currentInterfaceId() override;
    std::vector<wlan::Interface> interfaces() override;
    wlan::Network currentNetwork(int aInterfaceId) override;
    bool hasProfile(const std::string& profileName) override;
    std::string gatewayAddress(int aInterfaceId) override { return networkAddresses(aInterfaceId).gateway; }
    std::string dhcpServerAddress(int aInterfaceId) override { return networkAddresses(aInterfaceId).dhcpServer; }
    std::string dnsServerAddress(int aInterfaceId) override { return networkAddresses(aInterfaceId).dnsServer; }
    wlan::NetworkAddresses networkAddresses(int aInterfaceId) override;
    void scan(int aInterfaceId) override;
    std::vector<wlan::Network> networks(int aInterfaceId) override;
    bool connect(int aInterfaceId, const std::string& ssid, const std::string& key, const std::string& authentication,
                 const std::string& encryption, const std::string& keyType) override;
    void reconnectAutoProfile(int aInterfaceId) override;
    bool connectWithProfile(int aInterfaceId, const std::string& ssid) override;
    void disconnect(int aInterfaceId) override;

private:
    void log(const std::string& call);
    void raise(const std::function<void(EventListener&)>& event);

    mutable std::mutex m_mutex;
    int m_interface = 0;
    std::map<int, std::string> m_networks;
    std::map<int, std::vector<wlan::Network>> m_visible;
    std::map<int, std::vector<wlan::NetworkAddresses>> m_addresses;
    std::map<int, int> m_polls;
    std::map<std::string, bool> m_profiles; // ssid -> a join with it starts
    bool m_connectStarts = true;
    std::weak_ptr<EventListener> m_listener;
    std::vector<std::string> m_calls;
};

} // namespace client
