// The current connection, profiles, connect and disconnect with the notifications of the device's
// state changes, and the adapter addresses.
#include "wlanservice/NetworkManagerWlanService.h"

#include "nm/NmAccessPoints.h"
#include "nm/NmAdapterAddresses.h"
#include "nm/NmProfileDocument.h"
#include "nm/NmProfiles.h"
#include "nm/NmReasons.h"
#include "nm/NmServiceImpl.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDBusObjectPath>
#include <QUuid>

#include <sys/socket.h>

namespace wlanservice {

using namespace nm;

namespace nmprofiles {

// setProfile returns this when a document can't be used as it stands: it doesn't parse, or its
// protected key names no stored connection. kReasonBadProfile then goes out through reasonCode
// beside it.
constexpr std::uint32_t kProfileRefused = 1206;
constexpr std::uint32_t kErrorSecurityNotSupported = 50;
constexpr std::uint32_t kReasonBadProfile = 0x80006;
constexpr std::uint32_t kConnectionModeTemporaryProfile = 1;
// getAdaptersAddresses works with this flat size per adapter and does not measure the records it
// returns.
constexpr std::uint32_t kAdapterRecordBytes = 1024; // what one adapter's record takes in the caller's buffer

// A connection without a wireless security section yields an empty string here, because value() on
// a missing key returns a default, so it counts as open. A key-mgmt of "none" counts as open too.
bool secured(const SettingsMap& settings)
{
    const QString keyManagement =
        settings.value(QStringLiteral("802-11-wireless-security")).value(QStringLiteral("key-mgmt")).toString();
    return !keyManagement.isEmpty() && keyManagement != QLatin1String("none");
}

// An SSID is a run of raw octets that need not be valid text, so it stays a QByteArray and is
// never turned into a QString on the way to a notification.
QByteArray ssidOf(const SettingsMap& settings)
{
    return bytes(settings.value(QStringLiteral("802-11-wireless")).value(QStringLiteral("ssid")));
}

// Relies on the numeric order of NetworkManager's device states. Both ends are included: prepare
// (40) up to secondaries (90) is activating, while disconnected (30) and activated (100) are not.
bool isActivating(std::uint32_t state) { return state >= DevicePrepare && state <= DeviceSecondaries; }

} // namespace nmprofiles

using namespace nmprofiles;

// --- current connection ---------------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::queryCurrentConnection(ClientHandle handle, const Guid& interfaceGuid,
                                                                ConnectionAttributes& attributes)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    BusError error;
    const QVariantMap properties = d->bus.properties(QLatin1String(kNmService), device.path, QLatin1String(kNmDeviceInterface), &error);
    if (error.failed)
        return d->errorCode(error);
    const QString active = objectPath(properties.value(QStringLiteral("ActiveConnection")));
    // Both tests are needed: NetworkManager already names an active connection while the device is
    // still activating, so a valid path alone does not mean connected.
    if (properties.value(QStringLiteral("State")).toUInt() != DeviceActivated || !namesObject(active))
        return kErrorInvalidParameter; // not connected (any more)
    const QVariantMap wireless = d->bus.properties(QLatin1String(kNmService), device.path, QLatin1String(kNmWirelessInterface));
    const QString pointPath = objectPath(wireless.value(QStringLiteral("ActiveAccessPoint")));
    if (!namesObject(pointPath))
        return kErrorInvalidParameter;
    const NmAccessPoint point = readAccessPoint(d->bus, pointPath);
    const QString id = d->bus.property(QLatin1String(kNmService), active, QLatin1String(kNmActiveInterface), QStringLiteral("Id")).toString();
    // The caller's structure is reset only here, after the last check that can fail, so every
    // error return above leaves it untouched.
    attributes = ConnectionAttributes();
    attributes.state = Connected;
    attributes.profileName = id.toStdU16String();
    attributes.association.ssid = makeSsid(point.ssid.toStdString());
    attributes.association.bssid = point.bssid;
    attributes.association.signalQuality = point.strength;
    // NetworkManager gives one bitrate for the link, so the same number is reported for both
    // directions: 144400 becomes an rxRate and a txRate of 144400.
    const std::uint32_t bitrate = wireless.value(QStringLiteral("Bitrate")).toUInt(); // kbit/s
    attributes.association.rxRate = bitrate;
    attributes.association.txRate = bitrate;
    attributes.security.enabled = point.secured;
    return kSuccess;
}

