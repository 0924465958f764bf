#pragma once

#include "upserver/TouchNotificationList.h"
#include "upserver/streaming/ShareProgress.h"
#include "upserver/streaming/StreamsSession.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"
#include "upserver/streaming/UPStreamDescription.h"

#include "eds/EDSDesktopConfiguration.h"

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

#include <unifiedprotocol/Version.h>

#include <functional>
#include <memory>

class EDSTimerTimestampProvider;
class QTimer;
class UPMouseGrabber;
class UPTouchHandlerThread;

namespace upserver {

class AudioGrabber;

class StreamCompositor;
class StreamModeration;
class StreamsDelegate;

// The media side of one sharing session (UPServer holds one): its stream settings, the captured
// screen and the preferred stream resolution, the display state per stream, the grabbing threads,
// and the stream-strategy delegate through which all video work goes. Session thread only.
//
// What the strategies report (StreamsSession::sgIsOnDisplay / sgIsNotOnDisplay: the Base Unit's
// view) drives the grabbing; what the session reports upward (sgContentOnDisplay /
// sgContentNotOnDisplay) is the truth of a requested share (ShareProgress): on display only with
// the data plane up and a frame sent, and a share the data plane cannot carry is taken back from
// the Base Unit and reported not on display with kMediaConnectionFailed (sgContentPictureLost
// first where the Base Unit showed it: the answer to the take-back ends it).
class UPSessionMedia : public StreamsSession {
    Q_OBJECT
public:
    // Source types of setContentSource.
    enum SourceType { Desktop = 1, Window = 2, NoSource = 4 };

    UPSessionMedia(QString baseUnitAddress, EDSConnectionClient* connectionClient, bool isButtonConnection,
                   QObject* parent = nullptr);
    ~UPSessionMedia() override;

    // StreamsSession
    const QString& getAddress() const override { return mvAddress; }
    EDSConnectionClient* getConnectionClient() const override { return mvConnectionClient; }
    EDSTimestampProxy* getTimestampProxy() const override { return mvTimestampProxy.get(); }
    bool isButtonConnection() const override { return mvIsButtonConnection; }
    bool isConnected() const override { return mvIsConnected ? mvIsConnected() : false; }
    void setConnectedQuery(std::function<bool()> query) { mvIsConnected = std::move(query); }

    StreamsDelegate* streams() const { return mvStreams.get(); }
    UPMouseGrabber* mouseGrabber() const { return mvMouseGrabber.get(); }
    const UPScreenGrabberParameters& parameters() const { return mvParameters; }
    void setSessionID(const QString& sessionID) { mvSessionID = sessionID; }

    // Settings: each does nothing when the value equals the stored one.
    void setMaximumFrameRate(float fps);
    void setMaximumCPULoad(uint32_t percent);
    void setCapturingEngineType(int type);
    void setAVSyncTestEnabled(bool enabled);
    void setMaximumResolution(int width, int height);
    void setSenderSideScalingEnabled(bool enabled);
    void setAudioAvailable(bool available);
    // The session's audio grabber (not owned; null until set and once the session lets it go): it
    // starts with the keys and is resumed and paused with the video.
    void setAudioGrabber(AudioGrabber* grabber) { mvAudioGrabber = grabber; }
    void setGrabbingPaused(bool paused);
    // The session's own setting; the stream runs at the lower of it and the Base Unit's limit.
    float maximumFrameRate() const { return mvFrameRateSetting; }
    float effectiveFrameRate() const { return mvParameters.framesPerSecond; }
    uint32_t maximumCPULoad() const { return mvParameters.loadPercent; }
    int parameterUpdates() const { return mvParameterUpdates; }

    // {"sourceType": "Desktop" | "Window", "sourceID": n}: type 4 for a negative id or another type.
    void setContentSource(const QString& json);
    // The display configuration changed: the touch mapping follows it. False when the touch thread
    // took nothing.
    bool notifyDesktopConfigChanged();
    int sourceType() const { return mvSourceType; }
    qint64 sourceId() const { return mvSourceId; }
    static void parseContentSource(const QString& json, int* type, qint64* id);

    void setCompositor(std::shared_ptr<StreamCompositor> handler, const unifiedprotocol::Version& version);
    void setModeration(std::shared_ptr<StreamModeration> handler);
    // The Base Unit's information arrived; the session computed its number of streams.
    void onBaseUnitInformation(int numberOfStreams);
    // The stream keys of the Base Unit (empty: it offers no encryption this client speaks). Keys
    // that are not Base64 of 32 and 16 bytes are never used: no data connection is made with them.
    void onKeysReceived(const QString& encryptionKey, const QString& authenticationKey);
    static bool areUsableKeys(const QString& encryptionKey, const QString& authenticationKey);
    const ShareProgress& shareProgress() const { return mvShareProgress; }
    void addToDisplay(bool only);
    void removeFromDisplay();
    void updateGrabbingThreads();
    void suspendGrabbingThreads();

