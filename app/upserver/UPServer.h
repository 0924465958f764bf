#pragma once

#include "connection/Protocol.h" // unifiedprotocol::ErrorCodes as a Qt meta-type

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <unifiedprotocol/ProtocolConfig.h>

#include <atomic>
#include <memory>
#include <vector>

class EDSAbstractConnectionChannel;
class EDSConnectionClient;
class QTimer;
class UPAuthenticationProtocolHandler;
class UPBaseProtocolHandler;
class UPCryptoProvider;
class UPPlatform;
class UPProtocolHandler;

namespace unifiedprotocol {
class DefaultPacketChannel;
class Protocol;
}

// One sharing session with a Base Unit, up to "ready to share": opens the control connection (TLS,
// or plain TCP on port 6541), authenticates ("null" or passcode), connects, sets up the modules and
// reports the Base Unit's facts. Lives in the connection thread; every slot and handler runs there.
// connectionState() may be read from any thread.
class UPServer : public QObject {
    Q_OBJECT
public:
    enum ConnectionState { Idle = 0, Connecting = 1, Connected = 2, Disconnected = 3, Resuming = 4 };
    static constexpr int kPlainPort = 6541;
    static constexpr unsigned kMaximumConnectionAttempts = 6;
    static constexpr qint64 kDefaultConnectTimeoutMs = 60000;
    static constexpr unsigned kMaximumResumeAttempts = 3;

    // caCertificatePem: the trusted CA for TLS, in memory; empty means ":/caCertificate".
    UPServer(QString baseUnitAddress, QString applicationVersion, bool isButtonConnection,
             std::shared_ptr<EDSConnectionClient> connectionClient, QByteArray caCertificatePem = QByteArray(),
             QObject* parent = nullptr);
    ~UPServer() override;

    void setIdentity(const QString& vendor, const QString& guid, const QString& correlationID);
    void setUserName(const QString& userName) { m_userName = userName; }
    void setPasscodeAuthenticationEnabled(bool enabled) { m_passcodeAuthenticationEnabled = enabled; }
    void setNullAuthenticationAllowed(bool allowed) { m_nullAuthenticationAllowed = allowed; }
    // Pause between connection attempts (1000 ms).
    void setAttemptInterval(int ms) { m_attemptIntervalMs = ms; }
    // The watchdog's limit for one connect or resume attempt: the audio grabber's connect time-out.
    // 0 (the Null grabber's answer) means the default of 60000 ms, never "at once".
    void setConnectTimeout(qint64 ms) { m_connectTimeoutMs = ms > 0 ? ms : kDefaultConnectTimeoutMs; }
    // Period of the watchdog's coarse tick (1000 ms).
    void setWatchdogTick(int ms);

    void connectToBaseUnit();
    void disconnectFromBaseUnit();
    void replyForPasscode(const QString& passcode);

    int connectionState() const { return m_connectionState.load(); }
    QString sessionID() const { return m_sessionID; }
    unsigned numberOfConnectionAttempts() const { return m_numberOfConnectionAttempts; }
    unsigned numberOfResumeAttempts() const { return m_numberOfResumeAttempts; }
    bool isCompositorModuleAvailable() const { return m_compositorAvailable; }