// --- profiles -------------------------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::getProfileList(ClientHandle handle, const Guid& interfaceGuid,
                                                        std::vector<ProfileInfo>& profiles)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    std::vector<NmProfile> list;
    BusError error;
    if (!listProfiles(d->bus, device, list, &error))
        return d->errorCode(error);
    // Cleared only once the listing has succeeded, so on an error the caller keeps the entries it
    // passed in.
    profiles.clear();
    for (const NmProfile& profile : list)
        profiles.push_back({profile.name.toStdU16String(), 0});
    return kSuccess;
}

// Looks the name up among the profiles listed for this device and rebuilds the document from the
// stored settings. profileXml and flags are written only on success.
std::uint32_t NetworkManagerWlanService::getProfile(ClientHandle handle, const Guid& interfaceGuid,
                                                    const std::u16string& name, std::u16string& profileXml,
                                                    std::uint32_t& flags)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    std::vector<NmProfile> list;
    BusError error;
    if (!listProfiles(d->bus, device, list, &error))
        return d->errorCode(error);
    // The result points into list, so list must stay alive and unchanged for as long as profile is
    // used.
    const NmProfile* profile = findProfile(list, QString::fromStdU16String(name));
    if (!profile)
        return kErrorNotFound;
    profileXml = profileFromSettings(profile->settings);
    flags = 0;
    return kSuccess;
}

