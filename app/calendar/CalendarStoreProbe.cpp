#include "calendar/CalendarStoreProbe.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QString>
#include <QUuid>

namespace client {

namespace {

const QString kRegistryName = QStringLiteral("org.gnome.evolution.dataserver.Sources5");

QString sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    if (!runtime.isEmpty() && QFileInfo(socket).exists())
        return QStringLiteral("unix:path=") + socket;
    return QString();
}

} // namespace

bool isCalendarStoreOnSessionBus()
{
    const QString address = sessionBusAddress();
    if (address.isEmpty())
        return false;
    // A connection of its own, closed again: the question leaves nothing behind.
    const QString name = QStringLiteral("lumaportal-calendar-store-") + QUuid::createUuid().toString(QUuid::Id128);
    bool found = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected() && bus.interface()) {
            const QStringList running = bus.interface()->registeredServiceNames().value();
            found = running.contains(kRegistryName) || bus.interface()->activatableServiceNames().value().contains(kRegistryName);
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return found;
}

} // namespace client
