// Wi-Fi flows (joining a Base Unit's own Wi-Fi, noticing Wi-Fi changes, going back) and the
// discovery switch. GUI thread; Wi-Fi changes arrive queued from the WLAN notification thread.
// Passphrases stay in memory: never in a log line, the automation trace or a dump.
#include "core/ClientCore.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/IDeviceFinder.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

void ClientCore::mpDirectConnectToBaseunitWiFi(const QString& ssid, const QString& passphrase)
{
    record(QStringLiteral("mpDirectConnectToBaseunitWiFi %1").arg(ssid));
    if (ssid.isEmpty()) {
        LOL_ERROR << "[ClientCore::mpDirectConnectToBaseunitWiFi] Invalidate SSID";
        return;
    }
    mvConnectionMethod = NONE; // until the manager takes the joined network over
    mvWiFiPassphrases.insert(ssid.toUtf8(), passphrase.toUtf8());
    if (mpNetworkConnectionManager)
        mpNetworkConnectionManager->directConnectToBaseunitWiFi(ssid, passphrase);
    mpUpdateApplicationState(CONNECTINGWITHBASEUNIT);
}

void ClientCore::mpOnWiFiRequirePasscodeInputed(const QString& ssid, bool bOK)
{
    if (!bOK)
        return;
    const QString passphrase = mvPasscode;
    const wlan::Network current = mpWlanManagerProxy->currentNetwork(mpWlanManagerProxy->currentInterfaceId());
    LOL_INFO << "[ClientCore::mpOnWiFiRequirePasscodeInputed] WiFi current: " << QString::fromStdString(current.ssid)
             << ", target: " << ssid;
    mpDirectConnectToBaseunitWiFi(ssid, passphrase);
}

void ClientCore::mpOnWiFiConnectionChanged(int, const std::string& aConnectedSsid)
{
    LOL_DEBUG << "[ClientCore::mpOnWiFiConnectionChanged] the current connection method= "
              << mfGetConnectionMethodText() << ".";
    if (mvConnectionMethod == BUTTON)
        return;
    const QString ssid = QString::fromStdString(aConnectedSsid);
    LOL_INFO << "[ClientCore::mpOnWiFiConnectionChanged] WiFi " << ssid << " connected.";
    if (mpConnectionThread)
        mpSafeDisconnectFromBaseUnit();
    mpResumeDiscovery();
    mpDeviceFinder->findBaseUnitFromWiFi();
    const auto model = mpDeviceFinder->baseunitListModel();
    const BaseunitListModel::ItemPtr item = model ? model->findBySsid(ssid) : nullptr;
    if (item) {
        const auto passphrase = mvWiFiPassphrases.constFind(QByteArray::fromStdString(aConnectedSsid));
        if (passphrase != mvWiFiPassphrases.constEnd())
            emit sgWiFiPasscodeVerified(item->bssid, QString::fromUtf8(*passphrase));
        if (mvMeetingRoomName.isEmpty()) {
            mvMeetingRoomName = item->meetingRoomName.isEmpty() ? ssid : item->meetingRoomName;
            emit sgMRNameChanged();
        }
    }
    if (mpNetworkConnectionManager && mpNetworkConnectionManager->onBaseunitWiFiConnected(ssid)) {
        mvConnectionMethod = NETWORK;
        mpUpdateApplicationState(CONNECTINGWITHBASEUNIT);
    } else if (mvApplicationState != INACTIVE) {
        mpSafeDisconnectFromBaseUnit();
    }
}

void ClientCore::mpOnBaseunitWlanIpFailed(const QString& ssid)
{
    LOL_INFO << "[ClientCore::mpOnBaseunitWlanIpFailed] Failed to find IP of baseunit WiFi " << ssid << " .";
    mpUpdateApplicationState(INACTIVE);
}

void ClientCore::mpConnectBackToOriginalWiFi(const QString& ssid, const QString& key)
{
    record(QStringLiteral("mpConnectBackToOriginalWiFi %1").arg(ssid)); // never the key
    (void)mpWlanManagerProxy->connect(mpWlanManagerProxy->currentInterfaceId(), ssid.toStdString(), key.toStdString(),
                                      "WPA2PSK", "AES", "passPhrase");
}

void ClientCore::mpOnDeviceChanged() { (void)mpWlanManagerProxy->interfaces(); }

void ClientCore::mpStartScan()
{
    LOL_DEBUG << "[ClientCore::mpStartScan]";
    if (mvApplicationState == READYTOSHARE || mvApplicationState == SHARING)
        return;
    if (mpDeviceFinder)
        mpDeviceFinder->startScan(0);
}

void ClientCore::mpStopScan()
{
    LOL_DEBUG << "[ClientCore::mpStopScan]";
    if (mpDeviceFinder)
        mpDeviceFinder->stopScan();
}

void ClientCore::mpSuspendDiscovery()
{
    record(QStringLiteral("mpSuspendDiscovery"));
    LOL_DEBUG << "[ClientCore::mpSuspendDiscovery]";
    mpDeviceFinder->suspendDiscovery();
}

void ClientCore::mpResumeDiscovery()
{
    record(QStringLiteral("mpResumeDiscovery"));
    LOL_DEBUG << "[ClientCore::mpResumeDiscovery]";
    if (mvIsConnectedWithBaseUnit || mvIsConnectedWithDongle)
        return;
    mpDeviceFinder->resumeDiscovery();
}