// Stores a profile document in one of two ways. A document with a protected key only selects an
// existing connection and removes this service's others of that name; any other document is
// converted to settings and then updates this service's connection or adds a new one. The unnamed
// flags argument is ignored.
std::uint32_t NetworkManagerWlanService::setProfile(ClientHandle handle, const Guid& interfaceGuid, std::uint32_t,
                                                    const std::u16string& profileXml, bool overwrite,
                                                    std::uint32_t& reasonCode)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    ProfileFields fields;
    if (!parseProfileDocument(profileXml, fields)) {
        reasonCode = kReasonBadProfile;
        return kProfileRefused;
    }
    std::vector<NmProfile> list;
    BusError error;
    if (!listProfiles(d->bus, device, list, &error))
        return d->errorCode(error);
    // NetworkManager tells connections apart by UUID, so several may share a name. Only those this
    // service owns are collected, which keeps the user's connections out of every update and
    // delete below. The pointers refer to elements of list, which must not be modified from here
    // on.
    std::vector<const NmProfile*> ours;
    for (const NmProfile& p : list)
        if (p.ours && p.name == fields.name)
            ours.push_back(&p);

    if (fields.keyProtected) {
        // A document this service handed out: it names a stored connection, whose key never
        // left NetworkManager. Giving it back means that connection is what the name stands for,
        // so this service's own connections of that name go.
        const QString uuid = uuidOfProtectedKey(fields.keyMaterial);
        // The search covers the whole list, so the UUID may also belong to a connection of the
        // user's. An empty UUID matches nothing and leads to the refusal below.
        const auto named = std::find_if(list.begin(), list.end(), [&](const NmProfile& p) { return !uuid.isEmpty() && p.uuid == uuid; });
        if (named == list.end()) {
            reasonCode = kReasonBadProfile;
            return kProfileRefused;
        }
        for (const NmProfile* p : ours) {
            // The named connection must survive the clean-up. With own connections A and B both
            // called "Home" and a document naming B, A is deleted and B stays; if the document
            // names a connection of the user's, both A and B go.
            if (p->uuid == uuid)
                continue;
            d->bus.call(QLatin1String(kNmService), p->path, QLatin1String(kNmConnectionInterface), QStringLiteral("Delete"), {}, &error);
            // Stops at the first delete that fails; the connections deleted before it stay
            // deleted.
            if (error.failed)
                return d->errorCode(error);
        }
        // The named connection's stored settings are not rewritten on this path, and overwrite is
        // not consulted.
        reasonCode = kReasonSuccess;
        return kSuccess;
    }

    // Reusing the UUID lets an update keep the connection's identity, so protected documents
    // handed out earlier still find it. A new UUID is written without braces, the plain form
    // NetworkManager uses.
    const QString uuid = ours.empty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : ours.front()->uuid;
    SettingsMap settings;
    QString why;
    // Runs before the overwrite test, so a document that can't be converted is refused with this
    // error even when the name is already taken.
    if (!settingsFromProfile(fields, device.interfaceName, uuid, settings, why)) {
        LOL_INFO << "[NetworkManagerWlanService::setProfile] " << fields.name << ": " << why;
        reasonCode = kReasonBadProfile;
        return kErrorSecurityNotSupported;
    }
    if (!ours.empty()) {
        // Only a connection owned by this service counts as already existing. One of the user's
        // with the same name leads to the branch that adds a new connection instead.
        if (!overwrite)
            return kErrorAlreadyExists;
        // Update replaces all settings of the stored connection, not just the changed ones, so the
        // map passed here has to be complete.
        d->bus.call(QLatin1String(kNmService), ours.front()->path, QLatin1String(kNmConnectionInterface), QStringLiteral("Update"),
                    {settingsArgument(settings)}, &error);
    } else {
        // A connection of the user's with this name stays as it is: ours goes beside it and is
        // the one the name stands for from now on.
        d->bus.call(QLatin1String(kNmService), QLatin1String(kNmSettingsPath), QLatin1String(kNmSettingsInterface),
                    QStringLiteral("AddConnection"), {settingsArgument(settings)}, &error);
    }
    // Tests whichever of the two calls was made, as both report into the same error.
    if (error.failed) {
        LOL_WARNING << "[NetworkManagerWlanService::setProfile] " << fields.name << ": " << error.text();
        reasonCode = kReasonBadProfile;
        return d->errorCode(error);
    }
    reasonCode = kReasonSuccess;
    return kSuccess;
}

// Picks the connection with findProfile, just as getProfile and connect do, so the name stands for
// the same connection in all three.
std::uint32_t NetworkManagerWlanService::deleteProfile(ClientHandle handle, const Guid& interfaceGuid,
                                                       const std::u16string& name)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    std::vector<NmProfile> list;
    BusError error;
    if (!listProfiles(d->bus, device, list, &error))
        return d->errorCode(error);
    const NmProfile* profile = findProfile(list, QString::fromStdU16String(name));
    if (!profile)
        return kErrorNotFound;
    // Ownership is tested after the lookup, so a name that resolves to a user's connection gives
    // access denied rather than not found.
    if (!profile->ours) {
        LOL_INFO << "[NetworkManagerWlanService::deleteProfile] " << profile->name
                 << " is the user's own connection: left as it is";
        return kErrorAccessDenied;
    }
    d->bus.call(QLatin1String(kNmService), profile->path, QLatin1String(kNmConnectionInterface), QStringLiteral("Delete"), {}, &error);
    return error.failed ? d->errorCode(error) : kSuccess;
}

