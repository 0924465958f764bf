#include "nm/NmAccessPoints.h"

#include <algorithm>

namespace wlanservice::nm {

namespace {

constexpr std::uint32_t kApFlagPrivacy = 0x1;

} // namespace

bool parseMacAddress(const QString& text, MacAddress& mac)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok, 16);
        if (!ok || parts[i].size() != 2 || value > 0xFF)
            return false;
        mac[size_t(i)] = std::uint8_t(value);
    }
    return true;
}

NmAccessPoint readAccessPoint(NmBus& bus, const QString& path, BusError* error)
{
    const QVariantMap ap = bus.properties(kNmService, path, kNmAccessPointInterface, error);
    NmAccessPoint point;
    point.path = path;
    point.ssid = bytes(ap.value(QStringLiteral("Ssid")));
    point.hasBssid = parseMacAddress(ap.value(QStringLiteral("HwAddress")).toString(), point.bssid);
    point.strength = std::min(100u, ap.value(QStringLiteral("Strength")).toUInt());
    point.frequencyMHz = ap.value(QStringLiteral("Frequency")).toUInt();
    if (ap.contains(QStringLiteral("LastSeen")))
        point.lastSeen = ap.value(QStringLiteral("LastSeen")).toInt();
    point.secured = (ap.value(QStringLiteral("Flags")).toUInt() & kApFlagPrivacy) ||
                    ap.value(QStringLiteral("WpaFlags")).toUInt() != 0 || ap.value(QStringLiteral("RsnFlags")).toUInt() != 0;
    return point;
}

bool readAccessPoints(NmBus& bus, const QString& devicePath, std::vector<NmAccessPoint>& points, BusError* error)
{
    points.clear();
    BusError local;
    const QDBusMessage reply =
        bus.call(kNmService, devicePath, kNmWirelessInterface, QStringLiteral("GetAllAccessPoints"), {}, &local);
    QList<QString> paths;
    if (!local.failed && !reply.arguments().isEmpty()) {
        paths = objectPaths(reply.arguments().first());
    } else if (local.accessDenied || local.serviceGone) {
        if (error)
            *error = local;
        return false;
    } else {
        paths = objectPaths(bus.property(kNmService, devicePath, kNmWirelessInterface, QStringLiteral("AccessPoints"), &local));
        if (local.failed) {
            if (error)
                *error = local;
            return false;
        }
    }
    for (const QString& path : paths) {
        BusError apError;
        NmAccessPoint point = readAccessPoint(bus, path, &apError);
        if (!apError.failed)
            points.push_back(std::move(point));
    }
    if (error)
        *error = BusError();
    return true;
}

std::vector<AvailableNetwork> availableNetworks(const std::vector<NmAccessPoint>& points)
{
    std::vector<AvailableNetwork> networks;
    for (const NmAccessPoint& point : points) {
        const std::string ssid = point.ssid.toStdString();
        const auto same = std::find_if(networks.begin(), networks.end(), [&](const AvailableNetwork& n) {
            return ssidBytes(n.ssid) == ssid && n.securityEnabled == point.secured;
        });
        if (same != networks.end()) {
            same->signalQuality = std::max(same->signalQuality, point.strength);
            continue;
        }
        AvailableNetwork network;
        network.ssid = makeSsid(ssid);
        network.signalQuality = point.strength;
        network.securityEnabled = point.secured;
        networks.push_back(network);
    }
    return networks;
}

} // namespace wlanservice::nm
