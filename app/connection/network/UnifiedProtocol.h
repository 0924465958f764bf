#pragma once

#include "connection/BaseUnitConnectionSettings.h"
#include "connection/Protocol.h"
#include "upserver/AudioGrabberFactory.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class EDSConnectionClient;
class UPServer;
class UPModerationProtocolHandler;
struct SessionLink;

namespace donglecontroller {
class CryptoProvider;
}
namespace upserver {
class ContentViewControl;
class HostRoleControl;
} // namespace upserver

// The Protocol of a Base Unit that speaks the UnifiedProtocol: owns one sharing session (UPServer),
// forwards the connection's commands to it, relays its signals as the Protocol signals, turns
// connection-quality changes into user messages and hands out the session's controls. Lives in the
// connection thread with its session; only the room-dock stream reports come from another thread
// and are posted into this one.
class UnifiedProtocol : public Protocol {
    Q_OBJECT
public:
    static constexpr const char* kClientVersion = "04.32.00.0013";

    // connectionClient is not owned and must outlive the adapter. caCertificatePem: the trusted CA
    // in memory; empty means TrustAnchors::baseUnitCaCertificate(). audioGrabberFactory: the variant's
    // choice of audio source, called once with the session's clock (none: the session's Null
    // grabber). A session carried by the Button gets cryptoProvider as its Button crypto provider.
    UnifiedProtocol(EDSConnectionClient* connectionClient,
                    std::shared_ptr<donglecontroller::CryptoProvider> cryptoProvider, const QString& baseUnitAddress,
                    bool carriedByButton, const BaseUnitConnectionSettings& settings,
                    QByteArray caCertificatePem = QByteArray(),
                    upserver::AudioGrabberFactory audioGrabberFactory = upserver::AudioGrabberFactory());
    ~UnifiedProtocol() override;

    bool dumpState(SSLogger::SSUnit& unit) override;

    int protocolType() override { return 2; }
    void mpShowMessageOnDisplay(QString, QString) override {}
    void mpAddToDisplay(bool meOnly) override;
    void mpRemoveFromDisplay() override;
    void startScreenCapturing(float frameRate, bool flag) override;
    void stopScreenCapturing() override;
    void startAudio() override;
    void stopAudio() override;
    void mpSetTimestampProvider(TimestampProvider* provider) override;
    bool mpIsConnected() override;
    void mpPauseSharingRequest(bool pause) override;
    void mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion) override;
    void mpSetUserName(QString name) override;
    void mpSetMaximumFrameRate(unsigned rate) override;
    void mpSetMaximumCPULoad(unsigned percent) override;
    void mpSetVideoJPEGQuality(unsigned) override {}
    void mpSetMaximumResolution(QSize resolution) override;
    void mpSetFrameRateControlEnabled(bool enabled) override;
    void mpSetAVSyncTestEnabled(bool enabled) override;
    void mpSetCodecType(EDSCodecType) override {}
    void mpSetCapturingEngineType(EDSCapturingEngineType engine) override;
    void mpSetSenderSideScalingEnabled(bool enabled) override;
    void mpSetEncodingStatisticsLog(EDSEncoderSettings settings) override;
    void mpBackupComposition() override;
    void mpOnDesktopConfigChanged() override;
    void mpBitrateChangeRequest(float target) override;
    void mpStartModeration() override;
    void mpStopModeration() override;
    void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params) override;
    void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params) override;
    void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams params) override;
    void mpDesktopConfigurationChanged() override;
    void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams params) override;
    bool mpIsOperational() override { return true; }
    // The passcode goes to the session only; it is never logged.
    void replyForAuthenticationPasscode(QString passcode) override;

    // The session's services; usable from any thread, inert once the adapter is gone.
    std::shared_ptr<client::ContentView> getContentViewControl() const override;
    std::shared_ptr<upserver::HostRoleControl> getHostRoleControl() const override;
    // Null before the first connection; a new one per connection.
    std::shared_ptr<client::RoomDockSessionManager> getRoomDockSessionManager() const override;
    std::shared_ptr<client::SecondContentControl> getSecondContentControl() const override;
    void setContentSourceRequest(QString sourceInfo) override;
    UPServer* session() const { return mpUPServer; }

    // The room-dock session's stream reports (device 0 speakerphone, 1 camera, 2 both). Called on
    // the room-dock thread; the work is posted into the adapter's thread, where the session lives.
    void onRoomDockStreamStarted(int deviceType);
    void onRoomDockStreamStopped(int deviceType);

public slots:
    void mpConnect() override;
    void mpDisconnect() override;
    void mpOpenAudioConnection() {}
    void mpCloseAudioConnection() {}
    void mpOnConnected();
    void mpOnDisconnected(unifiedprotocol::ErrorCodes errorCode);
    // 1..4 good to poor, -2 lost, anything else no judgement.
    void mpOnConnectionQualityChanged(int quality);
    void mpOnConnectionStateChanged() {}
    void mpOnIsNotOnDisplay(upserver::StreamType streamType, unifiedprotocol::ErrorCodes errorCode);

signals:
    // The speakerphone of the room dock started (true) or stopped (false) streaming to this laptop.
    void sgAppRoomDockAudioStateChanged(bool started);

private:
    void mpUpdateScreenGrabberState();
    void connectSessionSignals();
    // Relays the current moderation handler's events (once per handler; the session makes a new
    // one per negotiated module).
    void attachModerationHandler();
    void createRoomDockSessionManager();

    std::shared_ptr<SessionLink> m_link; // cut before the session goes
    std::shared_ptr<client::ContentView> m_contentView;
    std::shared_ptr<client::SecondContentControl> m_secondContentControl;
    std::shared_ptr<client::RoomDockSessionManager> m_roomDockSessionManager;
    UPModerationProtocolHandler* m_moderationHandler = nullptr; // the one relayed; not owned
    QList<QMetaObject::Connection> m_moderationConnections;

    EDSConnectionClient* m_connectionClient;
    std::shared_ptr<donglecontroller::CryptoProvider> m_cryptoProvider;
    UPServer* mpUPServer = nullptr;
    QString mvBaseUnitAddress;
    QString mvGStreamerSource;
    bool mvConnected = false;
    bool mvBackupComposition = false;
    bool mvScreenCapturingStarted = false;
    bool mvAudioStarted = false;
    float mvFrameRate = 30.0f;
    float mvEnableAudio = 0.0f;
    float m_microphoneMinimalDelay;
    EDSEncoderSettings mvEncStat;
    QString mvSerialNumber = QStringLiteral("unknown");
    QString mvDongleVersionNumber = QStringLiteral("unknown");
    QString mvDongleMacAddress = QStringLiteral("unknown");
    QString mvUserName;
    QString m_correlationId;
    QString m_deviceId;
    QString m_computerInfo;
};