// --- connect and disconnect -----------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::connect(ClientHandle handle, const Guid& interfaceGuid,
                                                 const ConnectionParameters& parameters)
{
    // Success from this method means only that NetworkManager accepted the request. Whether the
    // connection comes up is told later by the notifications that onDeviceState sends.
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorInvalidParameter;
    QByteArray ssid;
    QString name;
    bool isSecured = false;
    QString method;
    QVariantList arguments;
    if (parameters.connectionMode == kConnectionModeProfile) {
        std::vector<NmProfile> list;
        BusError error;
        if (!listProfiles(d->bus, device, list, &error))
            return d->errorCode(error);
        const NmProfile* profile = findProfile(list, QString::fromStdU16String(parameters.profile));
        if (!profile)
            return kErrorNotFound;
        // SSID, name and security are taken now because the notifications for this attempt carry
        // them, and onDeviceState does not read them from the bus for a requested attempt.
        ssid = ssidOf(profile->settings);
        name = profile->name;
        isSecured = secured(profile->settings);
        method = QStringLiteral("ActivateConnection");
        // The order is connection, device, specific object. The paths are wrapped in
        // QDBusObjectPath so that they travel as D-Bus object paths and not as strings; "/" as the
        // last one leaves the choice of access point to NetworkManager.
        arguments = {QVariant::fromValue(QDBusObjectPath(profile->path)), QVariant::fromValue(QDBusObjectPath(device.path)),
                     QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))};
    } else if (parameters.connectionMode == kConnectionModeTemporaryProfile) {
        // The profile document itself: NetworkManager stores it as this service's own connection
        // and activates it in one call.
        ProfileFields fields;
        SettingsMap settings;
        QString why;
        // A protected key only refers to a stored connection, so there is no key here to build a
        // new one from. The parse has to come first, since the other two conditions read the
        // fields it fills in.
        if (!parseProfileDocument(parameters.profile, fields) || fields.keyProtected ||
            !settingsFromProfile(fields, device.interfaceName, QUuid::createUuid().toString(QUuid::WithoutBraces), settings, why))
            return kErrorInvalidParameter;
        ssid = fields.ssid;
        name = fields.name;
        isSecured = settings.contains(QStringLiteral("802-11-wireless-security"));
        method = QStringLiteral("AddAndActivateConnection");
        // Takes the settings map where ActivateConnection takes a connection path; the device and
        // the "/" follow in the same order.
        arguments = {settingsArgument(settings), QVariant::fromValue(QDBusObjectPath(device.path)),
                     QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))};
    } else {
        return kErrorInvalidParameter;
    }
    // The attempt is known before NetworkManager answers: its first state change may come first.
    {
        // The lock covers only this block. onDeviceState takes the same mutex, so holding it
        // across the bus call would block state changes until the call returns.
        std::lock_guard<std::mutex> lock(d->m_mutex);
        Impl::Watch& watch = d->watches[device.path];
        // Tells onDeviceState that the attempt fields below are already filled in, so it uses them
        // instead of asking the bus which network is being activated.
        watch.requested = true;
        // Makes the next activating state count as the start of this attempt, even if an earlier
        // one was still under way.
        watch.attempting = false;
        watch.attemptSsid = ssid;
        watch.attemptProfile = name;
        watch.attemptSecured = isSecured;
    }
    BusError error;
    d->bus.call(QLatin1String(kNmService), QLatin1String(kNmPath), QLatin1String(kNmInterface), method, arguments, &error);
    if (error.failed) {
        LOL_WARNING << "[NetworkManagerWlanService::connect] " << method << " of " << name << " on "
                    << device.interfaceName << ": " << error.text();
        std::lock_guard<std::mutex> lock(d->m_mutex);
        // Without this, a later activation started by the system would be announced with the name
        // and SSID of the refused attempt.
        d->watches[device.path].requested = false;
        return d->errorCode(error);
    }
    return kSuccess;
}

std::uint32_t NetworkManagerWlanService::disconnect(ClientHandle handle, const Guid& interfaceGuid)
{
    if (!d->validHandle(handle))
        return kErrorInvalidHandle;
    NmWifiDevice device;
    if (!d->device(interfaceGuid, device))
        return kErrorNotFound;
    BusError error;
    // NetworkManager also keeps the device from connecting again by itself after this call. The
    // disconnected notification comes from onDeviceState once the state changes.
    d->bus.call(QLatin1String(kNmService), device.path, QLatin1String(kNmDeviceInterface), QStringLiteral("Disconnect"), {}, &error);
    // Only a refusal or a missing service reaches the caller. Other failures count as success, so
    // disconnecting an idle adapter is not an error.
    if (error.failed && (error.accessDenied || error.serviceGone))
        return d->errorCode(error);
    if (error.failed) // not active: nothing to leave
        LOL_DEBUG << "[NetworkManagerWlanService::disconnect] " << device.interfaceName << ": " << error.text();
    return kSuccess;
}

