#include "battery/UPowerStatus.h"

#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariant>

namespace battery {

namespace {
const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kDisplayDevice = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");

bool getProperty(const QDBusConnection& bus, const QString& path, const QString& interface, const QString& name,
                 QVariant& value)
{
    QDBusInterface properties(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    properties.setTimeout(2000);
    const QDBusReply<QVariant> reply = properties.call(QStringLiteral("Get"), interface, name);
    if (!reply.isValid())
        return false;
    value = reply.value();
    return true;
}
} // namespace

UPowerStatus::UPowerStatus(QDBusConnection bus) : m_bus(std::move(bus)) {}

bool UPowerStatus::available(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> reply = bus.interface()->isServiceRegistered(kService);
    return reply.isValid() && reply.value();
}

bool UPowerStatus::read(PowerStatus& status)
{
    QVariant onBattery;
    if (!getProperty(m_bus, QStringLiteral("/org/freedesktop/UPower"), kService, QStringLiteral("OnBattery"), onBattery))
        return false;
    PowerStatus result;
    result.pluggedIn = !onBattery.toBool();
    const QString device = QStringLiteral("org.freedesktop.UPower.Device");
    QVariant present, percentage, timeToEmpty;
    if (getProperty(m_bus, kDisplayDevice, device, QStringLiteral("IsPresent"), present) && present.toBool()) {
        if (getProperty(m_bus, kDisplayDevice, device, QStringLiteral("Percentage"), percentage))
            result.percentage = qBound(0, int(percentage.toDouble() + 0.5), 100);
        if (getProperty(m_bus, kDisplayDevice, device, QStringLiteral("TimeToEmpty"), timeToEmpty) &&
            timeToEmpty.toLongLong() > 0)
            result.secondsLeft = int(timeToEmpty.toLongLong());
    }
    status = result;
    return true;
}

} // namespace battery
