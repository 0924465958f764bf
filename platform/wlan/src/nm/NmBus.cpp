#include "nm/NmBus.h"

#include <QAtomicInteger>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace wlanservice::nm {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInteger<int> counter(0);
    return QStringLiteral("lumaportal-wifi-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool isAccessRefusal(const QString& name)
{
    return name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
           name == QLatin1String("org.freedesktop.DBus.Error.AuthFailed") ||
           name == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired") ||
           name.endsWith(QLatin1String(".PermissionDenied"));
}

bool isServiceGone(const QString& name)
{
    return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
           name == QLatin1String("org.freedesktop.DBus.Error.NoServer") ||
           name == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

QVariant unwrap(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

void NmBus::registerTypes()
{
    static const bool done = [] {
        qDBusRegisterMetaType<SettingsMap>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        qDBusRegisterMetaType<QList<QVariantMap>>();
        return true;
    }();
    (void)done;
}

// The system bus's address is read here on every connection (libdbus reads the variable only
// once per process), so that each service asks the bus the environment names now.
QString systemBusAddress()
{
    const QString named = QString::fromLocal8Bit(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"));
    return named.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket") : named;
}

NmBus::NmBus(const QString& address)
    : m_name(uniqueConnectionName()),
      m_connection(QDBusConnection::connectToBus(address.isEmpty() ? systemBusAddress() : address, m_name))
{
    registerTypes();
}

NmBus::~NmBus() { QDBusConnection::disconnectFromBus(m_name); }

bool NmBus::nameHasOwner(const QString& name)
{
    if (!m_connection.isConnected() || !m_connection.interface())
        return false;
    const QDBusReply<bool> reply = m_connection.interface()->isServiceRegistered(name);
    return reply.isValid() && reply.value();
}

QDBusMessage NmBus::call(const QString& service, const QString& path, const QString& interface,
                         const QString& method, const QVariantList& arguments, BusError* error)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = m_connection.call(message, QDBus::Block, kCallTimeoutMs);
    if (error) {
        *error = BusError();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            error->failed = true;
            error->name = reply.errorName();
            error->message = reply.errorMessage();
            error->accessDenied = isAccessRefusal(error->name);
            error->serviceGone = isServiceGone(error->name) || !m_connection.isConnected();
        }
    }
    return reply;
}

QVariant NmBus::property(const QString& service, const QString& path, const QString& interface, const QString& name,
                         BusError* error)
{
    BusError local;
    const QDBusMessage reply = call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name}, &local);
    if (error)
        *error = local;
    if (local.failed || reply.arguments().isEmpty())
        return QVariant();
    return unwrap(reply.arguments().first());
}

QVariantMap NmBus::properties(const QString& service, const QString& path, const QString& interface, BusError* error)
{
    BusError local;
    const QDBusMessage reply = call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("GetAll"), {interface}, &local);
    if (error)
        *error = local;
    if (local.failed || reply.arguments().isEmpty())
        return QVariantMap();
    QVariantMap out = variantMap(reply.arguments().first());
    for (auto it = out.begin(); it != out.end(); ++it)
        it.value() = unwrap(it.value());
    return out;
}

// Values of another shape than asked for are read as empty: demarshalling them would fail.
QVariantMap variantMap(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = v.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("a{sv}"))
            return QVariantMap();
        return qdbus_cast<QVariantMap>(argument);
    }
    return v.toMap();
}

SettingsMap settingsMap(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = v.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("a{sa{sv}}"))
            return SettingsMap();
        return qdbus_cast<SettingsMap>(argument);
    }
    return v.value<SettingsMap>();
}

QMap<QString, QString> stringMap(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = v.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("a{ss}"))
            return QMap<QString, QString>();
        return qdbus_cast<QMap<QString, QString>>(argument);
    }
    if (v.userType() == qMetaTypeId<QMap<QString, QString>>())
        return v.value<QMap<QString, QString>>();
    QMap<QString, QString> out;
    const QVariantMap map = v.toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        out[it.key()] = it.value().toString();
    return out;
}

QList<QString> objectPaths(const QVariant& value)
{
    const QVariant v = unwrap(value);
    QList<QString> out;
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = v.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("ao"))
            return out;
        argument.beginArray();
        while (!argument.atEnd()) {
            QDBusObjectPath path;
            argument >> path;
            out << path.path();
        }
        argument.endArray();
    } else if (v.userType() == qMetaTypeId<QList<QDBusObjectPath>>()) {
        for (const QDBusObjectPath& path : v.value<QList<QDBusObjectPath>>())
            out << path.path();
    } else {
        for (const QString& s : v.toStringList())
            out << s;
    }
    return out;
}

QString objectPath(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusObjectPath>())
        return v.value<QDBusObjectPath>().path();
    return v.toString();
}

QByteArray bytes(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        QByteArray out;
        const QDBusArgument argument = v.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("ay"))
            argument >> out;
        return out;
    }
    return v.toByteArray();
}

QStringList stringList(const QVariant& value)
{
    const QVariant v = unwrap(value);
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        QStringList out;
        const QDBusArgument argument = v.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("as"))
            argument >> out;
        return out;
    }
    return v.toStringList();
}

QList<QVariantMap> mapList(const QVariant& value)
{
    const QVariant v = unwrap(value);
    QList<QVariantMap> out;
    if (v.userType() != qMetaTypeId<QDBusArgument>())
        return out;
    const QDBusArgument argument = v.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("aa{sv}"))
        return out;
    argument.beginArray();
    while (!argument.atEnd()) {
        QVariantMap map;
        argument >> map;
        out << map;
    }
    argument.endArray();
    return out;
}

QVariant settingsArgument(const SettingsMap& settings) { return QVariant::fromValue(settings); }

bool namesObject(const QString& path) { return !path.isEmpty() && path != QLatin1String("/"); }

} // namespace wlanservice::nm
