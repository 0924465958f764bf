// The Wi-Fi half of BaseUnitNetworkConnectionManager: joining a Base Unit's own Wi-Fi, finding the
// Base Unit's address there and going back to the laptop's own network. GUI thread throughout:
// the waits are the manager's timers, so no slot ever blocks; the resolution's signals are still
// delivered queued, after the slot that emitted them has returned (emitLater), as they were when
// pool tasks emitted them.
#include "connection/network/BaseUnitNetworkConnectionManager.h"

#include "clock/OneShotTimer.h"
#include "clock/TimerSource.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace client {

namespace {
// Used only when joining with a passphrase the caller supplies; a join through a stored profile
// passes none of these.
const char* const kAuthentication = "WPA2PSK";
const char* const kEncryption = "AES";
const char* const kKeyType = "passPhrase";
} // namespace

QString BaseUnitNetworkConnectionManager::currentWiFiSsid(wlan::IWlanManager& wlanManager)
{
    return QString::fromStdString(wlanManager.currentNetwork(wlanManager.currentInterfaceId()).ssid);
}

// Takes the first non-empty of gateway, DHCP server and DNS server, in that order: on a Base
// Unit's own Wi-Fi the Base Unit is expected to fill these roles. An empty result means the
// adapter reports none of them yet, which resolvePoll treats as a reason to poll again.
QString BaseUnitNetworkConnectionManager::baseunitAddressFromWiFi(wlan::IWlanManager& wlanManager)
{
    const wlan::NetworkAddresses a = wlanManager.networkAddresses(wlanManager.currentInterfaceId());
    for (const std::string* address : {&a.gateway, &a.dhcpServer, &a.dnsServer}) {
        if (!address->empty())
            return QString::fromStdString(*address);
    }
    return QString();
}

void BaseUnitNetworkConnectionManager::directConnectToBaseunitWiFi(QString ssid, QString passphrase)
{
    const int interfaceId = m_wlanManager->currentInterfaceId();
    const std::string current = m_wlanManager->currentNetwork(interfaceId).ssid;
    const QString currentText = QString::fromStdString(current);
    // The way back is remembered only when the current network is not a listed Base Unit's. Going
    // from one Base Unit's Wi-Fi straight to another therefore keeps the laptop's own network as
    // the one to return to. With no current network the remembered name becomes empty, and
    // restoreWiFi then disconnects instead of rejoining.
    if (!m_baseunitListModel->findBySsid(currentText)) {
        m_originalSsid = current;
        // Must be read before the join starts, while the adapter still describes the old network;
        // resolvePoll compares against it.
        if (!current.empty())
            m_previousAddress = baseunitAddressFromWiFi(*m_wlanManager);
    }
    LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::directConnectToBaseunitWiFi] WiFi current: %1, "
                               "target: %2")
                    .arg(currentText, ssid);
    if (!passphrase.isEmpty()) {
        const bool started = m_wlanManager->connect(interfaceId, ssid.toStdString(), passphrase.toStdString(),
                                                    kAuthentication, kEncryption, kKeyType);
        // Covers only a join that could not be started. One that starts and fails later is handled
        // by onWiFiConnectFail.
        if (!started)
            emit wiFiConnectFailed();
        return;
    }
    if (m_wlanManager->hasProfile(ssid.toStdString()))
        m_wlanManager->connectWithProfile(interfaceId, ssid.toStdString());
    else
        emit baseunitWiFiRequirePassword(ssid);
}

// Returns false, with no state changed, for a network that is neither a listed Base Unit's nor the
// current target. The target's own SSID is accepted even when the list has no entry for it; the
// target name and address then keep their earlier values.
bool BaseUnitNetworkConnectionManager::onBaseunitWiFiConnected(const QString& ssid)
{
    const BaseunitListModel::ItemPtr item = m_baseunitListModel->findBySsid(ssid);
    if (!item && ssid != m_targetSsid) {
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::onBaseunitWiFiConnected] Not a baseunit WiFi " << ssid;
        return false;
    }
    if (item) {
        m_targetName = item->meetingRoomName;
        m_targetAddress = item->wirelessIP;
    }
    m_targetSsid = ssid;
    const QString wireless = item ? item->wirelessIP : QString();
    // A new join restarts the resolution: one chain of rounds at a time.
    stopResolving();
    if (!wireless.isEmpty()) {
        LOL_INFO << "[BaseUnitNetworkConnectionManager::onBaseunitWiFiConnected] Get the baseunit wirelessIP: "
                 << wireless;
        emit baseunitIpResolved(wireless);
    } else {
        // Set once per join and not per round, so kResolveLimitMs bounds all rounds together.
        m_ipResolveStartMs = m_timers->nowMs();
        m_waitTimer->start(kWaitTaskMs);
    }
    return true;
}

void BaseUnitNetworkConnectionManager::emitLater(std::function<void()> emission)
{
    // With this as the context object, the call runs in the manager's thread and is dropped if the
    // manager is destroyed first.
    QMetaObject::invokeMethod(this, std::move(emission), Qt::QueuedConnection);
}

// Stops all three timers because any one left running could carry on the old chain beside the new
// one. The start time is not touched here; the caller sets it when a new resolution begins.
void BaseUnitNetworkConnectionManager::stopResolving()
{
    m_waitTimer->stop();
    m_roundTimer->stop();
    m_pollTimer->stop();
    m_resolvePoll = 0;
}

void BaseUnitNetworkConnectionManager::onWaitForBaseunitIpResolved()
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::onWaitForBaseunitIpResolved]";
    m_roundTimer->start(kResolveRoundDelayMs);
}

