#include "wlan/NullWlanManager.h"

#include <lol/lol.h>

#include <chrono>

namespace client {

NullWlanManager::NullWlanManager() { LOL_DEBUG << "[NullWlanManager::NullWlanManager] null wlan manager created"; }

NullWlanManager::~NullWlanManager()
{
    std::vector<std::future<void>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tasks.swap(m_tasks);
    }
    for (std::future<void>& task : tasks)
        task.wait();
}

void NullWlanManager::setEventListener(std::shared_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = listener;
}

std::shared_ptr<wlan::IWlanManager::EventListener> NullWlanManager::listener()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listener.lock();
}

wlan::NetworkAddresses NullWlanManager::networkAddresses(int aInterfaceId)
{
    return {gatewayAddress(aInterfaceId), dhcpServerAddress(aInterfaceId), dnsServerAddress(aInterfaceId)};
}

std::vector<wlan::Network> NullWlanManager::networks(int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cachedNetworks;
}

void NullWlanManager::setCachedNetworks(std::vector<wlan::Network> networks)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cachedNetworks = std::move(networks);
    }
    std::future<void> task = std::async(std::launch::async, [this] {
        if (const auto l = listener())
            l->onScanComplete(m_currentId);
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (it->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            it = m_tasks.erase(it);
        else
            ++it;
    }
    m_tasks.push_back(std::move(task));
}

} // namespace client
