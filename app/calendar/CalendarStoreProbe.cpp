/*
 * Answers whether the calendar store can be reached by putting up to two questions to the session
 * bus itself, not to the store. The address is worked out first, and without one no connection is
 * tried. A bus that fails or stays silent counts as a no.
 */
#include "calendar/CalendarStoreProbe.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QString>
#include <QUuid>

namespace client {

namespace {

const QString kRegistryName = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
constexpr int kBusAnswerMs = 2000;

QString sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    // With the variable at /run/user/1000 this gives unix:path=/run/user/1000/bus. When it is
    // empty the path would be plain "/bus", hence the test for that.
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
    // Set outside the block so that bus is destroyed before disconnectFromBus: the connection
    // closes only when no QDBusConnection object refers to it any more.
    bool found = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        // Asked on the window's thread at start: a bus that does not answer costs 2 s, not QtDBus's 25.
        const auto ask = [&bus](const QString& method, const QVariantList& arguments) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), method);
            call.setArguments(arguments);
            const QDBusMessage reply = bus.call(call, QDBus::Block, kBusAnswerMs);
            // An error, a timeout or an empty reply becomes an invalid QVariant, which reads as
            // false or as an empty list below.
            return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                       ? reply.arguments().first()
                       : QVariant();
        };
        // A running registry settles it with the first question; the second finds one the bus
        // could start on demand. The time limit applies to each question.
        if (bus.isConnected())
            found = ask(QStringLiteral("NameHasOwner"), {kRegistryName}).toBool() ||
                    ask(QStringLiteral("ListActivatableNames"), {}).toStringList().contains(kRegistryName);
    }
    QDBusConnection::disconnectFromBus(name);
    return found;
}

} // namespace client