void BaseUnitNetworkConnectionManager::onResolveBaseunitIP()
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::onResolveBaseunitIP]";
    // The SSID and the list entry are looked up again in each round, since the Base Unit may have
    // announced its wireless address after the join. An announced address wins over one derived
    // from the adapter.
    const QString ssid = currentWiFiSsid(*m_wlanManager);
    const BaseunitListModel::ItemPtr item = m_baseunitListModel->findBySsid(ssid);
    if (item && !item->wirelessIP.isEmpty()) {
        LOL_INFO << "[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] Get the baseunit wirelessIP: "
                 << item->wirelessIP;
        emit baseunitIpResolved(item->wirelessIP);
        return;
    }
    m_resolveSsid = ssid;
    m_resolvePoll = 0;
    resolvePoll();
}

// One poll of a round: up to ten, 100 ms apart; the gateway of the network the laptop left is
// never taken for the Base Unit's.
void BaseUnitNetworkConnectionManager::resolvePoll()
{
    const QString address = baseunitAddressFromWiFi(*m_wlanManager);
    // Shortly after the switch the adapter can still report the old network's values, so an
    // address equal to the remembered one counts as not resolved yet.
    if (!address.isEmpty() && address != m_previousAddress) {
        LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] Get the baseunit(%1) IP: %2")
                        .arg(m_resolveSsid, address);
        m_resolvePoll = 0;
        emitLater([this, address] { emit baseunitIpResolved(address); });
        return;
    }
    ++m_resolvePoll;
    m_pollTimer->start(kResolvePollIntervalMs);
}

void BaseUnitNetworkConnectionManager::resolveRoundEnded()
{
    m_resolvePoll = 0;
    // The comparison is strict and made only when a round ends. Started at 5000, a round ending at
    // 15000 gives 10000 and another round follows; one ending at 15001 gives up. As a further
    // round adds its pause and its polls, about two seconds, the failure can come that much after
    // the limit. A start of -1 never times out.
    if (m_ipResolveStartMs >= 0 && m_timers->nowMs() - m_ipResolveStartMs > kResolveLimitMs) {
        LOL_WARNING << QStringLiteral("[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] Cannot get the "
                                      "baseunit(%1) IP ")
                           .arg(m_resolveSsid);
        m_ipResolveStartMs = -1;
        // Copied so that the queued signal names the network of this round even if m_resolveSsid
        // changes before it is delivered.
        const QString ssid = m_resolveSsid;
        emitLater([this, ssid] { emit baseunitIpResolveFailed(ssid); });
        return;
    }
    LOL_WARNING << QStringLiteral("[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] The baseunit(%1) IP not "
                                  "resolved yet")
                       .arg(m_resolveSsid);
    emitLater([this] { emit waitForBaseunitIpResolved(); });
}

void BaseUnitNetworkConnectionManager::onBaseunitIpResolved(QString baseunitIP)
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::onBaseunitIpResolved] Connect to baseunit IP: " << baseunitIP;
    m_targetAddress = baseunitIP;
    // A newly resolved address gets the full number of attempts, whatever was used up before the
    // Wi-Fi switch.
    m_attemptCount = 0;
    createBaseUnitConnection(baseunitIP);
}

void BaseUnitNetworkConnectionManager::onWiFiConnectFail(int, std::string failSsid, wlan::WiFiResultCode reasonCode,
                                                         std::string aReason)
{
    // Failures of other networks are ignored, so a failed return to the original Wi-Fi does not
    // set off another return from here.
    if (QString::fromStdString(failSsid) != m_targetSsid)
        return;
    if (reasonCode == wlan::WiFiResultCode::IncorrectPassword)
        emit incorrectWiFiPassword();
    else
        emit wiFiConnectFailed();
    LOL_WARNING << QStringLiteral("[BaseUnitNetworkConnectionManager::onWiFiConnectFail] Connect to base unit fail: "
                                  "ssid: %1, code: %2, reason: %3")
                       .arg(m_targetSsid)
                       .arg(int(reasonCode))
                       .arg(QString::fromStdString(aReason));
    // With false, a failed return by profile asks the user for that network's password instead of
    // letting the adapter choose a network.
    backToOriginalWifi(false);
}

void BaseUnitNetworkConnectionManager::backToOriginalWifi(bool reconnectAutoProfile)
{
    if (m_originalSsid.empty()) {
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::backToOriginalWifi] The original WiFi is unknown";
        return;
    }
    LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::backToOriginalWifi] reconnect WiFi from \"%1\" back "
                               "to the origin: %2")
                    .arg(currentWiFiSsid(*m_wlanManager), QString::fromStdString(m_originalSsid));
    const int interfaceId = m_wlanManager->currentInterfaceId();
    if (!m_wlanManager->connectWithProfile(interfaceId, m_originalSsid)) {
        if (reconnectAutoProfile)
            m_wlanManager->reconnectAutoProfile(interfaceId);
        else
            emit nonBaseunitWiFiRequirePassword(QString::fromStdString(m_originalSsid));
    }
    // Cleared whether or not the rejoin started, so each remembered network is used for one return
    // only. A second call stops at the check above, and restoreWiFi takes its other branch.
    m_originalSsid.clear();
}

void BaseUnitNetworkConnectionManager::restoreWiFi(bool reconnectAutoProfile)
{
    if (!m_originalSsid.empty()) {
        backToOriginalWifi(reconnectAutoProfile);
        return;
    }
    const QString current = currentWiFiSsid(*m_wlanManager);
    // With no network remembered, the laptop is taken offline only if it is on a listed Base
    // Unit's Wi-Fi; a connection to any other network is left alone.
    if (m_baseunitListModel->findBySsid(current)) {
        LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::restoreWiFi] disconnect WiFi from \"%1\". Back "
                                   "to disconnected")
                        .arg(current);
        m_wlanManager->disconnect(m_wlanManager->currentInterfaceId());
    }
}

} // namespace client
