// Joins (temporary profiles, stored profiles, the auto-connect fall-back) and the service's
// notifications.
#include "wlan/WindowsWlanManager.h"

#include "wlan/TextConversion.h"
#include "wlan/WlanProfileXml.h"
#include "wlan/WlanRecordText.h"

namespace wlan {

using namespace wlanservice;

std::vector<WindowsWlanManager::TemporaryProfile>::iterator
WindowsWlanManager::findTemporary(const Guid& guid, const std::u16string& name)
{
    for (auto it = m_temporaryProfiles.begin(); it != m_temporaryProfiles.end(); ++it)
        if (it->guid == guid && it->name == name)
            return it;
    return m_temporaryProfiles.end();
}

bool WindowsWlanManager::connect(int aInterfaceId, const std::string& ssid, const std::string& key,
                                 const std::string& authentication, const std::string& encryption,
                                 const std::string& keyType)
{
    std::u16string ssid16, key16, authentication16, encryption16, keyType16;
    if (!utf8ToUtf16(ssid, ssid16))
        return false; // an SSID that is no UTF-8 text cannot name a profile
    if (!key.empty() && (!utf8ToUtf16(key, key16) || !utf8ToUtf16(authentication, authentication16) ||
                         !utf8ToUtf16(encryption, encryption16) || !utf8ToUtf16(keyType, keyType16)))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Guid guid;
    if (!interfaceGuidLocked(aInterfaceId, guid))
        return false;
    const std::u16string xml = key.empty()
                                   ? openProfileXml(ssid16)
                                   : securedProfileXml(ssid16, authentication16, encryption16, keyType16, key16);

    // Remember what a profile of that name held before, unless it is already ours.
    const bool known = findTemporary(guid, ssid16) != m_temporaryProfiles.end();
    if (!known) {
        TemporaryProfile temporary;
        temporary.guid = guid;
        temporary.name = ssid16;
        temporary.replacedUserProfile =
            m_service->getProfile(m_clientHandle, guid, ssid16, temporary.userXml, temporary.userFlags) == kSuccess;
        m_temporaryProfiles.push_back(std::move(temporary));
    }
    std::uint32_t reason = 0;
    if (m_service->setProfile(m_clientHandle, guid, 0, xml, true, reason) != kSuccess) {
        if (!known)
            m_temporaryProfiles.pop_back(); // nothing was stored
        return false;
    }
    if (requestConnect(aInterfaceId, ssid) == kSuccess)
        return true;
    // No attempt follows: the profile goes at once.
    const auto it = findTemporary(guid, ssid16);
    restoreOrDelete(*it);
    m_temporaryProfiles.erase(it);
    return false;
}

std::uint32_t WindowsWlanManager::requestConnect(int aInterfaceId, const std::string& ssid)
{
    Guid guid;
    ConnectionParameters parameters;
    if (!interfaceGuidLocked(aInterfaceId, guid) || !utf8ToUtf16(ssid, parameters.profile))
        return kErrorInvalidParameter;
    m_currentId = aInterfaceId;
    m_pendingSsid = ssid;
    m_pendingGuid = guid;
    parameters.connectionMode = kConnectionModeProfile;
    parameters.bssType = kBssTypeAny;
    return m_service->connect(m_clientHandle, guid, parameters);
}

bool WindowsWlanManager::connectWithProfile(int aInterfaceId, const std::string& ssid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return requestConnect(aInterfaceId, ssid) == kSuccess;
}

void WindowsWlanManager::reconnectAutoProfile(int aInterfaceId)
{
    (void)interfaces();
    const std::vector<Network> visible = availableNetworks(aInterfaceId);
    std::vector<InterfaceRecord> list;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        list = m_interfaceList;
    }
    for (const InterfaceRecord& entry : list) {
        std::vector<ProfileInfo> profiles;
        if (m_service->getProfileList(m_clientHandle, entry.guid, profiles) != kSuccess)
            return;
        for (const ProfileInfo& profile : profiles) {
            std::u16string xml;
            std::uint32_t flags = 0;
            if (m_service->getProfile(m_clientHandle, entry.guid, profile.name, xml, flags) != kSuccess)
                continue;
            if (!isAutoConnectProfile(utf16ToUtf8(xml)))
                continue;
            for (const Network& network : visible) {
                std::u16string ssid16;
                if (!utf8ToUtf16(network.ssid, ssid16) || ssid16 != profile.name)
                    continue; // an SSID that is no UTF-8 text names no profile
                std::lock_guard<std::mutex> lock(m_mutex);
                requestConnect(aInterfaceId, network.ssid);
                return;
            }
        }
    }
}

