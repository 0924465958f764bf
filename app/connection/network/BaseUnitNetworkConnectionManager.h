#pragma once

#include "connection/BaseUnitConnectionSettings.h"
#include "connection/EDSTypes.h"
#include "connection/Protocol.h" // unifiedprotocol::ErrorCodes as a Qt meta-type
#include "discovery/BaseunitListModel.h"
#include "wlan/IWlanManager.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class BaseUnitConnectionThread;

namespace client {

class OneShotTimer;
class TimerSource;
class WlanManagerProxy;

// Turns a request to connect to a Base Unit over the network (by meeting-room name, SSID or
// address) into one running connection thread: picks the wired, own-Wi-Fi or client-mode address
// or asks for the switch to the Base Unit's Wi-Fi, relays authentication and reports one outcome
// per request. An empty Wi-Fi name matches no Base Unit's; where there is no Wi-Fi to switch to (no
// adapter, or a Base Unit that announced no SSID) the addresses it announced are used, and a Base
// Unit without any ends the request with connectionError(kNoAddressError). The session in the thread makes the connection attempts (spaced, bounded) and
// reports their end; the manager starts a new thread only when a thread stays silent for
// 6000 ms (no error, no authentication, no connection), up to four in all. The Wi-Fi half (joining the Base Unit's
// Wi-Fi, resolving its address there, going back) is in BaseUnitNetworkConnectionManagerWiFi.cpp.
// Lives on the GUI thread; every slot runs there.
class BaseUnitNetworkConnectionManager : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kBaseUnitPort = 6542;
    static constexpr int kMaximumAttempts = 4;
    static constexpr int kAttemptTimeoutMs = 6000;
    static constexpr int kWaitTaskMs = 100;
    static constexpr int kResolveRoundDelayMs = 1000;
    static constexpr int kResolvePolls = 10;
    static constexpr int kResolvePollIntervalMs = 100;
    static constexpr qint64 kResolveLimitMs = 10000;
    // The connectionError text when a listed Base Unit has no address this laptop can use.
    static constexpr const char* kNoAddressError = "NoBaseUnitAddress";
    // The connectionError text when the passcode was not entered before the connection's time-out:
    // the Base Unit was reached and asked for it (not a network failure).
    static constexpr const char* kPasscodeExpiredError = "PasscodeExpired";

    struct ProtocolSettings {
        BaseUnitConnectionSettings connectionSettings;
        bool systemIsLocked = false;
        bool currentDesktopIsOriginalDesktop = true;
        quint32 videoJPEGQuality = 50;
        bool avSyncTestEnabled = false;
        EDSCodecType codecType = EDSCodecType(2);
        bool frameRateControlEnabled = true;
        qint32 maximumResolutionWidth = 1920;
        qint32 maximumResolutionHeight = 1200;
        bool senderSideScalingEnabled = true;
        EDSEncoderSettings encoderSettings{false, false};
        EDSCapturingEngineType capturingEngineType = EDSCapturingEngineType(3);
    };

    // What the manager takes from its surroundings; empty members get the real ones.
    struct Environment {
        std::shared_ptr<TimerSource> timers;
        // Whether the route to an address leaves through a physical wired adapter.
        std::function<bool(const QString& address)> isReachableOverWiredEthernet;
    };

    BaseUnitNetworkConnectionManager(std::shared_ptr<BaseunitListModel> baseunitListModel,
                                     std::shared_ptr<WlanManagerProxy> wlanManager,
                                     Environment environment = Environment());
    ~BaseUnitNetworkConnectionManager() override;

    bool connectByName(const QString& name);
    void connectByIP(const QString& address);
    void disconnectFromBaseUnit();
    void prepareExit();
    // The passcode is handed on, never logged.
    void replyForAuthenticationPasscode(QString passcode);
    std::shared_ptr<BaseUnitConnectionThread> baseUnitConnectionThread() const { return m_connectionThread; }
    const ProtocolSettings& protocolSettings() const { return m_protocolSettings; }
    void setProtocolSettings(const ProtocolSettings& settings) { m_protocolSettings = settings; }

