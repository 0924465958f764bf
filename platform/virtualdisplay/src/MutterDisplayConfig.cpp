/*
 * Asks the compositor over D-Bus for its current layout and flattens the logical monitors into a
 * list of connectors with positions. The call blocks for up to the given timeout.
 */
#include "MutterDisplayConfig.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace platform::virtualdisplay::mutter {
namespace {

const QString kDisplayConfigService = QStringLiteral("org.gnome.Mutter.DisplayConfig");
const QString kDisplayConfigPath = QStringLiteral("/org/gnome/Mutter/DisplayConfig");

} // namespace

bool DisplayConfig::available(const QDBusConnection& bus)
{
    // The tests run left to right: interface() can be null, so it is checked before it is used.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kDisplayConfigService).value();
}

bool DisplayConfig::monitors(QDBusConnection bus, std::vector<Placed>& out, int timeoutMs)
{
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(kDisplayConfigService, kDisplayConfigPath, kDisplayConfigService,
                                                                       QStringLiteral("GetCurrentState")),
                                        QDBus::Block, timeoutMs);
    // (serial, monitors, logical monitors a(iiduba(ssss)a{sv}), properties)
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 3
        || !reply.arguments().at(2).canConvert<QDBusArgument>())
        return false;
    const QDBusArgument logical = reply.arguments().at(2).value<QDBusArgument>();
    // Cleared only once the reply has the expected shape, so a failed call leaves the caller's
    // list as it was.
    out.clear();
    logical.beginArray();
    while (!logical.atEnd()) {
        int x = 0, y = 0;
        double scale = 1;
        uint transform = 0;
        bool primary = false;
        logical.beginStructure();
        // The argument is read as a stream, in the order of the signature above; scale, transform
        // and primary are read only to reach the monitors behind them.
        logical >> x >> y >> scale >> transform >> primary;
        logical.beginArray();
        while (!logical.atEnd()) {
            QString connector, vendor, product, serial;
            logical.beginStructure();
            logical >> connector >> vendor >> product >> serial;
            logical.endStructure();
            // Monitors that mirror each other share one logical monitor, so each connector gets
            // its own entry with the same x and y.
            out.push_back({connector, x, y});
        }
        logical.endArray();
        QVariantMap properties;
        logical >> properties;
        logical.endStructure();
    }
    logical.endArray();
    return true;
}

} // namespace platform::virtualdisplay::mutter
