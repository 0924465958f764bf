#pragma once

// The proxy's signals as text, for the tests of the whole road behind the proxy.
#include "wlan/WlanManagerProxy.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <string>

namespace wlantest {

// Appends each signal of `proxy` to `events` as text ("scanComplete(0)",
// "connectFailed(0,RoomWiFi,<code>,<reason>)", ...), received in `receiver`'s thread, and counts in
// `offGuiThread` those that arrive on another thread than the application's.
inline void recordProxyEvents(client::WlanManagerProxy& proxy, QObject& receiver, QStringList& events, int& offGuiThread)
{
    using P = client::WlanManagerProxy;
    auto add = [&events, &offGuiThread](const QString& event) {
        events << event;
        offGuiThread += QThread::currentThread() != QCoreApplication::instance()->thread() ? 1 : 0;
    };
    QObject::connect(&proxy, &P::sgScanComplete, &receiver, [add](int id) { add(QStringLiteral("scanComplete(%1)").arg(id)); });
    QObject::connect(&proxy, &P::sgScanFailed, &receiver, [add](int id, std::string reason) {
        add(QStringLiteral("scanFailed(%1,%2)").arg(id).arg(QString::fromStdString(reason)));
    });
    QObject::connect(&proxy, &P::sgConnectComplete, &receiver, [add](int id, std::string ssid) {
        add(QStringLiteral("connectComplete(%1,%2)").arg(id).arg(QString::fromStdString(ssid)));
    });
    QObject::connect(&proxy, &P::sgConnectFailed, &receiver,
                     [add](int id, std::string ssid, wlan::WiFiResultCode code, std::string reason) {
                         add(QStringLiteral("connectFailed(%1,%2,%3,%4)")
                                 .arg(id)
                                 .arg(QString::fromStdString(ssid))
                                 .arg(int(code))
                                 .arg(QString::fromStdString(reason)));
                     });
    QObject::connect(&proxy, &P::sgConnectionChanged, &receiver, [add](int id, std::string ssid) {
        add(QStringLiteral("connectionChanged(%1,%2)").arg(id).arg(QString::fromStdString(ssid)));
    });
}

} // namespace wlantest
