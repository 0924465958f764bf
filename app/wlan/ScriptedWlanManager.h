#pragma once

#include "wlan/IWlanManager.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace client {

class WlanManagerProxy;

// A WLAN manager that tests script: the network each interface is on, the adapter addresses it
// answers poll by poll, stored profiles, whether joins can be started, failure events. Every call
// is written to a call log; a join's key never is (the log only says whether one was given).
class ScriptedWlanManager : public wlan::IWlanManager {
public:
    // Scripting.
    void setCurrentInterface(int interfaceIndex);
    void setNetwork(int interfaceIndex, const std::string& ssid);
    // Each networkAddresses call of the interface takes the next answer; the last one repeats.
    void setAddresses(int interfaceIndex, std::vector<wlan::NetworkAddresses> answersPerPoll);
    void addProfile(const std::string& ssid, bool joinStarts = true);
    void setConnectResult(bool joinStarts) { std::lock_guard<std::mutex> l(m_mutex); m_connectStarts = joinStarts; }
    // Events go to this proxy (its sgConnectFailed), as from a real manager's notification thread.
    void attach(WlanManagerProxy* proxy) { m_proxy = proxy; }
    void failJoin(const std::string& ssid, wlan::WiFiResultCode code, const std::string& reason);

    std::vector<std::string> calls() const;
    int addressPolls(int interfaceIndex) const;

    // wlan::IWlanManager
    int currentInterfaceId() override;
    std::vector<wlan::Interface> interfaces() override;
    wlan::Network currentNetwork(int interfaceIndex) override;
    wlan::NetworkAddresses networkAddresses(int interfaceIndex) override;
    bool scan(int interfaceIndex) override;
    bool hasProfile(const std::string& ssid) override;
    bool connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                 const std::string& authentication, const std::string& encryption,
                 const std::string& keyType) override;
    bool connectWithProfile(int interfaceIndex, const std::string& ssid) override;
    void reconnectAutoProfile(int interfaceIndex) override;
    void disconnect(int interfaceIndex) override;

private:
    void log(const std::string& call);

    mutable std::mutex m_mutex;
    int m_interface = 0;
    std::map<int, std::string> m_networks;
    std::map<int, std::vector<wlan::NetworkAddresses>> m_addresses;
    std::map<int, int> m_polls;
    std::map<std::string, bool> m_profiles; // ssid -> a join with it starts
    bool m_connectStarts = true;
    WlanManagerProxy* m_proxy = nullptr;
    std::vector<std::string> m_calls;
};

} // namespace client
