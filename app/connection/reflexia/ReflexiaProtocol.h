#pragma once

#include "connection/Protocol.h"

#include <eds/EDSDesktopConfiguration.h>

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class EDSConnectionClient;
class EDSUSBDongleConnection;
class IOChannel;
class QTimer;
class ReflexiaClient;

// The Protocol for older receivers: both MBP channels (command and data) over channels the
// factory makes, the session run by a ReflexiaClient, a failed login retried every 5000 ms (10
// failed attempts in the adapter's life, then it gives up), desktop changes followed every 3000 ms.
// Lives in its own thread (the connection's protocol thread); its timers and slots run there, the
// client's signals arrive queued from the command client's threads. The Base Unit connection calls
// the Protocol operations from its own thread: commands called from another thread are queued to
// the adapter's, and mpIsConnected reads the channels under the channel lock. A channel that is a
// QObject with sgConnected()/sgDisconnected() (the Button's USBChannel) reports through them.
class ReflexiaProtocol : public Protocol {
    Q_OBJECT
public:
    // Makes a channel, not yet open, to "host:port" with the read time-out in ms.
    using ChannelFactory = std::function<std::unique_ptr<IOChannel>(const QString& target, int readTimeoutMs)>;
    // Makes the session; empty: the real one (GrabKit capture, x264 and JPEG).
    using ClientFactory = std::function<std::unique_ptr<ReflexiaClient>()>;

    static constexpr int kReadTimeoutMs = 5000;
    static constexpr int kReconnectIntervalMs = 5000;
    static constexpr int kDesktopCheckIntervalMs = 3000;
    static constexpr int kMaximumAttempts = 10;
    static constexpr const char* kProductName = "LPM-7";
    // The machine-scope value that holds the code given to receivers asking for the built-in login.
    static constexpr const char* kBuiltInLoginCodeValue = "MirroringBuiltInLoginCode";

    // `channels` makes both channels of every attempt (the Button's creator gives USBChannel on
    // `buttonLink`).
    ReflexiaProtocol(EDSConnectionClient* buttonLink, EDSUSBDongleConnection* dongleConnection, QString userName,
                     QString address, ChannelFactory channels, const ClientFactory& client = ClientFactory());
    ~ReflexiaProtocol() override;

    int protocolType() override { return 3; }
    void mpShowMessageOnDisplay(QString, QString) override {}
    void mpAddToDisplay(bool meOnly) override;
    void mpRemoveFromDisplay() override;
    void startScreenCapturing(float maximumFrameRate, bool buttonAudio) override;
    void stopScreenCapturing() override {}
    void startAudio() override;
    void stopAudio() override;
    void mpSetTimestampProvider(TimestampProvider* provider) override;
    bool mpIsConnected() override;
    void mpPauseSharingRequest(bool pause) override;
    void mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion) override;
    void mpSetUserName(QString name) override;
    void mpSetMaximumFrameRate(unsigned) override {}
    void mpSetMaximumCPULoad(unsigned) override {}
    void mpSetVideoJPEGQuality(unsigned) override {}
    void mpSetMaximumResolution(QSize) override {}
    void mpSetFrameRateControlEnabled(bool) override {}
    void mpSetAVSyncTestEnabled(bool) override {}
    void mpSetCodecType(EDSCodecType) override {}
    void mpSetCapturingEngineType(EDSCapturingEngineType engine) override;
    void mpSetSenderSideScalingEnabled(bool) override {}
    void mpSetEncodingStatisticsLog(EDSEncoderSettings) override {}
    void mpBackupComposition() override {}
    void mpOnDesktopConfigChanged() override;
    void mpBitrateChangeRequest(float) override {}
    void mpStartModeration() override {}
    void mpStopModeration() override {}
    void mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams) override {}
    void mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams) override {}
    void mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams) override {}
    void mpDesktopConfigurationChanged() override {}
    void mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams) override {}
    bool mpIsOperational() override { return true; }

    // For tests.
    ReflexiaClient& client() { return *m_client; }
    int failedAttempts() const { return m_failedAttempts; }
    bool isOnDisplay() const { return m_onDisplay; }
    bool isAudioStarted() const { return m_audioStarted; }
    QString receiverName() const { return m_receiverName; }
    int dataPort() const { return m_dataPort; }
    IOChannel* commandChannel() const { return m_commandChannel.get(); }
    IOChannel* dataChannel() const { return m_dataChannel.get(); }

public slots:
    void mpConnect() override;
    void mpDisconnect() override;
    void mpHandleCommandChannelConnected();
    void mpHandleCommandChannelDisconnected();
    void mpHandleDataChannelConnected();
    void mpHandleDataChannelDisconnected();
    void mpHandleBaseunitConnectTimerTimeout();
    void mpHandleChannelBroken();
    void mpHandleGoneOnScreen();
    void mpHandleGoneOffScreen();
    void mpHandleLayoutConfigChanged();
    void mpOnScreenConfigurationTimerTimeout();
    void mpHandleSoftwareVersionsChanged(QString aBaseUnitVersion, QString aClientVersion, QString aButtonVersion);

private:
    // Queues `call` to the adapter's thread when called from another; true then.
    template <typename Call>
    bool queuedFromElsewhere(Call call);
    std::unique_ptr<IOChannel> makeChannel(const QString& host, int port, const char* greeting,
                                           const char* expectedReply, const char* connectedSlot,
                                           const char* disconnectedSlot);
    // Ends the client's use of the previous attempt's channels and deletes them.
    void dropChannels();
    void tryConnect();
    // Stops the share at the receiver; true when it is off display (a pause asked for holds).
    bool removeFromDisplay();

    std::unique_ptr<ReflexiaClient> m_client;
    QString m_userName;
    QString m_serialNumber;
    QString m_macAddress;
    QString m_firmwareVersion;
    QString m_baseUnitVersion;
    QString m_clientVersion;
    QString m_buttonVersion;
    QString m_host;
    int m_port = 0;
    int m_dataPort = 0;
    QString m_receiverName;
    EDSConnectionClient* m_buttonLink;
    EDSUSBDongleConnection* m_dongleConnection;
    uint8_t m_deviceAnnouncement[128] = {};
    ChannelFactory m_channelFactory;
    // Written in the adapter's thread under the lock; other threads read them only under it.
    mutable std::mutex m_channelLock;
    std::unique_ptr<IOChannel> m_commandChannel;
    std::unique_ptr<IOChannel> m_dataChannel;
    TimestampProvider* m_timestampProvider = nullptr;
    EDSDesktopConfiguration m_desktopConfiguration;
    bool m_connected = false;
    std::atomic<bool> m_connecting{false};
    bool m_onDisplay = false;
    bool m_meOnly = false;
    bool m_audioStarted = false;
    QTimer* m_reconnectTimer;
    int m_failedAttempts = 0;
    int m_maximumAttempts = kMaximumAttempts;
    QTimer* m_desktopTimer;
};
