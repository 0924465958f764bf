#pragma once

#include "eds/EDSCursor.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QTimer;
class EDSAbstractConnection;
class EDSServerP;
class EDSServerSideConnectionHandler;
class EDSServerSideAdminConnection;
class EDSServerSideDataConnection;

// 0 Unconnected, 1 TryingToConnect, 2 Handshaking (never set here), 3 Connected.
enum EDSConnectionState : int {
    EDSConnectionStateUnconnected = 0,
    EDSConnectionStateTryingToConnect = 1,
    EDSConnectionStateHandshaking = 2,
    EDSConnectionStateConnected = 3
};
const char* edsConnectionStateName(int aState);

// A receiver's acknowledgement of one frame, posted by the admin connection to its session.
class EDSFrameProcessedEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1000);
    EDSFrameProcessedEvent(quint32 aCount, float aFrameRate) : QEvent(kType), mvCount(aCount), mvFrameRate(aFrameRate)
    {
    }
    quint32 mvCount;
    float mvFrameRate;
};

// One receiver of the screen server: its admin connection (XML control) and data connection
// (blocks), its keys, rights, wishes and reported sizes, and the frames it has not acknowledged.
// Lives in the server's thread and is used only there; the two connections reach it by posted
// events. The handler creates, owns and removes it. A session made without a handler (tests of
// the server core) has no connections and sends nothing.
class EDSClientConnection : public QObject {
    Q_OBJECT
public:
    // Monotonic milliseconds (frame ages, keep-alive); the handler passes its own.
    using Clock = std::function<qint64()>;

    explicit EDSClientConnection(EDSServerSideConnectionHandler* apHandler = nullptr,
                                 const QString& aSessionID = QString(), const QString& aPassword = QString());
    ~EDSClientConnection() override;

    void mpCreateAdminConnection(const QString& aAddress, const QString& aSecond);
    void mpAcceptAdminConnection(EDSAbstractConnection* apConnection);
    void mpCreateDataConnection(const QString& aAddress, const QString& aSecond);
    void mpCreateDataConnection(EDSAbstractConnection* apConnection);

    void mpSetState(EDSConnectionState aState);
    virtual EDSConnectionState mfGetState() const { return mvState; }
    EDSConnectionState mpGetState() const { return mfGetState(); }
    bool mpIsConnected() const { return mfGetState() == EDSConnectionStateConnected; }

    virtual QString mfGetSessionID() const { return mvSessionID; }
    QString mpGetSessionID() const { return mfGetSessionID(); }
    virtual QString mfGetRemoteSessionID() const { return mvRemoteSessionID; }
    QString mpGetRemoteSessionID() const { return mfGetRemoteSessionID(); }
    QString mpGetClientAddress() const { return mvClientAddress; }
    QString mpGetPassword() const { return mvPassword; }
    bool mpIsOutgoing() const { return mvOutgoing; }
    QString mpGetRemoteVersion() const { return mvRemoteVersion; }

    void mpSetRemoteSessionID(const QString& aID);
    void mpSetClientAddress(const QString& aAddress) { mvClientAddress = aAddress; }
    void mpSetRemoteVersion(const QString& aVersion) { mvRemoteVersion = aVersion; }
    void mpSetRemotePublicKey(const QString& aKey) { mvRemotePublicKey = aKey; }
    void mpSetRoundTripDelay(int aMs) { mvRoundTripDelay = aMs; }
    void mpSetRequestsVideo(bool aOn);
    void mpSetRequestsAudio(bool aOn);
    void mpSetTargetResolution(int aWidth, int aHeight);
    void mpSetNativeResolution(int aWidth, int aHeight);
    void mpSetPermissions(bool aRemoteControlAllowed, bool aContentChangeAllowed);

    bool mpIsDataConnectionEncrypted() const { return mvEncrypted; }
    bool mpIsRemoteControlAllowed() const { return mvRemoteControlAllowed; }
    bool mpIsContentChangeAllowed() const { return mvContentChangeAllowed; }
    virtual bool mfRequestsVideo() const { return mvRequestsVideo; }
    virtual bool mfRequestsAudio() const { return mvRequestsAudio; }
    bool mpRequestsVideo() const { return mfRequestsVideo(); }
    bool mpRequestsAudio() const { return mfRequestsAudio(); }
    virtual float mfGetFrameRate() const { return mvFrameRate; }
    float mpGetFrameRate() const { return mfGetFrameRate(); }
    void mpGetBandwidth(float& aUpstream, float& aDownstream) const
    {
        aUpstream = mvUpstream;
        aDownstream = mvDownstream;
    }
    virtual QSize mfGetTargetResolution() const { return mvTargetResolution; }
    virtual QSize mfGetNativeResolution() const { return mvNativeResolution; }
    int mpGetRoundTripDelay() const { return mvRoundTripDelay; }
    quint32 mpGetUnprocessedFrames() const { return mpIsConnected() ? mvNumberOfUnprocessedFrames : 0; }
    int mpGetQueuedFrames() const { return mvScreenGrabberData.size(); }

