#pragma once

#include "wlan/IWlanManager.h"

#include <QObject>

#include <memory>

namespace client {

// Forwards every call to the manager it shares (none: neutral answers) and relays connection
// changes as a Qt signal, emitted from the manager's notification thread.
class WlanManagerProxy : public QObject, public wlan::IWlanManager {
    Q_OBJECT
public:
    explicit WlanManagerProxy(std::shared_ptr<wlan::IWlanManager> manager);
    ~WlanManagerProxy() override;

    int currentInterfaceId() override;
    std::vector<wlan::Interface> interfaces() override;
    wlan::Network currentNetwork() override;
    bool scan(int interfaceIndex) override;
    bool connect(int interfaceIndex, const std::string& ssid, const std::string& key,
                 const std::string& authentication, const std::string& encryption, int keyType) override;
    std::shared_ptr<wlan::IWlanManager> manager() const { return m_manager; }

    // Called by the manager's notification thread.
    void notifyConnectionChanged(int interfaceId, const std::string& ssid) { emit sgConnectionChanged(interfaceId, ssid); }

signals:
    void sgConnectionChanged(int aInterfaceId, std::string ssid);

private:
    std::shared_ptr<wlan::IWlanManager> m_manager;
};

// The platform's WLAN manager; none where the platform offers none yet.
std::shared_ptr<wlan::IWlanManager> createPlatformWlanManager();

} // namespace client
