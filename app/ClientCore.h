#pragma once

#include "IClientCore.h"

#include <QStringList>

#include <memory>

class EDSLocalCommunication;
namespace client {
class IDeviceFinder;
class WlanManagerProxy;
}
namespace SSLogger {
class SSUnit;
}

// The client core as the process shell sees it, for now: it keeps the application state, the
// Base Unit address and the connection method, and records every operation the shell and the
// command interpreter call (calls()), so the shell can be driven and checked before the real core
// lands. mpExit emits exiting and lets the event loop end. GUI thread.
class ClientCore : public IClientCore {
    Q_OBJECT
public:
    ClientCore(bool autoShow, bool usbAudio, std::shared_ptr<EDSLocalCommunication> localCommunication,
               bool batteryMonitor, int batteryThreshold, bool unused);
    ~ClientCore() override;

    QString mfGetMeetingRoomName() override { return m_meetingRoomName; }
    QString mfGetClientVersion() override;
    bool mfIsConnected() override { return m_state >= READYTOSHARE && m_state <= SHARING; }
    QString mfGetApplicationState() override { return applicationStateText(m_state); }
    std::shared_ptr<BaseunitListModel> mfGetBaseUnitList() override;
    ApplicationState mfGetAppState() override { return m_state; }
    int mfGetConnectionMethod() override { return m_connectionMethod; }
    void mfGetBaseUnitAddress(QString& address, quint16& port) override;

    void mpAddToDisplay(bool meOnly);
    void mpRemoveFromDisplay();
    void mpSafeDisconnectFromBaseUnit();
    void mpExitFromCommand();
    void mpExit();
    void mpSetPasscodeForConnection(const QString& passcode);
    void mpDirectConnectToBaseunitWiFi(const QString& ssid, const QString& key);
    void mpSetBaseUnitAddress(const QString& address, quint16 port);
    void mpConnectToBaseUnitOverDongle();
    void mpConnectToBaseUnitOverNetwork(const QString& address);
    void mpSetConnectionMethod(int method);
    void mpSetGStreamerSource(const QString& source);
    void mpSetAVSyncTestEnabled(bool enabled);
    void mpSetCodecStatisticsEnabled(bool enabled);
    void mpSetUserName(const QString& name);
    bool dumpState(SSLogger::SSUnit* unit);

    // For the shell's tests and stand-ins.
    void setAppState(ApplicationState state) { m_state = state; }
    const QStringList& calls() const { return m_calls; }

signals:
    void exiting();
    void sgMRNameChanged();
    void sgStateChanged();

private:
    void record(const QString& call);

    std::shared_ptr<EDSLocalCommunication> m_localCommunication;
    std::unique_ptr<client::WlanManagerProxy> m_wlanManager;
    std::shared_ptr<client::IDeviceFinder> m_deviceFinder;
    ApplicationState m_state = INACTIVE;
    int m_connectionMethod = NETWORK;
    QString m_address;
    quint16 m_port = 6542;
    QString m_meetingRoomName;
    QStringList m_calls;
};
