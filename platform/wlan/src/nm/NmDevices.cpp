#include "nm/NmDevices.h"

#include <QUuid>

#include <cstdio>

namespace wlanservice::nm {

namespace {

constexpr std::uint32_t kDeviceTypeWifi = 2;

// The namespace of the interface GUIDs of this service (a random UUID, fixed for good).
const QUuid kGuidNamespace(QStringLiteral("{5d0c8f3e-7a3b-4e59-9b8e-3f1c2d6a9e41}"));

} // namespace

Guid guidForHardwareAddress(const QString& hardwareAddress)
{
    const QUuid uuid = QUuid::createUuidV5(kGuidNamespace, hardwareAddress.toUpper().toUtf8());
    Guid guid;
    guid.data1 = uuid.data1;
    guid.data2 = uuid.data2;
    guid.data3 = uuid.data3;
    for (int i = 0; i < 8; ++i)
        guid.data4[size_t(i)] = uuid.data4[i];
    return guid;
}

std::string guidText(const Guid& g)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

std::uint32_t interfaceState(std::uint32_t deviceState)
{
    switch (deviceState) {
    case DeviceActivated:
        return Connected;
    case DevicePrepare:
    case DeviceConfig:
    case DeviceIpConfig:
    case DeviceIpCheck:
    case DeviceSecondaries:
        return Associating;
    case DeviceNeedAuth:
        return Authenticating;
    case DeviceDeactivating:
        return Disconnecting;
    case DeviceDisconnected:
    case DeviceFailed:
        return Disconnected;
    default:
        return NotReady;
    }
}

bool listWifiDevices(NmBus& bus, std::vector<NmWifiDevice>& devices, BusError* error)
{
    devices.clear();
    BusError local;
    const QDBusMessage reply = bus.call(kNmService, kNmPath, kNmInterface, QStringLiteral("GetDevices"), {}, &local);
    if (error)
        *error = local;
    if (local.failed || reply.arguments().isEmpty())
        return false;
    for (const QString& path : objectPaths(reply.arguments().first())) {
        const QVariantMap device = bus.properties(kNmService, path, kNmDeviceInterface);
        if (device.value(QStringLiteral("DeviceType")).toUInt() != kDeviceTypeWifi)
            continue;
        const QVariantMap wireless = bus.properties(kNmService, path, kNmWirelessInterface);
        NmWifiDevice entry;
        entry.path = path;
        entry.interfaceName = device.value(QStringLiteral("Interface")).toString();
        entry.hardwareAddress = wireless.value(QStringLiteral("PermHwAddress")).toString();
        if (entry.hardwareAddress.isEmpty())
            entry.hardwareAddress = wireless.value(QStringLiteral("HwAddress")).toString();
        const QString identity = entry.hardwareAddress.isEmpty() ? entry.interfaceName : entry.hardwareAddress;
        entry.guid = guidForHardwareAddress(identity);
        entry.state = device.value(QStringLiteral("State")).toUInt();
        const QString product = device.value(QStringLiteral("Product")).toString();
        entry.description = product.isEmpty() ? QStringLiteral("Wi-Fi %1").arg(entry.interfaceName)
                                              : QStringLiteral("%1 (%2)").arg(product, entry.interfaceName);
        devices.push_back(entry);
    }
    return true;
}

} // namespace wlanservice::nm
