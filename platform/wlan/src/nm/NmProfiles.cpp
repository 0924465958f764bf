#include "nm/NmProfiles.h"

#include "nm/NmAccessPoints.h"
#include "nm/NmProfileDocument.h"

#include <algorithm>

namespace wlanservice::nm {

namespace {

// A connection applies to the device unless it is bound to another interface or another radio.
bool appliesTo(const SettingsMap& settings, const NmWifiDevice& device)
{
    const QString interfaceName = settings.value(QStringLiteral("connection")).value(QStringLiteral("interface-name")).toString();
    if (!interfaceName.isEmpty() && interfaceName != device.interfaceName)
        return false;
    const QByteArray mac = bytes(settings.value(QStringLiteral("802-11-wireless")).value(QStringLiteral("mac-address")));
    MacAddress own{};
    if (mac.size() == 6 && parseMacAddress(device.hardwareAddress, own))
        return std::equal(own.begin(), own.end(), reinterpret_cast<const std::uint8_t*>(mac.constData()));
    return true;
}

} // namespace

bool listProfiles(NmBus& bus, const NmWifiDevice& device, std::vector<NmProfile>& profiles, BusError* error)
{
    profiles.clear();
    BusError local;
    const QDBusMessage reply =
        bus.call(kNmService, kNmSettingsPath, kNmSettingsInterface, QStringLiteral("ListConnections"), {}, &local);
    if (error)
        *error = local;
    if (local.failed || reply.arguments().isEmpty())
        return false;
    std::vector<NmProfile> ours, theirs;
    for (const QString& path : objectPaths(reply.arguments().first())) {
        BusError settingsError;
        const QDBusMessage settingsReply = bus.call(kNmService, path, kNmConnectionInterface,
                                                    QStringLiteral("GetSettings"), {}, &settingsError);
        if (settingsError.failed || settingsReply.arguments().isEmpty())
            continue; // not readable by this user, or gone meanwhile
        NmProfile profile;
        profile.path = path;
        profile.settings = settingsMap(settingsReply.arguments().first());
        const QVariantMap connection = profile.settings.value(QStringLiteral("connection"));
        if (connection.value(QStringLiteral("type")).toString() != QLatin1String("802-11-wireless") ||
            !appliesTo(profile.settings, device))
            continue;
        profile.name = connection.value(QStringLiteral("id")).toString();
        profile.uuid = connection.value(QStringLiteral("uuid")).toString();
        profile.ours = ownedByService(profile.settings);
        (profile.ours ? ours : theirs).push_back(std::move(profile));
    }
    profiles = std::move(ours);
    profiles.insert(profiles.end(), theirs.begin(), theirs.end());
    return true;
}

const NmProfile* findProfile(const std::vector<NmProfile>& profiles, const QString& name)
{
    const auto it = std::find_if(profiles.begin(), profiles.end(), [&](const NmProfile& p) { return p.name == name; });
    return it == profiles.end() ? nullptr : &*it;
}

} // namespace wlanservice::nm