    bool isOnDisplay(upserver::StreamType type) const { return mvIsOnDisplay.value(type, false); }
    QRect capturedScreenRect() const { return mvCapturedScreenRect; }
    UPStreamDescription preferredStreamDescription() const { return mvPreferredStreamDescription; }
    UPStreamDescription contentStreamDescription() const { return mvContentStreamDescription; }
    void setCapturedScreenRectForTest(const QRect& rect) { mvCapturedScreenRect = rect; }

public slots:
    void onContentSourceEventNotifed(QString event) override;
    void onDataLinkEvent(int event) override;
    void onIsOnDisplay(upserver::StreamType type);
    void onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes errorCode);
    void onActualStreamDescriptionChanged(upserver::StreamType type, UPStreamDescription description);
    void onNativeResolutionOfReceiverChanged(QSize resolution);
    void onTargetResolutionChanged(QSize resolution);
    void onUpdatePreferredStreamResolutionTimeout();
    void onUpdateScreenCaptureTimer();
    void onScreenGrabberHasCursor(bool value);
    // The Base Unit's "maximumFPS"; 0 means it named no limit.
    void setBaseUnitMaximumFrameRate(uint framesPerSecond);
    // Touches on the room display become local mouse input (touch thread).
    void onTouchUpdated(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo);
    void updateCapturedScreen();
    void updatePointerTransformation();
    void schedulePreferredResolutionUpdate();

signals:
    void sgNativeResolutionOfReceiverChanged(QSize resolution);
    void sgTargetResolutionChanged(QSize resolution);
    void sgCapturedScreenLost(int newCaptureTarget);
    void sgContentSourceEventNotify(QString event);
    // The session's report of its streams (see the class comment).
    void sgContentOnDisplay(upserver::StreamType streamType);
    void sgContentNotOnDisplay(upserver::StreamType streamType, unifiedprotocol::ErrorCodes errorCode);
    // The share was taken back (removeFromDisplay): nothing more is captured for it, whenever the
    // Base Unit answers.
    void sgContentTakenBack();
    // The picture of the share on display no longer reaches the Base Unit (failShare): it is taken
    // back; the Base Unit's answer (sgContentNotOnDisplay) or the session's end ends it.
    void sgContentPictureLost();

private slots:
    void onStreamsTypeChanged(int type);
    void onStrategyShows(upserver::StreamType type);
    void onStrategyHides(upserver::StreamType type, unifiedprotocol::ErrorCodes errorCode);

private:
    void failShare(const char* reason, bool wasSharing);
    void applyFrameRate();
    // Copies the session's state into the parameter record and hands it to the strategy.
    void updateScreenGrabberParameters();

    QString mvAddress;
    EDSConnectionClient* mvConnectionClient;
    bool mvIsButtonConnection;
    std::function<bool()> mvIsConnected;
    std::unique_ptr<EDSTimerTimestampProvider> mvTimestampProvider;
    std::unique_ptr<EDSTimestampProxy> mvTimestampProxy;
    UPScreenGrabberParameters mvParameters;
    std::unique_ptr<StreamsDelegate> mvStreams;
    std::shared_ptr<StreamCompositor> mvCompositor; // the strategies' too; null until set
    std::unique_ptr<UPMouseGrabber> mvMouseGrabber;
    std::unique_ptr<UPTouchHandlerThread> mvTouchHandler;
    AudioGrabber* mvAudioGrabber = nullptr;
    QString mvSessionID;
    int mvParameterUpdates = 0;
    float mvFrameRateSetting = 30.0f;
    uint mvBaseUnitMaximumFps = 0;

    QSize mvMaximumResolution{1920, 1080};
    QSize mvTargetResolution{-1, -1};
    QSize mvNativeResolutionOfReceiver;
    bool mvSenderSideScalingEnabled = true;
    bool mvUseNewMacCapturingEngine = false;
    EDSDesktopConfiguration mvDesktopConfiguration;
    int mvCapturedScreenId = 0;
    QRect mvCapturedScreenRect;
    int mvCapturedScreenRotation = 0;
    UPStreamDescription mvPreferredStreamDescription;
    QMap<upserver::StreamType, UPStreamDescription> mvActualStreamDescriptions;
    UPStreamDescription mvContentStreamDescription;
    QMap<upserver::StreamType, bool> mvIsOnDisplay;
    int mvSourceType = NoSource;
    qint64 mvSourceId = 0;
    QString mvContentSource;  // the last descriptor handed down
    bool mvShareOnly = false; // the last addToDisplay's "only this source"
    QTimer* mvPreferredResolutionTimer;
    QTimer* mvScreenCaptureTimer;
    QTimer* mvKeysTimer; // a requested share waits this long for keys that are not known yet
    bool mvReportingBaseUnitVisible = false; // inside onIsOnDisplay: what the strategy reports is the Base Unit's
    ShareProgress mvShareProgress;
};

} // namespace upserver
