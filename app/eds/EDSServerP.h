#pragma once

#include "connection/EDSTypes.h"
#include "eds/EDSDesktopConfiguration.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSServerGrabbers.h"
#include "eds/EDSServerSideConnectionHandler.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;
class EDSCodec;
class EDSTimestampProvider;
class EDSTimestampProxy;

namespace edscommon {
class Desktop;
}

// 0 alwaysBlank, 1 alwaysBlankWhenScraping, 2 blankOnClientRequest, 3 neverBlank.
enum EDSBlankingPolicy : int {
    EDSBlankingPolicyAlwaysBlank = 0,
    EDSBlankingPolicyAlwaysBlankWhenScraping = 1,
    EDSBlankingPolicyBlankOnClientRequest = 2,
    EDSBlankingPolicyNeverBlank = 3
};
// 1 raw PCM, 2 Ogg Vorbis.
enum EDSAudioCodec : int { EDSAudioCodecPCM = 1, EDSAudioCodecOggVorbis = 2 };

// A message a session's admin connection passes on from its receiver.
class EDSServerSideMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 4); // 1004
    EDSServerSideMessageEvent(const QString& sessionID, const QString& message)
        : QEvent(kType), mvSessionID(sessionID), mvMessage(message)
    {
    }
    QString mvSessionID;
    QString mvMessage;
};

// The core of the extended desktop server: keeps every setting, owns the codec, the connection
// handler and the grabbers, and decides after each change which grabbers run.
class EDSServerP : public EDSGrabberHost {
    Q_OBJECT
public:
    using HandlerFactory = std::function<EDSServerSideConnectionHandler*(EDSServerP*)>;
    using GrabbersFactory = std::function<EDSServerGrabbers*(EDSServerP*, EDSTimestampProvider*)>;
    // Milliseconds of a monotonic clock (frame-size history, statistics).
    using Clock = std::function<qint64()>;

    explicit EDSServerP(bool aRunsAsService, HandlerFactory aHandlerFactory = {},
                        GrabbersFactory aGrabbersFactory = {}, Clock aClock = {});
    ~EDSServerP() override;

    // Lifecycle and grabber control.
    bool mpStartServer();
    void mpStopServer();
    void mpSetConnectionClient(EDSConnectionClient* apClient);
    void mpSetOutgoingConnections(const QList<QPair<QString, QString>>& aTargets);
    QList<QPair<QString, QString>> mpGetOutgoingConnections() const;
    void mpAddIncomingConnection(QObject* apConnection, const QString& aDescriptor);
    void mpSetPaused(bool aPaused);
    bool mpIsPaused() const { return mvPaused; }
    void mpSetOffersVideo(bool aOn);
    bool mpOffersVideo() const { return mvOffersVideo; }
    void mpSetOffersAudio(bool aOn);
    bool mpOffersAudio() const { return mvOffersAudio; }
    void mpSetMouseGrabberEnabled(bool aOn);
    bool mpIsMouseGrabberEnabled() const { return mvMouseGrabberEnabled; }
    void mpSetCapturingEngineType(EDSCapturingEngineType aType);
    void mpBackupComposition();
    void mpUpdateState();
    void mpSuspendGrabbers();
    void mpRefreshClients();
    void mpBlockLocalInput();
    void mpUnblockLocalInput();
    int mpGetNumberOfConnections() const;
    QStringList mpGetRemoteSessionIDs() const;
    QString mpGetVersion() const { return QStringLiteral("1.1.0"); }