    QString mpGetSymmetricKey() const { return mvSymmetricKey; }
    QString mpGetPrivateKey() const { return mvPrivateKey; }
    QString mpGetPublicKey() const { return mvPublicKey; }
    QString mpGetRemotePublicKey() const { return mvRemotePublicKey; }

    EDSServerP* mpGetServer() const;
    EDSServerSideConnectionHandler* mpGetHandler() const { return mvHandler; }
    // The handler no longer knows this session: nothing reaches it or the server from here on.
    void mpDetachFromHandler() { mvHandler = nullptr; }
    void mpRequestRemoval();
    void mpFrameProcessedMessageReceived(float aFrameRate);
    Clock mpGetClock() const { return mvClock; }
    EDSServerSideAdminConnection* mpGetAdminConnection() const { return mvAdminConnection; }
    EDSServerSideDataConnection* mpGetDataConnection() const { return mvDataConnection; }

    // Senders. Most need the Connected state (see each); all do nothing without their connection.
    void mpSendMessage(const QString& aMessage) { mpSendAdminMessage(aMessage); }
    virtual bool mpSendAdminMessage(const QString& aMessage);
    virtual void mpSendResetMouseCursors();
    virtual bool mpSendUserMessage(const QString& aMessage);
    virtual void mpSendMouse(int aX, int aY, const EDSCursor& acCursor);
    virtual void mpSendSettings();
    void mpSendVideoMetaData();
    virtual void mpSendEncoderType(int aType);
    virtual void mpSendShowStatistics(bool aStatistics, bool aOpenCL);
    // One frame (type 1); the caller (the handler's fan-out) releases the encoded bytes afterwards.
    virtual void mpSendVideoData(const EDSScreenGrabberDataWrapper& aData);
    virtual void mpSendAudioData(const QByteArray& aData);

    // The settingsChanged notification this session would send now.
    QString mpBuildSettingsMessage() const;

    bool event(QEvent* apEvent) override;

    // Set by the network side below; tests of the server core script them directly.
    EDSConnectionState mvState = EDSConnectionStateUnconnected;
    QString mvSessionID;
    QString mvRemoteSessionID;
    QSize mvNativeResolution{-1, -1};
    QSize mvTargetResolution{-1, -1};
    float mvFrameRate = 1000.0f;
    bool mvRequestsVideo = true;
    bool mvRequestsAudio = true;

signals:
    void sgConnectionStateChanged(int aOldState, int aNewState);
    void sgConnectionEstablished();
    void sgBandwidthMeasurementDone(float aBandwidthUpstreamMbps, float aBandwidthDownstreamMbps);
    void sgRemoteSessionIDChanged();
    void sgTargetResolutionChanged();
    void sgNativeResolutionChanged();

public slots:
    void mpOnBandwidthMeasurementDone(float aBandwidthUpstreamMbps, float aBandwidthDownstreamMbps);
    void mpOnStatisticsTimeout();
    void mpOnCheckScreenGrabberData();

private:
    struct FrameRecord {
        qint64 mvSentAt;
        EDSScreenGrabberDataWrapper mvItem;
    };
    bool mpSendDataBlock(const QByteArray& aBlock, quint8 aType);

    EDSServerSideConnectionHandler* mvHandler;
    EDSServerSideAdminConnection* mvAdminConnection = nullptr;
    EDSServerSideDataConnection* mvDataConnection = nullptr;
    bool mvOutgoing = false;
    QString mvPassword;
    QString mvRemoteVersion;
    QString mvClientAddress;
    bool mvRemoteControlAllowed = true;
    bool mvContentChangeAllowed = true;
    QList<int32_t> mvCursorsSent;
    bool mvEncrypted = false;
    QString mvSymmetricKey;
    QString mvPrivateKey;
    QString mvPublicKey;
    QString mvRemotePublicKey;
    quint32 mvNumberOfUnprocessedFrames = 0;
    int mvRoundTripDelay = 0;
    float mvUpstream = 0.0f;
    float mvDownstream = 0.0f;
    QList<FrameRecord> mvScreenGrabberData;
    QTimer* mvStatisticsTimer = nullptr;
    QTimer* mvCheckTimer = nullptr;
    int mvHorizontalPadding = 0;
    int mvVerticalPadding = 0;
    Clock mvClock;
};
