#include "ClientCore.h"

#include "ClientApplication.h"
#include "discovery/IDeviceFinder.h"
#include "eds/EDSLocalCommunication.h"
#include "wlan/WlanManagerProxy.h"
#include "sslogger/SSUnit.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>

ClientCore::ClientCore(bool autoShow, bool usbAudio, std::shared_ptr<EDSLocalCommunication> localCommunication,
                       bool batteryMonitor, int batteryThreshold, bool)
    : m_localCommunication(std::move(localCommunication))
{
    m_wlanManager = createWlanManagerProxy();
    m_deviceFinder = createDeviceFinder(m_wlanManager->manager());
    record(QStringLiteral("create autoShow=%1 usbAudio=%2 batteryMonitor=%3 batteryThreshold=%4")
               .arg(autoShow)
               .arg(usbAudio)
               .arg(batteryMonitor)
               .arg(batteryThreshold));
}

ClientCore::~ClientCore() { LOL_DEBUG << "[ClientCore::~ClientCore]"; }

std::shared_ptr<BaseunitListModel> ClientCore::mfGetBaseUnitList() { return m_deviceFinder->baseunitListModel(); }

QString ClientCore::mfGetClientVersion() { return QCoreApplication::applicationVersion(); }

void ClientCore::mfGetBaseUnitAddress(QString& address, quint16& port)
{
    address = m_address;
    port = m_port;
}

void ClientCore::record(const QString& call)
{
    m_calls << call;
    LOL_DEBUG << "[ClientCore] " << call;
}

void ClientCore::mpAddToDisplay(bool meOnly) { record(QStringLiteral("mpAddToDisplay %1").arg(meOnly)); }
void ClientCore::mpRemoveFromDisplay() { record(QStringLiteral("mpRemoveFromDisplay")); }
void ClientCore::mpSafeDisconnectFromBaseUnit() { record(QStringLiteral("mpSafeDisconnectFromBaseUnit")); }

void ClientCore::mpExitFromCommand()
{
    record(QStringLiteral("mpExitFromCommand"));
    mpExit();
}

void ClientCore::mpExit()
{
    record(QStringLiteral("mpExit"));
    emit exiting();
    QCoreApplication::exit(0);
}

// The passcode itself is never recorded or logged.
void ClientCore::mpSetPasscodeForConnection(const QString&) { record(QStringLiteral("mpSetPasscodeForConnection")); }

void ClientCore::mpDirectConnectToBaseunitWiFi(const QString& ssid, const QString&)
{
    record(QStringLiteral("mpDirectConnectToBaseunitWiFi %1").arg(ssid));
}

void ClientCore::mpSetBaseUnitAddress(const QString& address, quint16 port)
{
    m_address = address;
    m_port = port;
    record(QStringLiteral("mpSetBaseUnitAddress %1 %2").arg(address).arg(port));
}

void ClientCore::mpConnectToBaseUnitOverDongle() { record(QStringLiteral("mpConnectToBaseUnitOverDongle")); }

void ClientCore::mpConnectToBaseUnitOverNetwork(const QString& address)
{
    record(QStringLiteral("mpConnectToBaseUnitOverNetwork %1").arg(address));
}

void ClientCore::mpSetConnectionMethod(int method)
{
    m_connectionMethod = method;
    record(QStringLiteral("mpSetConnectionMethod %1").arg(method));
}

void ClientCore::mpSetGStreamerSource(const QString& source) { record(QStringLiteral("mpSetGStreamerSource %1").arg(source)); }
void ClientCore::mpSetAVSyncTestEnabled(bool enabled) { record(QStringLiteral("mpSetAVSyncTestEnabled %1").arg(enabled)); }
void ClientCore::mpSetCodecStatisticsEnabled(bool enabled)
{
    record(QStringLiteral("mpSetCodecStatisticsEnabled %1").arg(enabled));
}
void ClientCore::mpSetUserName(const QString& name) { record(QStringLiteral("mpSetUserName %1").arg(name)); }

bool ClientCore::dumpState(SSLogger::SSUnit* unit)
{
    if (!unit)
        return false;
    unit->addValue("state", mfGetApplicationState().toStdString());
    return true;
}