    // Capture region and stream resolution.
    void mpSetCaptureFullScreen(bool aOn);
    bool mpIsCaptureFullScreen() const { return mvCaptureFullScreen; }
    void mpSetCapturePosition(int aX, int aY);
    void mpSetCaptureSize(int aWidth, int aHeight);
    void mpSetCaptureRegion(int aX, int aY, int aWidth, int aHeight);
    void mpGetCaptureRegion(int& aX, int& aY, int& aWidth, int& aHeight) const;
    void mpGetCaptureOffset(int& aX, int& aY) const;
    void mpGetCaptureSize(int& aWidth, int& aHeight) const;
    int mpGetRotation() const;
    QSize mpGetStreamResolution() const;
    QSize mfGetPadding() const { return mvPadding; }
    void mpSetCaptureAlphaBlendingEnabled(bool aOn);
    bool mpIsCaptureAlphaBlendingEnabled() const;
    void mpSetMaximumResolution(int aWidth, int aHeight);
    QSize mpGetMaximumResolution() const { return mvMaximumResolution; }
    void mpSetSenderSideScalingEnabled(bool aOn);
    QSize mfGetTargetResolution() const { return mvTargetResolution; }
    QSize mfGetNativeResolution() const { return mvNativeResolution; }
    // Whether a computation of the scaled resolution waits for the event loop.
    bool mfIsScaledResolutionPending() const;

    // Encoding and frame rate.
    void mpSetEncoderType(EDSCodecType aType);
    EDSCodecType mpGetEncoderType() const { return static_cast<EDSCodecType>(mvEncoderType.load()); }
    void mpSetMultiprocessorEnabled(bool aOn);
    bool mpIsMultiprocessorEnabled() const { return mvMultiprocessor; }
    void mpSetDataConnectionCompressed(bool aOn);
    bool mpIsDataConnectionCompressed() const { return mvCompressed; }
    void mpSetDataConnectionEncrypted(bool aOn);
    bool mpIsDataConnectionEncrypted() const { return mvEncrypted; }
    void mpSetImageQuality(int aQuality);
    int mpGetImageQuality() const;
    void mpSetVideoJPEGQuality(int aQuality);
    int mpGetVideoJPEGQuality() const { return mvVideoJPEGQuality; }
    void mpSetEncodingStatisticsLog(EDSEncoderSettings aSettings);
    void mpBitrateChangeRequest(float aBitrate);
    void mpRequestKeyFrame();
    void mpSetAVSyncTestEnabled(bool aOn);
    bool mpIsAVSyncTestEnabled() const { return mvAVSyncTest; }
    void mpSetTimestampProvider(EDSTimestampProvider* apProvider);
    void mpSetMaximumFrameRate(float aRate);
    float mpGetFrameRate() const { return mvMaximumFrameRate.load(); }
    float mfGetCurrentFrameRate() const override { return mvCurrentFrameRate.load(); }
    void mpResetFrameRate();
    void mpSetFrameRateControlEnabled(bool aOn);
    bool mpIsFrameRateControlEnabled() const { return mvFrameRateControl; }
    void mpSetMaximumCPULoad(unsigned aPercent);
    unsigned mpGetMaximumCPULoad() const { return mvMaximumCPULoad.load(); }
    void mpSetChannelBandwidth(int aBytesPerSecond) { mvChannelBandwidth = aBytesPerSecond; }
    int mpGetChannelBandwidth() const { return mvChannelBandwidth; }
    QVector<float> mfGetMeasuredFrameRates() const { return mvMeasuredFrameRates; }
    void mpRequestPreview(int aWidth, int aHeight, uint aID, int aMaxAgeMs);
    int mfGetPreviewCacheSize() const { return mvPreviewCache.size(); }

    // Audio.
    bool mpSetRecordingDevice(const QString& aName);
    QString mpGetRecordingDevice() const { return mvRecordingDevice; }
    QList<EDSAudioFormat> mpGetSupportedAudioFormats() const;
    bool mpIsValidRecordingDevice() const;
    EDSAudioCodec mpGetAudioCodec() const;
    void mpSetAudioCodec(EDSAudioCodec aCodec);
    void mpGetAudioFormat(int& aSampleRate, uchar& aChannels, uchar& aBits) const;
    bool mpSetAudioFormat(int aSampleRate, uchar aChannels, uchar aBits);
    void mpRequestAudioHeaders();