void WindowsWlanManager::restoreOrDelete(const TemporaryProfile& profile)
{
    if (m_clientHandle == 0)
        return;
    if (profile.replacedUserProfile) {
        std::uint32_t reason = 0;
        m_service->setProfile(m_clientHandle, profile.guid, profile.userFlags, profile.userXml, true, reason);
    } else {
        m_service->deleteProfile(m_clientHandle, profile.guid, profile.name);
    }
}

void WindowsWlanManager::wlanNotification(const Notification& notification, void* context)
{
    auto* self = static_cast<WindowsWlanManager*>(context);
    if (!self || notification.source != kSourceAcm)
        return;
    switch (notification.code) {
    case kAcmScanComplete: {
        self->m_scanning = false;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->startTask([self] {
            if (const auto l = self->listener())
                l->onScanComplete(self->m_currentId);
        });
        break;
    }
    case kAcmScanFail: {
        self->m_scanning = false;
        std::uint32_t reason = 0;
        if (notification.data.size() >= 4)
            for (int i = 3; i >= 0; --i)
                reason = (reason << 8) | notification.data[size_t(i)];
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->startTask([self, reason] {
            const std::string text = "wlan_notification_acm_scan_fail, reason code [0x" + hexText(reason) + "]" +
                                     self->reasonText(reason);
            if (const auto l = self->listener())
                l->onScanFailed(self->m_currentId, text);
        });
        break;
    }
    case kAcmConnectionComplete:
        self->checkConnectingDone(notification.connection, true);
        break;
    case kAcmConnectionAttemptFail:
        self->checkConnectingDone(notification.connection, false);
        break;
    default:
        break;
    }
}

void WindowsWlanManager::checkConnectingDone(const ConnectionNotificationData& data, bool succeeded)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string ssid = ssidBytes(data.ssid);
    const std::uint32_t reason = data.reasonCode;
    const bool success = succeeded && reason == kReasonSuccess;
    if (success)
        startTask([this, ssid] {
            if (const auto l = listener())
                l->onConnectionChanged(m_currentId, ssid);
        });
    if (m_pendingSsid.empty() || ssid != m_pendingSsid)
        return;
    m_pendingSsid.clear();

    // The attempt's temporary profile, if it used one: kept after a success, undone after a failure.
    TemporaryProfile temporary;
    bool hasTemporary = false;
    std::u16string name;
    if (utf8ToUtf16(ssid, name)) {
        const auto it = findTemporary(m_pendingGuid, name);
        if (it != m_temporaryProfiles.end()) {
            temporary = std::move(*it);
            hasTemporary = true;
            m_temporaryProfiles.erase(it);
        }
    }
    if (success) {
        startTask([this, ssid] {
            if (const auto l = listener())
                l->onConnectComplete(m_currentId, ssid);
        });
        return;
    }
    startTask([this, ssid, reason, hasTemporary, temporary] {
        const std::string text = "WiFi connect failed [0x" + hexText(reason) + "]" + reasonText(reason);
        const WiFiResultCode code =
            reason == kReasonPskMismatchSuspected ? WiFiResultCode::IncorrectPassword : WiFiResultCode::ConnectFailed;
        if (hasTemporary)
            restoreOrDelete(temporary);
        if (const auto l = listener())
            l->onConnectFailed(m_currentId, ssid, code, text);
    });
}

} // namespace wlan