    // What a fresh attempt configures the engine with (the connect request's identity).
    unifiedprotocol::ProtocolConfig protocolConfiguration() const;
    // The control port rule: plain TCP on 6541 only; any other port, or none readable, is TLS.
    static bool usesTls(const QString& baseUnitAddress);
    static QString getOperatingSystemName() { return QStringLiteral("Windows"); }

signals:
    void sgConnected();
    void sgDisconnected(unifiedprotocol::ErrorCodes errorCode);
    void sgConnectionError(QString error);
    void sgAuthenticationAskForPasscode(int pinType, int pinLength);
    void sgAuthenticationSucceeded();
    void sgAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void sgAuthenticationPasscodeExpired();
    void sgSessionIDChanged(QString sessionID);
    void sgBaseUnitProductNameChanged(QString aProductName);
    void sgModerationModuleNegotiated();
    void sgBaseUnitVersionNumberChanged(QString aVersionNumber);
    void sgVersionOfClientSoftwareOnBaseUnitChanged(QString aVersionNumber);
    void sgVersionOfButtonFirmwareOnBaseUnitChanged(QString aVersionNumber);
    void sgMeetingRoomNameChanged(QString aMeetingRoomName);
    void sgBaseUnitNumberOfStreamsChanged(int NumberOfStreams);
    void sgBaseUnitSerialNumberChanged(QString aBaseUnitSerialNumber);
    void sgBaseUnitIPAddressesChanged(QString aWiredIPAddress, QString aAccessPointIPAddress,
                                      QString aClientModeIPAddress);
    void sgSonicHandoffSupportChanged(bool sonicHandoffSupported);
    void sgVersionOfHardwareChanged(QString hardwareVersion);
    void sgReadyToShare();

private slots:
    void onChannelOpened();
    void onAuthenticationSucceeded();
    void onAuthenticationFailed(unifiedprotocol::ErrorCodes errorCode);
    void onAskForPasscode(int pinType, int pinLength);
    void onConnected(QString sessionID, QString productName, QString remoteTime);
    void onConnectRefused(int errorCode);
    void onDisconnected();
    void onBaseModuleAdded();
    void onCompositorModuleAvailable();
    void onBaseUnitNotificationReceived(QString baseUnitVersion, QString clientVersion, QString buttonFirmwareVersion,
                                        QString roomName, QString baseUnitSerialNumber, QString wiredIPAddress,
                                        QString accessPointIPAddress, QString clientModeIPAddress,
                                        bool sonicHandoffSupported, QString hardwareVersion);
    void onConnectionAttemptTimeout();
    void onWatchdogTick();
    void onResumeStarted();

private:
    void createBaseUnitConnection(bool resume);
    void clearBaseUnitConnection(bool resume);
    void scheduleConnectionAttempt();
    void giveUp(unifiedprotocol::ErrorCodes errorCode);

    QString m_baseUnitAddress;
    QString m_applicationVersion;
    QString m_userName;
    bool m_isButtonConnection;
    QString m_vendor;
    QString m_guid;
    QString m_correlationID;
    std::shared_ptr<EDSConnectionClient> m_connectionClient;
    QByteArray m_caCertificatePem;
    bool m_passcodeAuthenticationEnabled = true;
    bool m_nullAuthenticationAllowed = true;
    int m_attemptIntervalMs = 1000;

    std::shared_ptr<UPCryptoProvider> m_cryptoProvider;
    std::shared_ptr<UPPlatform> m_platform;
    std::unique_ptr<unifiedprotocol::Protocol> m_protocol;
    std::unique_ptr<UPProtocolHandler> m_protocolHandler;
    std::unique_ptr<UPAuthenticationProtocolHandler> m_authenticationHandler;
    std::unique_ptr<UPBaseProtocolHandler> m_baseHandler;
    std::unique_ptr<unifiedprotocol::DefaultPacketChannel> m_packetChannel; // owns m_channel
    EDSAbstractConnectionChannel* m_channel = nullptr;
    std::vector<std::unique_ptr<unifiedprotocol::DefaultPacketChannel>> m_lostPacketChannels;
    QTimer* m_attemptTimer;
    QTimer* m_watchdogTimer;
    QElapsedTimer m_attemptClock; // valid while an attempt runs; the watchdog reads it
    qint64 m_connectTimeoutMs = kDefaultConnectTimeoutMs;

    std::atomic<int> m_connectionState{Idle};
    std::atomic<bool> m_waitingForPasscode{false};
    unsigned m_numberOfConnectionAttempts = 0;
    unsigned m_numberOfResumeAttempts = 0;
    QString m_sessionID;
    QString m_productName;
    bool m_compositorAvailable = false;
    bool m_multistreamAvailable = false;
};
