#pragma once

#include "eds/EDSServerP.h"

#include <QObject>

// The public face of the extended desktop server: every operation forwards to the core, every
// signal of the core is relayed under the same name.
class EDSServer : public QObject {
    Q_OBJECT
public:
    explicit EDSServer(bool aRunsAsService, EDSServerP::HandlerFactory aHandlerFactory = {},
                       EDSServerP::GrabbersFactory aGrabbersFactory = {});
    ~EDSServer() override;

    EDSServerP* core() const { return d; }

    bool mpStartServer() { return d->mpStartServer(); }
    void mpStopServer() { d->mpStopServer(); }
    void mpSetConnectionClient(EDSConnectionClient* c) { d->mpSetConnectionClient(c); }
    void mpSetOutgoingConnections(const QList<QPair<QString, QString>>& t) { d->mpSetOutgoingConnections(t); }
    QList<QPair<QString, QString>> mpGetOutgoingConnections() const { return d->mpGetOutgoingConnections(); }
    void mpSetPassword(const QString& p) { d->mpSetPassword(p); }
    QString mpGetPassword() const { return d->mpGetPassword(); }
    void mpAddIncomingConnection(QObject* c, const QString& desc) { d->mpAddIncomingConnection(c, desc); }
    void mpSetConnectionPermissions(const QMap<QString, EDSConnectionPermissions>& m) { d->mpSetConnectionPermissions(m); }
    QMap<QString, EDSConnectionPermissions> mpGetConnectionPermissions() const { return d->mpGetConnectionPermissions(); }
    void mpSetConnectionPermissionsEnabled(bool on) { d->mpSetConnectionPermissionsEnabled(on); }
    bool mpIsConnectionPermissionsEnabled() const { return d->mpIsConnectionPermissionsEnabled(); }
    bool mpSendMessageToClient(const QString& id, const QString& m) { return d->mpSendMessageToClient(id, m); }
    bool mpSendMessageToAllClients(const QString& m) { return d->mpSendMessageToAllClients(m); }
    void mpSetPaused(bool on) { d->mpSetPaused(on); }
    bool mpIsPaused() const { return d->mpIsPaused(); }
    void mpSetOffersVideo(bool on) { d->mpSetOffersVideo(on); }
    bool mpOffersVideo() const { return d->mpOffersVideo(); }
    void mpSetOffersAudio(bool on) { d->mpSetOffersAudio(on); }
    bool mpOffersAudio() const { return d->mpOffersAudio(); }
    void mpSetMaximumResolution(int w, int h) { d->mpSetMaximumResolution(w, h); }
    QSize mpGetMaximumResolution() const { return d->mpGetMaximumResolution(); }
    void mpSetSenderSideScalingEnabled(bool on) { d->mpSetSenderSideScalingEnabled(on); }
    void mpSetCaptureFullScreen(bool on) { d->mpSetCaptureFullScreen(on); }
    bool mpIsCaptureFullScreen() const { return d->mpIsCaptureFullScreen(); }
    void mpSetCapturePosition(int x, int y) { d->mpSetCapturePosition(x, y); }
    void mpSetCaptureSize(int w, int h) { d->mpSetCaptureSize(w, h); }
    void mpGetCaptureRegion(int& x, int& y, int& w, int& h) const { d->mpGetCaptureRegion(x, y, w, h); }
    void mpGetCaptureOffset(int& x, int& y) const { d->mpGetCaptureOffset(x, y); }
    void mpGetCaptureSize(int& w, int& h) const { d->mpGetCaptureSize(w, h); }
    void mpSetCaptureAlphaBlendingEnabled(bool on) { d->mpSetCaptureAlphaBlendingEnabled(on); }
    bool mpIsCaptureAlphaBlendingEnabled() const { return d->mpIsCaptureAlphaBlendingEnabled(); }
    void mpSetCapturingEngineType(EDSCapturingEngineType t) { d->mpSetCapturingEngineType(t); }
    void mpSetMouseGrabberEnabled(bool on) { d->mpSetMouseGrabberEnabled(on); }
    bool mpIsMouseGrabberEnabled() const { return d->mpIsMouseGrabberEnabled(); }
    void mpBackupComposition() { d->mpBackupComposition(); }
    void mpSetEncoderType(EDSCodecType t) { d->mpSetEncoderType(t); }
    void mpSetImageQuality(int q) { d->mpSetImageQuality(q); }
    int mpGetImageQuality() const { return d->mpGetImageQuality(); }
    void mpSetVideoJPEGQuality(int q) { d->mpSetVideoJPEGQuality(q); }
    int mpGetVideoJPEGQuality() const { return d->mpGetVideoJPEGQuality(); }
    void mpSetMultiprocessorEnabled(bool on) { d->mpSetMultiprocessorEnabled(on); }
    bool mpIsMultiprocessorEnabled() const { return d->mpIsMultiprocessorEnabled(); }
    void mpSetDataConnectionCompressed(bool on) { d->mpSetDataConnectionCompressed(on); }
    bool mpIsDataConnectionCompressed() const { return d->mpIsDataConnectionCompressed(); }
    void mpSetDataConnectionEncrypted(bool on) { d->mpSetDataConnectionEncrypted(on); }
    bool mpIsDataConnectionEncrypted() const { return d->mpIsDataConnectionEncrypted(); }
    void mpSetEncodingStatisticsLog(EDSEncoderSettings s) { d->mpSetEncodingStatisticsLog(s); }
    void mpBitrateChangeRequest(float b) { d->mpBitrateChangeRequest(b); }
    void mpSetMaximumFrameRate(float f) { d->mpSetMaximumFrameRate(f); }
    float mpGetFrameRate() const { return d->mpGetFrameRate(); }
    void mpSetFrameRateControlEnabled(bool on) { d->mpSetFrameRateControlEnabled(on); }
    bool mpIsFrameRateControlEnabled() const { return d->mpIsFrameRateControlEnabled(); }
    void mpSetMaximumCPULoad(unsigned p) { d->mpSetMaximumCPULoad(p); }
    unsigned mpGetMaximumCPULoad() const { return d->mpGetMaximumCPULoad(); }
    void mpSetChannelBandwidth(int b) { d->mpSetChannelBandwidth(b); }
    int mpGetChannelBandwidth() const { return d->mpGetChannelBandwidth(); }
    void mpSetAVSyncTestEnabled(bool on) { d->mpSetAVSyncTestEnabled(on); }
    bool mpIsAVSyncTestEnabled() const { return d->mpIsAVSyncTestEnabled(); }
    void mpSetTimestampProvider(EDSTimestampProvider* p) { d->mpSetTimestampProvider(p); }
    void mpRequestPreview(int w, int h, uint id, int maxAgeMs) { d->mpRequestPreview(w, h, id, maxAgeMs); }
    void mpSetBlankingPolicy(EDSBlankingPolicy p) { d->mpSetBlankingPolicy(p); }
    EDSBlankingPolicy mpGetBlankingPolicy() const { return d->mpGetBlankingPolicy(); }
    void mpSetKeyboardMouseControlAllowed(bool on) { d->mpSetKeyboardMouseControlAllowed(on); }
    bool mpIsKeyboardMouseControlAllowed() const { return d->mpIsKeyboardMouseControlAllowed(); }
    bool mpIsCtrlAltDeleteAvailable() const { return d->mpIsCtrlAltDeleteAvailable(); }
    void mpLockDesktop() { d->mpLockDesktop(); }
    void mpSetOverlay(const QString& o) { d->mpSetOverlay(o); }
    QString mpGetOverlay() const { return d->mpGetOverlay(); }
    void mpSetInputDesktopOverlay(const QString& o) { d->mpSetInputDesktopOverlay(o); }
    QString mpGetInputDesktopOverlay() const { return d->mpGetInputDesktopOverlay(); }
    bool mpOverrideCaptureContents(const QString& o) { return d->mpOverrideCaptureContents(o); }
    void mpStopOverridingCaptureContents() { d->mpStopOverridingCaptureContents(); }
    bool mpIsCaptureContentsOverridden(QString& o) const { return d->mpIsCaptureContentsOverridden(o); }
    qint64 mpGetTimeSinceLastInput() const { return d->mpGetTimeSinceLastInput(); }
    bool mpSetRecordingDevice(const QString& n) { return d->mpSetRecordingDevice(n); }
    QString mpGetRecordingDevice() const { return d->mpGetRecordingDevice(); }
    QList<EDSAudioFormat> mpGetSupportedAudioFormats() const { return d->mpGetSupportedAudioFormats(); }
    bool mpIsValidRecordingDevice() const { return d->mpIsValidRecordingDevice(); }
    EDSAudioCodec mpGetAudioCodec() const { return d->mpGetAudioCodec(); }
    void mpSetAudioCodec(EDSAudioCodec c) { d->mpSetAudioCodec(c); }
    void mpGetAudioFormat(int& r, uchar& c, uchar& b) const { d->mpGetAudioFormat(r, c, b); }
    bool mpSetAudioFormat(int r, uchar c, uchar b) { return d->mpSetAudioFormat(r, c, b); }
    QString mpGetVersion() const { return d->mpGetVersion(); }
    int mpGetNumberOfConnections() const { return d->mpGetNumberOfConnections(); }
    QStringList mpGetRemoteSessionIDs() const { return d->mpGetRemoteSessionIDs(); }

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
    EDSServerP* d;
};

// The server as the classic path runs it.
class ScreenGrabber : public EDSServer {
    Q_OBJECT
public:
    // The admin password comes from the setting "EDSAdminPassword" unless one is given.
    explicit ScreenGrabber(const QString& aBaseUnitAddress, EDSServerP::HandlerFactory aHandlerFactory = {},
                           EDSServerP::GrabbersFactory aGrabbersFactory = {}, const QString& aPassword = QString());
    ~ScreenGrabber() override;

    // The admin password setting, or its default when it was never set.
    static QString adminPasswordSetting();
    static const char* kAdminPasswordKey;
    static const char* kAdminPasswordDefault;
};
