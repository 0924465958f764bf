/*
 * Puts the connection manager under a test's control and makes all it does comparable as text. Two
 * kinds of time run side by side: the manager's time-outs move only when a test advances the
 * manual clock, while connection threads work in real time and are waited for with spinUntil. A
 * test first describes the laptop and the Base Units with onWiFi, addItem and wiredRoutes, then
 * makes its request and compares events, outcomes() and the log counts.
 */
#pragma once

// The manager under test with a manual clock, the scripted WLAN manager, a filled list and every
// signal written to `events` as text.
#include "clock/tests/ManualTimerSource.h"

#include "../../tests/LogLines.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "wlan/ScriptedWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace managertest {

// Installs no variant factory itself. A derived fixture sets or clears the factory first and then
// calls this SetUp, as both derived fixtures do.
class ManagerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        connectiontest::takeLines();
        wlan = std::make_shared<client::ScriptedWlanManager>();
        proxy = std::make_shared<client::WlanManagerProxy>(wlan);
        list = std::make_shared<BaseunitListModel>();
        clock = std::make_shared<ManualTimerSource>();
        client::BaseUnitNetworkConnectionManager::Environment environment;
        environment.timers = clock;
        // The map is read at the time of the question, so a test may fill wiredRoutes after SetUp.
        // An address that is not in it counts as unreachable by wire.
        environment.isReachableOverWiredEthernet = [this](const QString& address) { return wiredRoutes.value(address); };
        manager = std::make_unique<client::BaseUnitNetworkConnectionManager>(list, proxy, environment);
        record();
    }

    void TearDown() override
    {
        // events is declared after the manager and would be destroyed before it, so the manager is
        // ended here, while its handlers still have somewhere to write. The processEvents call
        // then delivers what was already posted.
        manager.reset();
        QCoreApplication::processEvents();
    }

    // The handlers have no receiver object, so each runs directly when its signal is emitted and
    // events keeps the order of emission.
    void record()
    {
        using M = client::BaseUnitNetworkConnectionManager;
        M* m = manager.get();
        QObject::connect(m, &M::connectingWithBaseunit, [this] { events << "connecting"; });
        QObject::connect(m, &M::askForWiFiSwitch, [this](QString s) { events << "askForWiFiSwitch(" + s + ")"; });
        QObject::connect(m, &M::baseunitWiFiRequirePassword,
                         [this](QString s) { events << "baseunitWiFiRequirePassword(" + s + ")"; });
        QObject::connect(m, &M::authenticationAskForPasscode, [this](int t, int l) {
            events << QStringLiteral("authenticationAskForPasscode(%1,%2)").arg(t).arg(l);
        });
        QObject::connect(m, &M::authenticationSucceeded, [this] { events << "authenticationSucceeded"; });
        QObject::connect(m, &M::authenticationFailed, [this](unifiedprotocol::ErrorCodes c) {
            events << QStringLiteral("authenticationFailed(%1)").arg(int(c));
        });
        QObject::connect(m, &M::authenticationPasscodeExpired, [this] { events << "authenticationPasscodeExpired"; });
        QObject::connect(m, &M::sessionInterruptionChanged,
                         [this](int i) { events << QStringLiteral("sessionInterruptionChanged(%1)").arg(i); });
        QObject::connect(m, &M::nonBaseunitWiFiRequirePassword,
                         [this](QString s) { events << "nonBaseunitWiFiRequirePassword(" + s + ")"; });
        QObject::connect(m, &M::baseunitConnectionEstablished,
                         [this](QString n, QString a) { events << "established(" + n + "," + a + ")"; });
        // Counted rather than listed: a thread ends in real time, and an entry at an unpredictable
        // place would upset the exact comparisons of events.
        QObject::connect(m, &M::connectionThreadFinished, [this] { ++threadsFinished; });
        QObject::connect(m, &M::baseUnitConnectionLost,
                         [this](int c) { events << QStringLiteral("baseUnitConnectionLost(%1)").arg(c); });
        QObject::connect(m, &M::connectionError, [this](QString e) { events << "connectionError(" + e + ")"; });
        QObject::connect(m, &M::incorrectWiFiPassword, [this] { events << "incorrectWiFiPassword"; });
        QObject::connect(m, &M::wiFiConnectFailed, [this] { events << "wiFiConnectFailed"; });
        QObject::connect(m, &M::baseunitIpResolved, [this](QString a) { events << "baseunitIpResolved(" + a + ")"; });
        QObject::connect(m, &M::baseunitIpResolveFailed,
                         [this](QString s) { events << "baseunitIpResolveFailed(" + s + ")"; });
    }

    // Events other than "connecting", in order.
    QStringList outcomes() const
    {
        QStringList out;
        for (const QString& e : events)
            if (e != "connecting")
                out << e;
        return out;
    }

    // An empty string means that the Base Unit did not announce that value. Such an item can still
    // be found by whichever of room name and SSID is set.
    void addItem(const QString& room, const QString& ssid, const QString& wired, const QString& wireless = QString(),
                 const QString& clientMode = QString())
    {
        BaseunitListModel::Item item;
        item.meetingRoomName = room;
        item.ssid = ssid;
        item.wiredIP = wired;
        item.wirelessIP = wireless;
        item.clientModeIP = clientMode;
        list->insertOrUpdate(item, false);
    }

    // Also gives the laptop its Wi-Fi adapter: a test that never scripts a network runs as a
    // laptop without one. Only the gateway can be set here; the DHCP and DNS addresses stay empty.
    void onWiFi(const std::string& ssid, const std::string& gateway = std::string())
    {
        wlan->setNetwork(0, ssid);
        wlan->setAddresses(0, {{gateway, "", ""}});
    }

    // Waits in real time and never moves the manual clock, so no time-out of the manager can fire
    // meanwhile. With a condition that is always false it serves as a plain wait, for example 200
    // ms to let an unwanted thread show itself.
    static bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!condition()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return true;
    }

    std::vector<std::string> lines;
    void collect()
    {
        const auto more = connectiontest::takeLines();
        lines.insert(lines.end(), more.begin(), more.end());
    }
    // Counts over the whole test, not since the last call. A line logged once in each of two
    // rounds gives 2 in the second.
    int count(const std::string& text)
    {
        collect();
        return connectiontest::countContaining(lines, text);
    }

    std::shared_ptr<client::ScriptedWlanManager> wlan;
    std::shared_ptr<client::WlanManagerProxy> proxy;
    std::shared_ptr<BaseunitListModel> list;
    std::shared_ptr<ManualTimerSource> clock;
    QMap<QString, bool> wiredRoutes;
    std::unique_ptr<client::BaseUnitNetworkConnectionManager> manager;
    QStringList events;
    int threadsFinished = 0;
};

} // namespace managertest