    // Receiver-facing settings and remote input.
    void mpSetBlankingPolicy(EDSBlankingPolicy aPolicy);
    EDSBlankingPolicy mpGetBlankingPolicy() const { return mvBlankingPolicy; }
    bool mpIsBlanking() const { return mvBlanking; }
    void mpSetKeyboardMouseControlAllowed(bool aOn);
    bool mpIsKeyboardMouseControlAllowed() const { return mvControlAllowed.load(); }
    bool mpIsCtrlAltDeleteAvailable() const override { return mvRunsAsService; }
    bool mfIsRunningAsService() const override { return mvRunsAsService; }
    void mpSendSettingsToAllClients();
    void mpSetPassword(const QString& aPassword);
    QString mpGetPassword() const;
    void mpSetConnectionPermissions(const QMap<QString, EDSConnectionPermissions>& aMap);
    QMap<QString, EDSConnectionPermissions> mpGetConnectionPermissions() const;
    void mpSetConnectionPermissionsEnabled(bool aOn);
    bool mpIsConnectionPermissionsEnabled() const;
    bool mpSendMessageToClient(const QString& aSessionID, const QString& aMessage);
    bool mpSendMessageToAllClients(const QString& aMessage);
    void mpSetOverlay(const QString& aOverlay);
    QString mpGetOverlay() const { return mvTopOverlay; }
    void mpSetInputDesktopOverlay(const QString& aOverlay);
    QString mpGetInputDesktopOverlay() const { return mvInputDesktopOverlay; }
    bool mpOverrideCaptureContents(const QString& aOverlay);
    void mpStopOverridingCaptureContents();
    bool mpIsCaptureContentsOverridden(QString& aOverlay) const;
    bool mpIsCaptureContentsOverridden() const { return mvOverridden.load(); }
    void mpHandleKeyEvent(int aKeyCode, int aModifiers, const QString& aText, bool aPressed);
    void mpHandleMouseEvent(bool aLeft, bool aMiddle, bool aRight, int aX, int aY, int aWheelDelta);
    void mpHandleKeyCombination(const QString& aName);
    void mpLockDesktop();
    qint64 mpGetTimeSinceLastInput() const;

    EDSServerSideConnectionHandler* mfGetConnectionHandler() const { return mvHandler; }

    // EDSGrabberHost
    int mfGetMaximumCPULoad() const override { return static_cast<int>(mvMaximumCPULoad.load()); }
    int mfGetCapturingEngineType() const override { return mvCapturingEngineType.load(); }
    int mfGetCodecType() const override { return mvEncoderType.load(); }
    EDSCodec* mfGetCodec() const override { return mvCodec; }
    QRect mfGetCaptureRect(int* rotation) const override;

    bool event(QEvent* apEvent) override;

public slots:
    void mpOnConnectionAdded(QString aSessionID);
    void mpOnConnectionRemoved(QString aSessionID);
    void mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper aData) override;
    void mpOnActualFrameRateInfoAvailable(float aActualFrameRate) override;
    void mpOnAudioDataAvailable(QByteArray aAudioData);
    void mpOnMouseChanged(int aX, int aY, const EDSCursor& acCursor) override;
    void mpOnResetMouseCursors() override;
    void mpOnAdaptFrameRate();
    void mpOnTargetResolutionChanged();
    void mpOnNativeResolutionChanged();
    void mpOnUpdateScaledResolutionTimeout();
    void mpOnUpdateScreenCaptureTimer();

signals:
    void sgCaptureRegionChanged(int aX, int aY, int aWidth, int aHeight);
    void sgNumberOfConnectionsChanged(int aNrOfConnections);
    void sgMessageReceivedFromClient(QString aSessionID, QString aMessage);
    void sgConnectionAdded(QString aSessionID);
    void sgConnectionRemoved(QString aSessionID);
    void sgPreviewCalculated(uint aID, QImage aPreview);
    void sgBandwidthMeasurementDone(float aBandwidthUpstreamMbps, float aBandwidthDownstreamMbps);
    void sgIsValidRecordingDeviceChanged(bool aIsValid);
    void sgRemoteSessionIDChanged();
    void sgTargetResolutionChanged(QSize aSize);
    void sgNativeResolutionChanged(QSize aSize);
    void sgCapturedScreenLost(EDSExtendedDesktopMode aNewCaptureTarget);

