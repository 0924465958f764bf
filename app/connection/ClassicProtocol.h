#pragma once

#include "connection/Protocol.h"

#include <QString>

#include <functional>

class EDSAbstractConnection;
class EDSConnectionChecker;
class EDSConnectionClient;
class EDSMessageStream;
class EDSPrefixedConnectionClient;
class EDSUSBDongleConnection;
class ScreenGrabber;
class QTimer;

// The Protocol for Base Units speaking the classic XML control protocol: one core connection
// carrying XML messages with a keep-alive, reconnection, and the screen server (ScreenGrabber)
// that streams the desktop to the Base Unit's receivers. Audio goes over the USB Button.
class ClassicProtocol : public Protocol {
    Q_OBJECT
public:
    // Makes the screen server for the Base Unit address; tests pass their own.
    using ServerFactory = std::function<ScreenGrabber*(const QString& address)>;
    static constexpr const char* kClientVersion = "04.32.00.0013";

    ClassicProtocol(EDSConnectionClient* connectionClient, EDSUSBDongleConnection* dongleConnection, QString userName,
                    QString address, ServerFactory serverFactory = ServerFactory());
    ~ClassicProtocol() override;

    int protocolType() override { return 1; }
    void mpShowMessageOnDisplay(QString title, QString message) override;
    void mpAddToDisplay(bool meOnly) override;
    void mpRemoveFromDisplay() override;
    void startScreenCapturing(float maximumFrameRate, bool buttonAudio) override;
    void stopScreenCapturing() override;
    void startAudio() override;
    void stopAudio() override;
    void mpSetTimestampProvider(TimestampProvider* provider) override;
    bool mpIsConnected() override { return m_reportedConnected; }
    void mpPauseSharingRequest(bool pause) override;
    void mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion) override;
    void mpSetUserName(QString name) override;
    void mpSetMaximumFrameRate(unsigned rate) override;
    void mpSetMaximumCPULoad(unsigned percent) override;
    void mpSetVideoJPEGQuality(unsigned quality) override;
    void mpSetMaximumResolution(QSize resolution) override;
    void mpSetFrameRateControlEnabled(bool enabled) override;
    void mpSetAVSyncTestEnabled(bool enabled) override;
    void mpSetCodecType(EDSCodecType codec) override;
    void mpSetCapturingEngineType(EDSCapturingEngineType engine) override;
    void mpSetSenderSideScalingEnabled(bool enabled) override;
    void mpSetEncodingStatisticsLog(EDSEncoderSettings settings) override;
    void mpBackupComposition() override;
    void mpOnDesktopConfigChanged() override {}
    void mpBitrateChangeRequest(float target) override;
    void mpStartModeration() override {}
    void mpStopModeration() override {}
    void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams) override {}
    void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams) override {}
    void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams) override {}
    void mpDesktopConfigurationChanged() override {}
    void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams) override {}
    bool mpIsOperational() override { return true; }

    ScreenGrabber* screenServer() const { return m_server; }
    QString mpGetPrefix() const { return m_prefix; }
    int mpGetNumberOfAttempts() const { return mvNumberOfAttemptsToEstablishCoreConnection; }

public slots:
    void mpConnect() override;
    void mpDisconnect() override;
    void mpOnBaseUnitConnected();
    void mpOnBaseUnitDisconnected();
    void mpOnBaseUnitError(QString aError);
    void mpOnMessageReceived(QString aMessage);
    void mpOnConnectionCheckerConnectionLost(uint aMsSinceLastAliveMessage);
    void mpOnRemoteSessionIDChanged();
    void mpOnNumberOfConnectionsChanged(int aNumberOfConnections);
    void mpOpenAudioConnection();
    void mpCloseAudioConnection();
    void mpHandleCoreConnectionBroken();
    void mpCreateBaseUnitConnection();

private:
    void mpClearBaseUnitConnection(bool full);
    void mpUpdateConnectionState();
    void mpUpdateScreenGrabberState();
    void mpSendMessage(const QString& text);
    void mpSendStatus();
    QString mpGetRemoteSessionID() const;

    EDSConnectionClient* m_connectionClient;
    EDSUSBDongleConnection* m_dongle;
    ScreenGrabber* m_server = nullptr;
    EDSPrefixedConnectionClient* m_prefixedClient = nullptr;
    EDSAbstractConnection* m_core = nullptr;
    EDSMessageStream* m_stream = nullptr;
    EDSConnectionChecker* m_checker = nullptr;
    QString m_address;
    QString m_prefix;
    QString m_meetingRoomName;
    QTimer* m_connectTimer;
    int mvNumberOfAttemptsToEstablishCoreConnection = 0;
    bool m_reportedConnected = false;
    bool m_coreUp = false;
    bool mvBaseunitConnectionEstablished = false;
    bool m_receiversPresent = false;
    bool mvBaseUnitSupportsGracefulReconnection = false;
    bool m_lowMemoryMode = false;
    bool m_supportsH264 = false;
    bool m_audioOpen = false;
    EDSCodecType m_preferredCodec = EDSCodecType(2);
    bool m_backupPending = false;
    bool m_capturing = false;
    // The person paused the share: holds until they resume or the share ends, through receivers
    // that leave and come back and every other grabber-state update.
    bool m_pauseRequested = false;
    bool m_audioWanted = false;
    float m_captureRate = 30.0f;
    bool m_captureFlag = false;
    EDSEncoderSettings m_encoderSettings{};
    QString m_serialNumber = QStringLiteral("unknown");
    QString m_firmwareVersion = QStringLiteral("unknown");
    QString m_macAddress = QStringLiteral("unknown");
    QString m_baseUnitVersion;
    QString m_clientVersionOnBaseUnit;
    QString m_buttonVersionOnBaseUnit;
    QString m_userName;
};
