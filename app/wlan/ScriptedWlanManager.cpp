#include "wlan/ScriptedWlanManager.h"

#include <algorithm>
#include <functional>
#include <thread>

namespace client {

void ScriptedWlanManager::setCurrentInterface(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_interface = aInterfaceId;
}

void ScriptedWlanManager::setNetwork(int aInterfaceId, const std::string& ssid)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_networks[aInterfaceId] = ssid;
}

void ScriptedWlanManager::setAddresses(int aInterfaceId, std::vector<wlan::NetworkAddresses> answersPerPoll)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_addresses[aInterfaceId] = std::move(answersPerPoll);
    m_polls[aInterfaceId] = 0;
}

void ScriptedWlanManager::addProfile(const std::string& ssid, bool joinStarts)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_profiles[ssid] = joinStarts;
}

void ScriptedWlanManager::setConnectResult(bool joinStarts)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_connectStarts = joinStarts;
}

void ScriptedWlanManager::setVisibleNetworks(int aInterfaceId, std::vector<wlan::Network> networks)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_visible[aInterfaceId] = std::move(networks);
}

void ScriptedWlanManager::raise(const std::function<void(EventListener&)>& event)
{
    std::shared_ptr<EventListener> listener;
    {
        std::lock_guard<std::mutex> l(m_mutex);
        listener = m_listener.lock();
    }
    if (listener)
        std::thread([&] { event(*listener); }).join();
}

void ScriptedWlanManager::failJoin(const std::string& ssid, wlan::WiFiResultCode code, const std::string& reason)
{
    int id;
    {
        std::lock_guard<std::mutex> l(m_mutex);
        id = m_interface;
    }
    raise([&](EventListener& listener) { listener.onConnectFailed(id, ssid, code, reason); });
}

void ScriptedWlanManager::reportConnectionChanged(int aInterfaceId, const std::string& ssid)
{
    raise([&](EventListener& listener) { listener.onConnectionChanged(aInterfaceId, ssid); });
}

void ScriptedWlanManager::reportScanComplete(int aInterfaceId)
{
    raise([&](EventListener& listener) { listener.onScanComplete(aInterfaceId); });
}

void ScriptedWlanManager::reportScanFailed(int aInterfaceId, const std::string& reason)
{
    raise([&](EventListener& listener) { listener.onScanFailed(aInterfaceId, reason); });
}

std::vector<std::string> ScriptedWlanManager::calls() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_calls;
}

int ScriptedWlanManager::addressPolls(int aInterfaceId) const
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_polls.find(aInterfaceId);
    return it == m_polls.end() ? 0 : it->second;
}

void ScriptedWlanManager::log(const std::string& call) { m_calls.push_back(call); }

void ScriptedWlanManager::setEventListener(std::shared_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_listener = listener;
}

const int& ScriptedWlanManager::currentInterfaceId()
{
    thread_local int current = 0;
    std::lock_guard<std::mutex> l(m_mutex);
    current = m_interface;
    return current;
}

std::vector<wlan::Interface> ScriptedWlanManager::interfaces()
{
    std::lock_guard<std::mutex> l(m_mutex);
    std::vector<wlan::Interface> out;
    for (const auto& network : m_networks)
        out.push_back({network.first, "Scripted Wi-Fi " + std::to_string(network.first)});
    return out;
}

wlan::Network ScriptedWlanManager::currentNetwork(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_networks.find(aInterfaceId);
    wlan::Network network;
    if (it != m_networks.end())
        network.ssid = it->second;
    return network;
}

wlan::NetworkAddresses ScriptedWlanManager::networkAddresses(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_addresses.find(aInterfaceId);
    if (it == m_addresses.end() || it->second.empty())
        return {};
    int& poll = m_polls[aInterfaceId];
    const size_t index = std::min(size_t(poll), it->second.size() - 1);
    ++poll;
    return it->second[index];
}

void ScriptedWlanManager::scan(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("scan(" + std::to_string(aInterfaceId) + ")");
}

std::vector<wlan::Network> ScriptedWlanManager::networks(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    const auto it = m_visible.find(aInterfaceId);
    return it == m_visible.end() ? std::vector<wlan::Network>() : it->second;
}

bool ScriptedWlanManager::hasProfile(const std::string& profileName)
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_profiles.count(profileName) > 0;
}

bool ScriptedWlanManager::connect(int aInterfaceId, const std::string& ssid, const std::string& key,
                                  const std::string& authentication, const std::string& encryption,
                                  const std::string& keyType)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("connect(" + std::to_string(aInterfaceId) + "," + ssid + "," + (key.empty() ? "no key" : "key") + "," +
        authentication + "," + encryption + "," + keyType + ")");
    return m_connectStarts;
}

bool ScriptedWlanManager::connectWithProfile(int aInterfaceId, const std::string& ssid)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("connectWithProfile(" + std::to_string(aInterfaceId) + "," + ssid + ")");
    const auto it = m_profiles.find(ssid);
    return it != m_profiles.end() && it->second;
}

void ScriptedWlanManager::reconnectAutoProfile(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("reconnectAutoProfile(" + std::to_string(aInterfaceId) + ")");
}

void ScriptedWlanManager::disconnect(int aInterfaceId)
{
    std::lock_guard<std::mutex> l(m_mutex);
    log("disconnect(" + std::to_string(aInterfaceId) + ")");
}

} // namespace client
