#pragma once

#include "wlan/IWlanManager.h"

#include <QMetaType>
#include <QObject>

#include <memory>
#include <mutex>

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(wlan::WiFiResultCode)

namespace client {

// Forwards every call to the manager it shares (none: neutral answers), one call at a time, and
// relays the manager's events as Qt signals, emitted from the manager's notification thread.
class WlanManagerProxy : public QObject, public wlan::IWlanManager {
    Q_OBJECT
public:
    explicit WlanManagerProxy(std::shared_ptr<wlan::IWlanManager> manager);
    ~WlanManagerProxy() override;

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
    std::shared_ptr<wlan::IWlanManager> manager() const { return m_manager; }

    // Called by the manager's notification thread.
    void notifyConnectionChanged(int interfaceId, const std::string& ssid) { emit sgConnectionChanged(interfaceId, ssid); }
    void notifyConnectFailed(int interfaceId, const std::string& ssid, wlan::WiFiResultCode code,
                             const std::string& reason)
    {
        emit sgConnectFailed(interfaceId, ssid, code, reason);
    }

signals:
    void sgConnectionChanged(int aInterfaceId, std::string ssid);
    void sgConnectFailed(int aInterfaceId, std::string ssid, wlan::WiFiResultCode reasonCode, std::string aReason);

private:
    std::shared_ptr<wlan::IWlanManager> m_manager;
    std::recursive_mutex m_mutex;
};

// The platform's WLAN manager; none where the platform offers none yet.
std::shared_ptr<wlan::IWlanManager> createPlatformWlanManager();

} // namespace client
