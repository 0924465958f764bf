#include "wlan/WlanManagerProxy.h"

namespace client {

WlanManagerProxy::WlanManagerProxy(std::shared_ptr<wlan::IWlanManager> manager) : m_manager(std::move(manager))
{
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<wlan::WiFiResultCode>("wlan::WiFiResultCode");
}

WlanManagerProxy::~WlanManagerProxy() = default;

int WlanManagerProxy::currentInterfaceId()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager ? m_manager->currentInterfaceId() : -1;
}

std::vector<wlan::Interface> WlanManagerProxy::interfaces()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager ? m_manager->interfaces() : std::vector<wlan::Interface>();
}

wlan::Network WlanManagerProxy::currentNetwork(int interfaceIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager ? m_manager->currentNetwork(interfaceIndex) : wlan::Network();
}

wlan::NetworkAddresses WlanManagerProxy::networkAddresses(int interfaceIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager ? m_manager->networkAddresses(interfaceIndex) : wlan::NetworkAddresses();
}

bool WlanManagerProxy::scan(int interfaceIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager && m_manager->scan(interfaceIndex);
}

bool WlanManagerProxy::hasProfile(const std::string& ssid)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager && m_manager->hasProfile(ssid);
}

bool WlanManagerProxy::connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                               const std::string& authentication, const std::string& encryption,
                               const std::string& keyType)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager && m_manager->connect(interfaceIndex, ssid, key, authentication, encryption, keyType);
}

bool WlanManagerProxy::connectWithProfile(int interfaceIndex, const std::string& ssid)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_manager && m_manager->connectWithProfile(interfaceIndex, ssid);
}

void WlanManagerProxy::reconnectAutoProfile(int interfaceIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_manager)
        m_manager->reconnectAutoProfile(interfaceIndex);
}

void WlanManagerProxy::disconnect(int interfaceIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_manager)
        m_manager->disconnect(interfaceIndex);
}

std::shared_ptr<wlan::IWlanManager> createPlatformWlanManager() { return nullptr; }

} // namespace client