private:
    struct FrameSize {
        qint64 mvAt;
        int mvBytes;
    };
    struct PreviewRequest {
        int mvWidth;
        int mvHeight;
        uint mvID;
        qint64 mvAt;
        int mvMaxAgeMs;
    };
    struct PreviewEntry {
        int mvWidth;
        int mvHeight;
        QImage mvCaptured;
        QImage mvScaled;
        qint64 mvAt;
    };

    void mpApplyCodecSettings();
    void mpRestartScaledResolutionTimer();
    void mpUpdateMouseTransformation();
    void mpStoreCaptureSize(int aWidth, int aHeight);
    void mpDeliverPreview(const PreviewEntry& aEntry);
    static QImage scalePreviewImage(const QImage& aImage, int aWidth, int aHeight);
    bool mfConfigurationDiffers(const EDSDesktopConfiguration& aConfig) const;
    qint64 now() const { return mvClock(); }

    Clock mvClock;
    mutable QMutex mvLock; // capture rectangle, rotation, scaled resolution, last input

    bool mvOffersVideo = true;
    bool mvOffersAudio = false;
    bool mvMouseGrabberEnabled = true;
    std::atomic<bool> mvControlAllowed{true};
    bool mvSenderSideScaling = true;
    bool mvCaptureFullScreen = false;
    std::atomic<bool> mvOverridden{false};
    bool mvAVSyncTest = false;
    bool mvPaused = false;
    std::atomic<bool> mvEncrypted{true};
    std::atomic<bool> mvCompressed{false};
    bool mvMultiprocessor = true;
    const bool mvRunsAsService;
    bool mvFrameRateControl = true;
    bool mvBlanking = false;
    bool mvOwnsTimestampProvider = true;

    QSize mvMaximumResolution{2560, 1600};
    QSize mvTargetResolution{-1, -1};
    QSize mvScaledResolution{-1, -1};
    QSize mvNativeResolution{0, 0};
    QSize mvPadding{0, 0};
    int mvCaptureX = 0, mvCaptureY = 0, mvCaptureWidth = 0, mvCaptureHeight = 0;
    int mvRotation = 0;
    EDSDesktopConfiguration mvStoredConfig;
    bool mvMissingScreenLogged = false;

    QString mvOverridingOverlay;
    QString mvInputDesktopOverlay;
    QString mvTopOverlay;
    QString mvRecordingDevice;

    std::atomic<int> mvEncoderType{0};
    std::atomic<int> mvCapturingEngineType{0};
    int mvVideoJPEGQuality = 50;
    std::atomic<unsigned> mvMaximumCPULoad{70};
    float mvMaximumCPULoadFraction = 0.7f;
    int mvChannelBandwidth = 10000000;
    std::atomic<float> mvMaximumFrameRate{20.0f};
    std::atomic<float> mvCurrentFrameRate{20.0f};
    int mvFramesSinceAdaptation = 0;
    QVector<FrameSize> mvFrameSizes;
    QVector<float> mvMeasuredFrameRates;
    qint64 mvStatisticsStart = 0;

    EDSBlankingPolicy mvBlankingPolicy = EDSBlankingPolicyNeverBlank;
    qint64 mvLastInput = -1;

    QVector<PreviewRequest> mvPreviewRequests;
    QVector<PreviewEntry> mvPreviewCache;

    EDSServerSideConnectionHandler* mvHandler = nullptr;
    EDSCodec* mvCodec = nullptr;
    EDSServerGrabbers* mvGrabbers = nullptr;
    std::unique_ptr<edscommon::Desktop> mvDesktop;
    EDSTimestampProvider* mvTimestampProvider = nullptr;
    EDSTimestampProxy* mvTimestampProxy = nullptr;
    QTimer* mvAdaptFrameRateTimer = nullptr;
    QTimer* mvScreenCaptureTimer = nullptr;
    QTimer* mvScaledResolutionTimer = nullptr;
};
