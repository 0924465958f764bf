#include "wlan/WlanManagerProxy.h"

namespace client {

WlanManagerProxy::WlanManagerProxy(std::shared_ptr<wlan::IWlanManager> manager) : m_manager(std::move(manager)) {}

WlanManagerProxy::~WlanManagerProxy() = default;

int WlanManagerProxy::currentInterfaceId() { return m_manager ? m_manager->currentInterfaceId() : -1; }

std::vector<wlan::Interface> WlanManagerProxy::interfaces()
{
    return m_manager ? m_manager->interfaces() : std::vector<wlan::Interface>();
}

wlan::Network WlanManagerProxy::currentNetwork() { return m_manager ? m_manager->currentNetwork() : wlan::Network(); }

bool WlanManagerProxy::scan(int interfaceIndex) { return m_manager && m_manager->scan(interfaceIndex); }

bool WlanManagerProxy::connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                               const std::string& authentication, const std::string& encryption, int keyType)
{
    return m_manager && m_manager->connect(interfaceIndex, ssid, key, authentication, encryption, keyType);
}

std::shared_ptr<wlan::IWlanManager> createPlatformWlanManager() { return nullptr; }

} // namespace client
