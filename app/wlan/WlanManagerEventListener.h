#pragma once

// Turns a WLAN manager's listener calls into Qt signals of the same position, emitted on the
// calling (worker) thread. Receivers in other threads get them queued.
#include "wlan/IWlanManager.h"
#include "wlan/WlanMetaTypes.h"

#include <QObject>

class WlanManagerEventListener : public QObject, public wlan::IWlanManager::EventListener {
    Q_OBJECT
public:
    WlanManagerEventListener() = default;

    void onScanComplete(int aInterfaceId) override { emit sgScanComplete(aInterfaceId); }
    void onScanFailed(int aInterfaceId, const std::string& aReason) override { emit sgScanFailed(aInterfaceId, aReason); }
    void onConnectComplete(int aInterfaceId, const std::string& ssid) override
    {
        emit sgConnectComplete(aInterfaceId, ssid);
    }
    void onConnectFailed(int aInterfaceId, const std::string& ssid, wlan::WiFiResultCode reasonCode,
                         const std::string& aReason) override
    {
        emit sgConnectFailed(aInterfaceId, ssid, reasonCode, aReason);
    }
    void onConnectionChanged(int aInterfaceId, const std::string& ssid) override
    {
        emit sgConnectionChanged(aInterfaceId, ssid);
    }
    void onDisconnected(int aInterfaceId) override { emit sgDisconnected(aInterfaceId); }

signals:
    void sgScanComplete(int aInterfaceId);
    void sgScanFailed(int aInterfaceId, std::string aReason);
    void sgConnectComplete(int aInterfaceId, std::string ssid);
    void sgConnectFailed(int aInterfaceId, std::string ssid, wlan::WiFiResultCode reasonCode, std::string aReason);
    void sgConnectionChanged(int aInterfaceId, std::string ssid);
    void sgDisconnected(int aInterfaceId);
};
