#include "wlan/ScriptedWlanManager.h"

#include "wlan/WlanManagerProxy.h"

#include <algorithm>

namespace client {

void ScriptedWlanManager::setCurrentInterface(int interfaceIndex)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_interface = interfaceIndex;
}

void ScriptedWlanManager::setNetwork(int interfaceIndex, const std::string& ssid)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_networks[interfaceIndex] = ssid;
}

void ScriptedWlanManager::setAddresses(int interfaceIndex, std::vector<wlan::NetworkAddresses> answersPerPoll)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_addresses[interfaceIndex] = std::move(answersPerPoll);
    m_polls[interfaceIndex] = 0;
}

void ScriptedWlanManager::addProfile(const std::string& ssid, bool joinStarts)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_profiles[ssid] = joinStarts;
}

void ScriptedWlanManager::failJoin(const std::string& ssid, wlan::WiFiResultCode code, const std::string& reason)
{
    int interfaceIndex;
    {
        std::lock_guard<std::mutex> l(m_mutex);
        interfaceIndex = m_interface;
    }
    if (m_proxy)
        m_proxy->notifyConnectFailed(interfaceIndex, ssid, code, reason);
}

std::vector<std::string> ScriptedWlanManager::calls() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_calls;
}

int ScriptedWlanManager::addressPolls(int interfaceIndex) const
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_polls.find(interfaceIndex);
    return it == m_polls.end() ? 0 : it->second;
}

void ScriptedWlanManager::log(const std::string& call) { m_calls.push_back(call); }

int ScriptedWlanManager::currentInterfaceId()
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_interface;
}

std::vector<wlan::Interface> ScriptedWlanManager::interfaces()
{
    std::lock_guard<std::mutex> l(m_mutex);
    std::vector<wlan::Interface> out;
    for (const auto& network : m_networks)
        out.push_back({network.first, "wlan" + std::to_string(network.first), "Scripted Wi-Fi"});
    return out;
}

wlan::Network ScriptedWlanManager::currentNetwork(int interfaceIndex)
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_networks.find(interfaceIndex);
    return {std::string(), it == m_networks.end() ? std::string() : it->second};
}

wlan::NetworkAddresses ScriptedWlanManager::networkAddresses(int interfaceIndex)
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_addresses.find(interfaceIndex);
    if (it == m_addresses.end() || it->second.empty())
        return {};
    int& poll = m_polls[interfaceIndex];
    const size_t index = std::min(size_t(poll), it->second.size() - 1);
    ++poll;
    return it->second[index];
}

bool ScriptedWlanManager::scan(int interfaceIndex)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("scan(" + std::to_string(interfaceIndex) + ")");
    return true;
}

bool ScriptedWlanManager::hasProfile(const std::string& ssid)
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_profiles.count(ssid) > 0;
}

bool ScriptedWlanManager::connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                                  const std::string& authentication, const std::string& encryption,
                                  const std::string& keyType)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("connect(" + std::to_string(interfaceIndex) + "," + ssid + "," + (key.empty() ? "no key" : "key") + "," +
        authentication + "," + encryption + "," + keyType + ")");
    return m_connectStarts;
}

bool ScriptedWlanManager::connectWithProfile(int interfaceIndex, const std::string& ssid)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("connectWithProfile(" + std::to_string(interfaceIndex) + "," + ssid + ")");
    const auto it = m_profiles.find(ssid);
    return it != m_profiles.end() && it->second;
}

void ScriptedWlanManager::reconnectAutoProfile(int interfaceIndex)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("reconnectAutoProfile(" + std::to_string(interfaceIndex) + ")");
}

void ScriptedWlanManager::disconnect(int interfaceIndex)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("disconnect(" + std::to_string(interfaceIndex) + ")");
}

} // namespace client
