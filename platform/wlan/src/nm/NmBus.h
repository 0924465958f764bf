#pragma once

// One private connection to the bus NetworkManager and wpa_supplicant sit on, and the few call
// shapes the Wi-Fi service makes over it. Blocking calls are bounded (kCallTimeoutMs) and may be
// made from any thread: QtDBus answers them on its own thread. Errors come back as a BusError that
// tells access refusals (the bus policy or NetworkManager's authorisation) from everything else.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace wlanservice::nm {

constexpr const char* kNmService = "org.freedesktop.NetworkManager";
constexpr const char* kNmPath = "/org/freedesktop/NetworkManager";
constexpr const char* kNmInterface = "org.freedesktop.NetworkManager";
constexpr const char* kNmSettingsPath = "/org/freedesktop/NetworkManager/Settings";
constexpr const char* kNmSettingsInterface = "org.freedesktop.NetworkManager.Settings";
constexpr const char* kNmConnectionInterface = "org.freedesktop.NetworkManager.Settings.Connection";
constexpr const char* kNmDeviceInterface = "org.freedesktop.NetworkManager.Device";
constexpr const char* kNmWirelessInterface = "org.freedesktop.NetworkManager.Device.Wireless";
constexpr const char* kNmAccessPointInterface = "org.freedesktop.NetworkManager.AccessPoint";
constexpr const char* kNmActiveInterface = "org.freedesktop.NetworkManager.Connection.Active";
constexpr const char* kNmIp4ConfigInterface = "org.freedesktop.NetworkManager.IP4Config";
constexpr const char* kNmDhcp4ConfigInterface = "org.freedesktop.NetworkManager.DHCP4Config";
constexpr const char* kWpaService = "fi.w1.wpa_supplicant1";
constexpr const char* kWpaPath = "/fi/w1/wpa_supplicant1";
constexpr const char* kWpaInterface = "fi.w1.wpa_supplicant1";
constexpr const char* kWpaInterfaceInterface = "fi.w1.wpa_supplicant1.Interface";
constexpr const char* kWpaBssInterface = "fi.w1.wpa_supplicant1.BSS";

constexpr int kCallTimeoutMs = 10000;

// A connection's settings: setting name to its properties (a{sa{sv}}).
using SettingsMap = QMap<QString, QVariantMap>;

struct BusError {
    bool failed = false;
    bool accessDenied = false;
    bool serviceGone = false; // nobody answers the name, or the bus itself is gone
    QString name;
    QString message;
    QString text() const { return name + QStringLiteral(": ") + message; }
};

class NmBus {
public:
    // address empty: the machine's system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket).
    explicit NmBus(const QString& address);
    ~NmBus();
    NmBus(const NmBus&) = delete;
    NmBus& operator=(const NmBus&) = delete;

    bool connected() const { return m_connection.isConnected(); }
    QDBusConnection& connection() { return m_connection; }
    bool nameHasOwner(const QString& name);

    QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments, BusError* error);
    QVariant property(const QString& service, const QString& path, const QString& interface, const QString& name,
                      BusError* error = nullptr);
    QVariantMap properties(const QString& service, const QString& path, const QString& interface,
                           BusError* error = nullptr);

    static void registerTypes();

private:
    QString m_name;
    QDBusConnection m_connection;
};

// Helpers for values that arrive inside variants.
QVariantMap variantMap(const QVariant& value);
SettingsMap settingsMap(const QVariant& value);
QMap<QString, QString> stringMap(const QVariant& value); // a{ss}
QList<QString> objectPaths(const QVariant& value);
QString objectPath(const QVariant& value);
QByteArray bytes(const QVariant& value);
QStringList stringList(const QVariant& value);
QList<QVariantMap> mapList(const QVariant& value); // aa{sv}
QVariant settingsArgument(const SettingsMap& settings);
// A path that names an object (NetworkManager says "/" for none).
bool namesObject(const QString& path);

} // namespace wlanservice::nm