    // Wi-Fi (BaseUnitNetworkConnectionManagerWiFi.cpp). The passphrase is a secret: never logged.
    void directConnectToBaseunitWiFi(QString ssid, QString passphrase);
    bool onBaseunitWiFiConnected(const QString& ssid);
    void backToOriginalWifi(bool reconnectAutoProfile);
    void restoreWiFi(bool reconnectAutoProfile);

    static QString currentWiFiSsid(wlan::IWlanManager& wlanManager);
    static QString baseunitAddressFromWiFi(wlan::IWlanManager& wlanManager);

    int attemptCount() const { return m_attemptCount; }
    bool isConnectionTimerActive() const;

signals:
    void connectingWithBaseunit();
    void askForWiFiSwitch(QString baseunitSSID);
    void baseunitWiFiRequirePassword(QString ssid);
    void authenticationAskForPasscode(int pinType, int pinLength);
    void authenticationSucceeded();
    void authenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void authenticationPasscodeExpired();
    // What interrupts the current thread's established session (a client::SessionInterruption).
    void sessionInterruptionChanged(int interruption);
    void nonBaseunitWiFiRequirePassword(QString ssid);
    void baseunitConnectionEstablished(QString baseunitName, QString baseunitIP);
    void connectionThreadFinished();
    void baseUnitConnectionLost(int errorCode);
    void connectionError(QString error);
    void incorrectWiFiPassword();
    void wiFiConnectFailed();
    void waitForBaseunitIpResolved();
    void baseunitIpResolved(QString baseunitIP);
    void baseunitIpResolveFailed(QString baseunitSSID);

public slots:
    void onWaitForBaseunitIpResolved();
    void onBaseunitIpResolved(QString baseunitIP);
    void onBaseunitConnectionEstablished();
    void onConnectionError(QString error);
    void onWiFiConnectFail(int aInterfaceId, std::string failSsid, wlan::WiFiResultCode reasonCode, std::string aReason);
    void onConnectionTimeOut();
    void onConnectionInitialized();
    void onBaseUnitConnectionLost(int errorCode);

private slots:
    void onResolveBaseunitIP();

private:
    void connectToBaseUnit(const BaseunitListModel::ItemPtr& item);
    void createBaseUnitConnection(const QString& address);
    void failWithoutAddress();
    void releaseConnectionThread();
    void connectThreadSignals(BaseUnitConnectionThread* thread);
    // After the last attempt: connectionError(error) or askForWiFiSwitch, by where the laptop is.
    void giveUp(const char* method, const QString& error);
    void resolvePoll();
    void resolveRoundEnded();
    void stopResolving();
    // Emits from the event loop, after the current slot has returned.
    void emitLater(std::function<void()> emission);

    std::shared_ptr<BaseunitListModel> m_baseunitListModel;
    std::shared_ptr<WlanManagerProxy> m_wlanManager;
    std::shared_ptr<TimerSource> m_timers;
    std::function<bool(const QString&)> m_isReachableOverWiredEthernet;
    qint64 m_ipResolveStartMs = -1; // -1: not measuring
    QString m_previousAddress;
    ProtocolSettings m_protocolSettings;
    QString m_targetName;
    QString m_targetSsid;
    QString m_targetAddress;
    std::string m_originalSsid;
    std::shared_ptr<BaseUnitConnectionThread> m_connectionThread;
    std::unique_ptr<OneShotTimer> m_connectionTimer;
    int m_attemptCount = 0;
    quint64 m_request = 0; // counts the requests (and disconnects): a late outcome knows its own
    // The last connection error of the current request: the text of its failure if the session
    // gives up without a code of its own.
    QString m_lastError;
    // The current thread reported its session established: from then on it belongs to the client
    // core, and its end comes as sgDisconnected (baseUnitConnectionLost), never as a new attempt.
    bool m_established = false;
    // The address resolution's own timers (GUI thread): the 100 ms wait, the one-second pause
    // between rounds and the 100 ms pace of the polls inside a round.
    std::unique_ptr<OneShotTimer> m_waitTimer;
    std::unique_ptr<OneShotTimer> m_roundTimer;
    std::unique_ptr<OneShotTimer> m_pollTimer;
    int m_resolvePoll = 0;
    QString m_resolveSsid;
};

} // namespace client
