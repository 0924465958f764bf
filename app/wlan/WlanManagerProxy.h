#pragma once

// The WLAN manager the rest of the client holds. It forwards every call, one at a time under its
// mutex, to the real manager, or between startMockWiFi and stopMockWiFi to a mock (a
// NullWlanManager fed by setCachedNetworks), and re-emits the active manager's events as its own
// signals. It lives in the GUI thread: events emitted on worker threads reach its receivers queued,
// in the order they were emitted.
#include "wlan/IWlanManager.h"
#include "wlan/WlanMetaTypes.h"

#include <QObject>

#include <memory>
#include <mutex>

class WlanManagerEventListener;

namespace client {

class NullWlanManager;

class WlanManagerProxy : public QObject, public wlan::IWlanManager {
    Q_OBJECT
public:
    // A null manager stands in for a missing one.
    explicit WlanManagerProxy(std::shared_ptr<wlan::IWlanManager> realManager);
    ~WlanManagerProxy() override;

    void startMockWiFi();
    void stopMockWiFi();
    // To the mock while it runs; otherwise nothing.
    void setCachedNetworks(std::vector<wlan::Network> networks);

    void setEventListener(std::shared_ptr<EventListener> listener) override;
    const int& currentInterfaceId() override;
    std::vector<wlan::Interface> interfaces() override;
    wlan::Network currentNetwork(int aInterfaceId) override;
    bool hasProfile(const std::string& profileName) override;
    std::string gatewayAddress(int aInterfaceId) override;
    std::string dhcpServerAddress(int aInterfaceId) override;
    std::string dnsServerAddress(int aInterfaceId) override;
    wlan::NetworkAddresses networkAddresses(int aInterfaceId) override;
    // scan, reconnectAutoProfile and disconnect reach the mock first, then always the real manager.
    void scan(int aInterfaceId) override;
    std::vector<wlan::Network> networks(int aInterfaceId) override;
    bool connect(int aInterfaceId, const std::string& ssid, const std::string& key, const std::string& authentication,
                 const std::string& encryption, const std::string& keyType) override;
    void reconnectAutoProfile(int aInterfaceId) override;
    bool connectWithProfile(int aInterfaceId, const std::string& ssid) override;
    void disconnect(int aInterfaceId) override;

signals:
    void sgScanComplete(int aInterfaceId);
    void sgScanFailed(int aInterfaceId, std::string aReason);
    void sgConnectComplete(int aInterfaceId, std::string ssid);
    void sgConnectFailed(int aInterfaceId, std::string ssid, wlan::WiFiResultCode reasonCode, std::string aReason);
    void sgConnectionChanged(int aInterfaceId, std::string ssid);
    void sgDisconnected(int aInterfaceId);

private:
    void connectListener(WlanManagerEventListener* listener);
    void disconnectListener(WlanManagerEventListener* listener);
    wlan::IWlanManager& active(); // m_mutex held

    std::mutex m_mutex;
    std::shared_ptr<wlan::IWlanManager> m_realManager;
    std::shared_ptr<WlanManagerEventListener> m_realListener;
    std::shared_ptr<WlanManagerEventListener> m_mockListener;
    std::unique_ptr<NullWlanManager> m_mockManager;
};

} // namespace client