// Follows the bus objects from the device to its active connection, then to the stored connection
// and its settings. If any step gives nothing, it returns with the outputs as the caller set them.
// It makes several bus calls, so it is called without m_mutex held.
void NetworkManagerWlanService::Impl::readActivation(const QString& devicePath, QByteArray& ssid, QString& profile,
                                                     bool& isSecured)
{
    const QString active = objectPath(bus.property(QLatin1String(kNmService), devicePath, QLatin1String(kNmDeviceInterface),
                                                   QStringLiteral("ActiveConnection")));
    if (!namesObject(active))
        return;
    const QString connection = objectPath(bus.property(QLatin1String(kNmService), active, QLatin1String(kNmActiveInterface),
                                                       QStringLiteral("Connection")));
    if (!namesObject(connection))
        return;
    BusError error;
    const QDBusMessage reply = bus.call(QLatin1String(kNmService), connection, QLatin1String(kNmConnectionInterface),
                                        QStringLiteral("GetSettings"), {}, &error);
    if (error.failed || reply.arguments().isEmpty())
        return;
    const SettingsMap settings = settingsMap(reply.arguments().first());
    ssid = ssidOf(settings);
    profile = settings.value(QStringLiteral("connection")).value(QStringLiteral("id")).toString();
    // GetSettings leaves out secrets, but the key management setting is not one, so the answer is
    // still right.
    isSecured = secured(settings);
}

