/*
 * Asks wpa_supplicant over D-Bus for an interface's object path, then for its BSS paths, then for
 * the properties of each BSS, and turns each usable set into one list entry. A failure in the
 * first two steps fails the whole read with an empty list; a failure on a single BSS skips just
 * that one. The caller's error follows the first two steps and says nothing of skipped entries.
 */
#include "nm/WpaBssList.h"

#include <algorithm>

namespace wlanservice::nm {

namespace {

constexpr std::uint32_t kBssInfrastructure = 1;
constexpr std::uint32_t kBssIndependent = 2;

std::vector<std::uint8_t> toVector(const QByteArray& raw) { return std::vector<std::uint8_t>(raw.begin(), raw.end()); }

} // namespace

// Two points per dB, clamped while still signed: -75 gives 50, -41 gives 118 and so 100, -104
// gives -8 and so 0 rather than a huge unsigned number.
std::uint32_t linkQualityFromDbm(int dbm) { return std::uint32_t(std::clamp(2 * (dbm + 100), 0, 100)); }

bool readWpaBssList(NmBus& bus, const QString& interfaceName, std::vector<WpaBss>& list, BusError* error)
{
    list.clear();
    BusError local;
    const QDBusMessage reply =
        bus.call(kWpaService, kWpaPath, kWpaInterface, QStringLiteral("GetInterface"), {interfaceName}, &local);
    if (error)
        *error = local;
    if (local.failed || reply.arguments().isEmpty())
        return false;
    const QString interfacePath = objectPath(reply.arguments().first());
    const QVariant bssPaths = bus.property(kWpaService, interfacePath, kWpaInterfaceInterface, QStringLiteral("BSSs"), &local);
    if (local.failed) {
        if (error)
            *error = local;
        return false;
    }
    for (const QString& path : objectPaths(bssPaths)) {
        const QVariantMap bss = bus.properties(kWpaService, path, kWpaBssInterface, &local);
        if (local.failed)
            continue; // gone between the list and the read
        const QByteArray bssid = bytes(bss.value(QStringLiteral("BSSID")));
        // The copy below fills the entry's address from these bytes, so any other length is
        // dropped first.
        if (bssid.size() != 6)
            continue;
        WpaBss out;
        BssEntry& entry = out.entry;
        entry.ssid = makeSsid(bytes(bss.value(QStringLiteral("SSID"))).toStdString());
        std::copy(bssid.begin(), bssid.end(), entry.bssid.begin());
        entry.bssType = bss.value(QStringLiteral("Mode")).toString() == QLatin1String("ad-hoc") ? kBssIndependent
                                                                                              : kBssInfrastructure;
        entry.rssi = bss.value(QStringLiteral("Signal")).toInt();
        entry.linkQuality = linkQualityFromDbm(entry.rssi);
        // MHz to kHz: 2437 becomes 2437000.
        entry.centerFrequencyKHz = bss.value(QStringLiteral("Frequency")).toUInt() * 1000u;
        QByteArray elements = bytes(bss.value(QStringLiteral("IEs")));
        if (elements.isEmpty())
            elements = bytes(bss.value(QStringLiteral("BeaconIEs")));
        entry.informationElements = toVector(elements);
        out.ageSeconds = bss.value(QStringLiteral("Age")).toUInt();
        list.push_back(std::move(out));
    }
    return true;
}

} // namespace wlanservice::nm