// Turns device state changes into notifications in three steps: decide under the lock whether the
// bus must be asked, ask without the lock, then update the watch under the lock and collect what
// to send. For states 40, 50, 70 and 100, the start goes out at 40, nothing at 50 and 70, and the
// completion at 100.
void NetworkManagerWlanService::Impl::onDeviceState(const QString& path, uint newState, uint oldState, uint reason)
{
    Guid guid;
    bool needActivation = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find_if(devices.begin(), devices.end(), [&](const NmWifiDevice& e) { return e.path == path; });
        // Leaves before watches[path] is used, since operator[] would create an entry for a device
        // that is not known.
        if (it == devices.end())
            return;
        guid = it->guid;
        Watch& watch = watches[path];
        watch.state = newState;
        // The bus is asked only for the first activating state of an attempt that connect() did
        // not announce.
        needActivation = isActivating(newState) && !watch.attempting && !watch.requested;
    }
    // An activation the system started on its own: which network it is comes from the bus.
    QByteArray systemSsid;
    QString systemProfile;
    bool systemSecured = false;
    // These values stay empty and open if the activation can't be read; the start is still
    // announced with them.
    if (needActivation)
        readActivation(path, systemSsid, systemProfile, systemSecured);

    std::vector<Notification> out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Looked up and tested afresh, because the watch may have changed while the lock was
        // released. If connect() has set requested meanwhile, its values win and those read from
        // the bus are dropped.
        Watch& watch = watches[path];
        if (isActivating(newState) && !watch.attempting) {
            if (!watch.requested) {
                watch.attemptSsid = systemSsid;
                watch.attemptProfile = systemProfile;
                watch.attemptSecured = systemSecured;
            }
            if (watch.connected) { // a new activation replaces the current one
                // Queued ahead of the start notification, so listeners see the old connection end
                // before the new one begins.
                out.push_back(connectionNotification(guid, kAcmDisconnected, watch.connectedSsid, watch.connectedProfile,
                                                     false, kReasonSuccess));
                watch.connected = false;
            }
            // Keeps the remaining activating states of this attempt from announcing another start.
            watch.attempting = true;
            out.push_back(connectionNotification(guid, kAcmConnectionStart, watch.attemptSsid, watch.attemptProfile,
                                                 watch.attemptSecured, kReasonSuccess));
        } else if (newState == DeviceActivated && watch.attempting) {
            watch.attempting = false;
            // The request is used up. The next activation without a connect() is then read from
            // the bus again.
            watch.requested = false;
            watch.connected = true;
            // Kept apart from the attempt fields, which connect() may overwrite while this
            // connection is still up; its end must be reported with its own SSID and profile.
            watch.connectedSsid = watch.attemptSsid;
            watch.connectedProfile = watch.attemptProfile;
            out.push_back(connectionNotification(guid, kAcmConnectionComplete, watch.attemptSsid, watch.attemptProfile,
                                                 watch.attemptSecured, kReasonSuccess));
        } else if ((newState == DeviceFailed || newState == DeviceDisconnected || newState == DeviceUnavailable) &&
                   watch.attempting) {
            // The translation needs more than the reason: the state in which the attempt stopped
            // and whether the network is secured also go into it.
            const std::uint32_t code = reasonForDeviceFailure(reason, oldState, watch.attemptSecured);
            LOL_INFO << "[NetworkManagerWlanService] the connection to " << watch.attemptProfile << " failed: "
                     << nmReasonName(reason) << " (in state " << oldState << ")";
            // Reports a failure once. If the device goes to failed and then to disconnected, the
            // second change finds neither attempting nor connected set and sends nothing.
            watch.attempting = false;
            watch.requested = false;
            out.push_back(connectionNotification(guid, kAcmConnectionAttemptFail, watch.attemptSsid, watch.attemptProfile,
                                                 watch.attemptSecured, code));
        } else if ((newState == DeviceDisconnected || newState == DeviceUnavailable || newState == DeviceFailed) &&
                   watch.connected) {
            // requested is left alone here. When connect() is called while connected and the
            // device first drops to disconnected, this reports the end of the old connection, and
            // the next activating state still starts the requested attempt.
            watch.connected = false;
            out.push_back(connectionNotification(guid, kAcmDisconnected, watch.connectedSsid, watch.connectedProfile,
                                                 false, kReasonSuccess));
        }
    }
    // Delivered after the lock is released, because a listener that calls back into connect()
    // would otherwise wait for a mutex its own thread holds.
    for (const Notification& n : out)
        deliver(n);
}

// --- addresses ------------------------------------------------------------------------------------

std::uint32_t NetworkManagerWlanService::getAdaptersAddresses(std::uint32_t family, std::uint32_t,
                                                              std::uint32_t& bufferSize,
                                                              std::vector<AdapterAddresses>& adapters)
{
    // AF_UNSPEC gets the same answer as AF_INET, since the family is not passed on to the reading
    // below.
    if (family != AF_INET && family != AF_UNSPEC)
        return kErrorNoData; // IPv6 addresses are not read
    std::vector<NmWifiDevice> list;
    {
        std::lock_guard<std::mutex> lock(d->m_mutex);
        // Works on a copy, so the bus reads for each adapter run without the lock.
        list = d->devices;
    }
    // Counts at least one record, so the size asked for is never zero: no adapters need 1024
    // bytes, three need 3072.
    const std::uint32_t needed = std::uint32_t(std::max<size_t>(1, list.size())) * kAdapterRecordBytes;
    if (bufferSize < needed) {
        // Hands the needed size back so that the caller can repeat the call with it. The list is
        // read anew each time, so a device added in between can raise the size again.
        bufferSize = needed;
        return kErrorBufferOverflow;
    }
    adapters.clear();
    for (const NmWifiDevice& device : list)
        adapters.push_back(readAdapterAddresses(d->bus, device));
    // With no devices, this is reached only when the caller offered at least one record's worth of
    // space; a smaller buffer gets the overflow answer first.
    return adapters.empty() ? kErrorNoData : kSuccess;
}

} // namespace wlanservice
