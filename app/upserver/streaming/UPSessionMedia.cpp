/*
 * Keeps one session's capture settings and display state, and turns requests, Base Unit reports
 * and desktop changes into calls on the stream strategy, the pointer grabber, the audio grabber
 * and the touch handler. The settings end up in mvParameters, which the strategy holds by pointer;
 * updateScreenGrabberParameters() copies the cached members into it and then notifies the
 * strategy. A share runs from addToDisplay() through keys, link events and the strategy's display
 * signals, which mvShareProgress gathers and answers through two callbacks. Whether the grabbers
 * run follows from mvIsOnDisplay, so that flag has to be set before updateGrabbingThreads() is
 * called. Size changes pass through a zero-delay timer that computes the preferred stream
 * description.
 */
#include "upserver/streaming/UPSessionMedia.h"

#include "upserver/streaming/StreamCompositor.h"
#include "upserver/streaming/StreamModeration.h"
#include "upserver/streaming/StreamResolution.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPMouseGrabber.h"
#include "upserver/streaming/UPMouseGrabberWorker.h"
#include "upserver/touch/UPTouchHandlerThread.h"
#include "upserver/AudioGrabber.h"
#include "upserver/pipeline/UPTCPCommunication.h"

#include "codecs/EDSTimerTimestampProvider.h"
#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSConnectionClient.h"
#include "eds/DesktopInterface.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>

namespace upserver {

namespace {
// For log lines: every type other than TalkingHeads is written as Content.
QString streamName(upserver::StreamType type)
{
    return type == upserver::TalkingHeads ? QStringLiteral("TalkingHeads") : QStringLiteral("Content");
}

// The configuration as the capture watch compares it (the value after the capture target is not).
bool sameConfiguration(const EDSDesktopConfiguration& a, const EDSDesktopConfiguration& b)
{
    // The transition and validity flags count too, so a desktop in transition differs from a
    // settled one. If it settles back to exactly the stored configuration, the two compare equal
    // again and the watch does nothing.
    return a.capturedId == b.capturedId && a.extendedDesktopSupport == b.extendedDesktopSupport &&
           a.totalDesktopCount == b.totalDesktopCount && a.physicalScreenCount == b.physicalScreenCount &&
           a.virtualScreenCount == b.virtualScreenCount && a.captureMode == b.captureMode && a.screens == b.screens &&
           a.inTransition == b.inTransition && a.validConfig == b.validConfig;
}
} // namespace

// mvTimestampProxy is built from the provider's raw pointer, so mvTimestampProvider has to be
// declared first in the class: members are initialised in declaration order, whatever the order of
// this list. The two ShareProgress callbacks are how a share is announced as running or as failed.
UPSessionMedia::UPSessionMedia(QString baseUnitAddress, EDSConnectionClient* connectionClient, bool isButtonConnection,
                               QObject* parent)
    : StreamsSession(parent),
      mvAddress(std::move(baseUnitAddress)),
      mvConnectionClient(connectionClient),
      mvIsButtonConnection(isButtonConnection),
      mvTimestampProvider(std::make_unique<EDSTimerTimestampProvider>()),
      mvTimestampProxy(std::make_unique<EDSTimestampProxy>(mvTimestampProvider.get())),
      mvPreferredResolutionTimer(new QTimer(this)),
      mvScreenCaptureTimer(new QTimer(this)),
      mvKeysTimer(new QTimer(this)),
      mvShareProgress(ShareProgress::Reports{[this] { emit sgContentOnDisplay(upserver::Content); },
                                             [this](const char* reason, bool wasSharing) { failShare(reason, wasSharing); }})
{
    // Qt can carry these types as arguments of queued signals and calls only once they are
    // registered, and it looks them up by the name written here.
    qRegisterMetaType<UPScreenGrabberParameters>("UPScreenGrabberParameters");
    qRegisterMetaType<upserver::ContentLayout>("upserver::ContentLayout");
    qRegisterMetaType<EDSConnectionClient*>("EDSConnectionClient *");
    qRegisterMetaType<upserver::StreamType>("upserver::StreamType");
    qRegisterMetaType<unifiedprotocol::ErrorCodes>("unifiedprotocol::ErrorCodes");
    qRegisterMetaType<UPStreamDescription>("UPStreamDescription");

    // The strategy gets the address of mvParameters, not a copy, so values written to the record
    // are visible to it even before it is notified.
    mvStreams = std::make_unique<StreamsDelegate>(this, &mvParameters);
    // These are the session's own signals: a display report raised on the session comes back to
    // this object, which decides whether it is passed on as sgContentOnDisplay or
    // sgContentNotOnDisplay.
    connect(this, &StreamsSession::sgIsOnDisplay, this, &UPSessionMedia::onStrategyShows);
    connect(this, &StreamsSession::sgIsNotOnDisplay, this, &UPSessionMedia::onStrategyHides);
    // Limits how long a share waits for stream keys. addToDisplay() starts it while the keys are
    // unknown; onKeysReceived() does not stop it, so keysOverdue() can also be called when keys
    // have already come.
    mvKeysTimer->setSingleShot(true);
    mvKeysTimer->setInterval(UPTCPCommunication::kAcceptTimeoutMs);
    connect(mvKeysTimer, &QTimer::timeout, this, [this] { mvShareProgress.keysOverdue(); });
    // The signal may be emitted in another thread. With Qt's default connection type the slot is
    // then queued to this object's thread, so it needs no lock around the pointer grabber.
    connect(mvStreams.get(), &UPServerStreams::onDataContainsCursor, this, &UPSessionMedia::onScreenGrabberHasCursor);
    connect(mvStreams.get(), &StreamsDelegate::sgStreamsTypeChanged, this, &UPSessionMedia::onStreamsTypeChanged);
    mvMouseGrabber = std::make_unique<UPMouseGrabber>();
    mvTouchHandler = std::make_unique<UPTouchHandlerThread>();

    // With interval 0 the timeout comes from the event loop after the current call has returned,
    // so several changes made in one go lead to a single computation with the final values.
    mvPreferredResolutionTimer->setSingleShot(true);
    mvPreferredResolutionTimer->setInterval(0);
    connect(mvPreferredResolutionTimer, &QTimer::timeout, this, &UPSessionMedia::onUpdatePreferredStreamResolutionTimeout);
    // The desktop configuration is polled once a second; a change is therefore noticed up to about
    // a second late.
    mvScreenCaptureTimer->setInterval(1000);
    connect(mvScreenCaptureTimer, &QTimer::timeout, this, &UPSessionMedia::onUpdateScreenCaptureTimer);
    mvScreenCaptureTimer->start();

    // The cached rectangle and id start from the record's own defaults. If no screen matches in
    // updateCapturedScreen(), copying them back leaves the record as it was. That call comes last
    // because it uses the strategy, the timers and the grabbers created above.
    mvDesktopConfiguration = edscommon::desktopinterface::getDesktopConfiguration();
    mvCapturedScreenRect = mvParameters.captureRect;
    mvCapturedScreenId = mvParameters.screenId;
    updateCapturedScreen();
}

UPSessionMedia::~UPSessionMedia()
{
    // Comes first because it calls the strategy without a null check. The strategy is then
    // destroyed while mvParameters, to which it holds a pointer, still exists.
    suspendGrabbingThreads();
    mvStreams.reset();
    mvMouseGrabber.reset();
    mvTouchHandler.reset();
    // The proxy lets go of the provider here, so it holds no dangling pointer whichever of the two
    // members is destroyed first.
    mvTimestampProxy->setTimestampProvider(nullptr);
}

// Overwrites the record's screen, rectangle, rotation and stream descriptions with the cached
// members. A new value for one of these must be put in the cached member; written to the record
// alone, it is lost at the next call.
void UPSessionMedia::updateScreenGrabberParameters()
{
    mvParameters.screenId = mvCapturedScreenId;
    mvParameters.captureRect = mvCapturedScreenRect;
    mvParameters.rotation = mvCapturedScreenRotation;
    mvParameters.preferredStreamDescription = mvPreferredStreamDescription;
    mvParameters.actualStreamDescription = mvContentStreamDescription;
    mvParameters.actualStreamDescriptions.clear();
    for (auto it = mvActualStreamDescriptions.cbegin(); it != mvActualStreamDescriptions.cend(); ++it)
        mvParameters.actualStreamDescriptions[it.key()] = it.value();
    // Counter and notification do not depend on whether a value changed. addToDisplay() relies on
    // that when it calls this just to have the current picture sent again.
    ++mvParameterUpdates;
    mvStreams->updateScreenGrabberParameters();
}

void UPSessionMedia::setMaximumFrameRate(float fps)
{
    // Zero and negative rates are stored as 1 frame per second. The comparison uses the stored
    // value, so -5 after 0 changes nothing.
    const float stored = fps <= 0.0f ? 1.0f : fps;
    if (stored == mvFrameRateSetting)
        return;
    mvFrameRateSetting = stored;
    applyFrameRate();
}

// The limit is kept apart from the user's setting, so a lower limit does not destroy the setting
// and a later, higher one brings it back. Zero means no limit.
void UPSessionMedia::setBaseUnitMaximumFrameRate(uint framesPerSecond)
{
    if (framesPerSecond == mvBaseUnitMaximumFps)
        return;
    LOL_INFO << "[UPSessionMedia::setBaseUnitMaximumFrameRate] The Base Unit takes at most " << framesPerSecond
             << " frames per second.";
    mvBaseUnitMaximumFps = framesPerSecond;
    applyFrameRate();
}

void UPSessionMedia::applyFrameRate()
{
    // The smaller of setting and limit wins: 30 with a limit of 15 gives 15, and 30 with a limit
    // of 0 stays 30. The strategy is notified only if the result differs from the rate in use.
    float fps = mvFrameRateSetting;
    if (mvBaseUnitMaximumFps > 0)
        fps = std::min(fps, float(mvBaseUnitMaximumFps));
    if (fps == mvParameters.framesPerSecond)
        return;
    mvParameters.framesPerSecond = fps;
    updateScreenGrabberParameters();
}

void UPSessionMedia::setMaximumCPULoad(uint32_t percent)
{
    // Compared unclamped: 150 differs from the stored 100 every time.
    if (percent == mvParameters.loadPercent)
        return;
    mvParameters.loadPercent = std::min<uint32_t>(percent, 100);
    updateScreenGrabberParameters();
}

void UPSessionMedia::setCapturingEngineType(int type)
{
    if (type == mvParameters.captureEngineType)
        return;
    mvParameters.captureEngineType = type;
    updateScreenGrabberParameters();
}

void UPSessionMedia::setAVSyncTestEnabled(bool enabled)
{
    if (enabled == mvParameters.avSyncTest)
        return;
    mvParameters.avSyncTest = enabled;
    updateScreenGrabberParameters();
}

// Takes effect when the timer fires: the new maximum is an input to the preferred stream
// description, not a capture parameter of its own.
void UPSessionMedia::setMaximumResolution(int width, int height)
{
    if (QSize(width, height) == mvMaximumResolution)
        return;
    mvMaximumResolution = QSize(width, height);
    schedulePreferredResolutionUpdate();
}

void UPSessionMedia::setSenderSideScalingEnabled(bool enabled)
{
    if (enabled == mvSenderSideScalingEnabled)
        return;
    mvSenderSideScalingEnabled = enabled;
    schedulePreferredResolutionUpdate();
}

void UPSessionMedia::setAudioAvailable(bool available)
{
    // Changes the record without a notification of its own; the strategy is next notified by
    // whichever later call runs updateScreenGrabberParameters().
    mvParameters.audioAvailable = available;
}

// The strategies stop what their pipelines pass on (the screen grabber's thread change drops every
// picture; the multi-stream and node pipelines pause) and send the current picture again on
// resume. The pointer's grabber runs only while a share shows and is not paused.
void UPSessionMedia::setGrabbingPaused(bool paused)
{
    // Handled before the check for an unchanged value, so a repeated call still brings the pointer
    // grabber into line. Resuming while the content is not on display does not start it;
    // updateGrabbingThreads() does that once the content shows.
    if (mvMouseGrabber) {
        if (paused)
            mvMouseGrabber->mpStop();
        else if (isOnDisplay(upserver::Content))
            mvMouseGrabber->mpStart();
    }
    if (paused == mvParameters.grabbingPaused)
        return;
    mvParameters.grabbingPaused = paused;
    updateScreenGrabberParameters();
}

void UPSessionMedia::parseContentSource(const QString& json, int* type, qint64* id)
{
    // Text that is not a JSON object yields an empty object, and with it id 0 and NoSource. The id
    // goes through QVariant, so both 42 and the string "42" give 42.
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    *id = object.value(QStringLiteral("sourceID")).toVariant().toLongLong();
    const QString name = object.value(QStringLiteral("sourceType")).toString();
    // A negative id means no source whatever the type says: "Window" with -1 gives NoSource, while
    // the id is still returned as -1.
    if (*id < 0)
        *type = NoSource;
    else if (name == QLatin1String("Desktop"))
        *type = Desktop;
    else if (name == QLatin1String("Window"))
        *type = Window;
    else
        *type = NoSource;
}

void UPSessionMedia::setContentSource(const QString& json)
{
    // Kept as received, because onStreamsTypeChanged() has to hand the same text to a new
    // strategy.
    mvContentSource = json;
    mvStreams->setContentSource(json);
    if (mvMouseGrabber)
        mvMouseGrabber->setContentSource(json);
    int type = NoSource;
    qint64 id = 0;
    parseContentSource(json, &type, &id);
    if (mvTouchHandler)
        mvTouchHandler->setContentSource(id, type == Desktop);
    // The strategy, pointer grabber and touch handler have been given the source by now, even if
    // it is the same one again. Type and id alone decide whether the captured screen is looked up
    // anew.
    if (type == mvSourceType && id == mvSourceId)
        return;
    mvSourceType = type;
    mvSourceId = id;
    updateCapturedScreen();
}

void UPSessionMedia::setCompositor(std::shared_ptr<StreamCompositor> handler, const unifiedprotocol::Version& version)
{
    // Copied before the handler is moved on in the next line; in the other order mvCompositor
    // would be empty. This copy is needed later to ask whether a take-back is pending.
    mvCompositor = handler;
    mvStreams->setCompositorProtocolHandler(std::move(handler), version);
    mvStreams->updateCompositorProtocolHandler();
}

void UPSessionMedia::setModeration(std::shared_ptr<StreamModeration> handler)
{
    mvStreams->setModerationProtocolHandler(std::move(handler));
}

void UPSessionMedia::onBaseUnitInformation(int numberOfStreams)
{
    mvStreams->setNumberOfStreams(numberOfStreams);
    // onKeysReceived() makes the same call, and neither method waits for the other. A strategy
    // must therefore cope with being started more than once in a session, possibly before there
    // are keys.
    mvStreams->startPipeline(mvSessionID);
    updateScreenGrabberParameters();
}

bool UPSessionMedia::areUsableKeys(const QString& encryptionKey, const QString& authenticationKey)
{
    const auto decoded = [](const QString& text, int size) {
        // Decoding stops with an error at characters outside Base64 instead of skipping them, so a
        // damaged key cannot pass by chance of length. With padding, 32 bytes are 44 characters
        // and 16 bytes are 24.
        const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok && result.decoded.size() == size;
    };
    // Salsa20 takes a 32-byte key, VMAC-AES a 16-byte one; anything else leaves the data plane
    // without keys (it would send nothing the Base Unit could read).
    return decoded(encryptionKey, 32) && decoded(authenticationKey, 16);
}

void UPSessionMedia::onKeysReceived(const QString& encryptionKey, const QString& authenticationKey)
{
    if (!areUsableKeys(encryptionKey, authenticationKey)) {
        // The keys themselves are never written to the log.
        LOL_ERROR << "[UPSessionMedia::onKeysReceived] The Base Unit offers no usable stream keys ("
                  << (encryptionKey.isEmpty() && authenticationKey.isEmpty() ? "none" : "not Base64 of 32 and 16 bytes")
                  << "); no data connection is made.";
        // Cleared so that keys from an earlier, valid offer do not stay in the record after an
        // unusable one.
        mvParameters.encryptionKey.clear();
        mvParameters.authenticationKey.clear();
        mvShareProgress.setKeys(ShareProgress::Keys::Unusable);
        return;
    }
    // The record is filled before the pipeline starts, since that is where the strategy finds the
    // keys. They are stored as the Base64 text received, not decoded.
    mvParameters.encryptionKey = encryptionKey;
    mvParameters.authenticationKey = authenticationKey;
    mvShareProgress.setKeys(ShareProgress::Keys::Usable);
    mvStreams->startPipeline(mvSessionID);
    if (mvAudioGrabber) {
        mvAudioGrabber->setDescriptor(mvSessionID);
        mvAudioGrabber->startGrabbing();
        mvAudioGrabber->setAudioGrabberParameters(encryptionKey, authenticationKey);
    }
    updateScreenGrabberParameters();
}

void UPSessionMedia::addToDisplay(bool only)
{
    // Remembered so that onStreamsTypeChanged() can repeat the request with the same choice.
    mvShareOnly = only;
    mvShareProgress.requested();
    if (!mvShareProgress.isRequested())
        return; // failed at once: nothing is asked of the Base Unit
    // The request goes to the Base Unit without waiting for keys; the timer bounds the wait for
    // them.
    if (mvShareProgress.keys() == ShareProgress::Keys::Unknown)
        mvKeysTimer->start();
    mvStreams->addToDisplay(only);
    if (isOnDisplay(upserver::Content)) {
        // The content is already up, so the report is raised here. It returns through
        // onStrategyShows() and marks the new request as shown without waiting for another report
        // from the Base Unit.
        emit sgIsOnDisplay(upserver::Content);
        // The capture runs on (a share asked again while the room shows the content): its next
        // picture goes out even from a still screen, so that this share is seen to reach the room.
        updateScreenGrabberParameters();
    }
}

// A share in progress goes on in the new strategy: it gets the content and the display request
// again, and runs when the Base Unit shows it.
void UPSessionMedia::onStreamsTypeChanged(int type)
{
    if (!mvShareProgress.isRequested())
        return;
    LOL_DEBUG << "[UPSessionMedia::onStreamsTypeChanged] the share goes on in streams type " << type;
    if (!mvContentSource.isEmpty())
        mvStreams->setContentSource(mvContentSource);
    // Brings the new strategy to the state that fits the display flag before the request is
    // repeated. The source was set just above, so it is known by the time the display is asked
    // for.
    updateGrabbingThreads();
    addToDisplay(mvShareOnly);
}

// Nothing more is captured for the share from here on. It has left the room once the Base Unit
// answers its take-back (the compositor's report) or the session ends; only a share that never
// reached the room (nothing granted, nothing on its way) is off its display at once.
void UPSessionMedia::removeFromDisplay()
{
    // The share is closed and the display flag cleared before the strategy is called, and
    // updateGrabbingThreads() then takes its suspending branch. With the flag still set it would
    // resume the capture instead.
    mvShareProgress.ended();
    mvIsOnDisplay[upserver::Content] = false;
    mvStreams->removeFromDisplay();
    updateGrabbingThreads();
    emit sgContentTakenBack();
    // Asked after the strategy's removeFromDisplay(), so that a take-back issued by that call is
    // counted. Without a compositor there is nothing to wait for.
    if (mvCompositor && mvCompositor->takeBackPending(upserver::Content)) {
        LOL_INFO << "[UPSessionMedia::removeFromDisplay] the share is taken back: it has ended once the Base Unit "
                    "answers (or the session ends)";
        return;
    }
    // Goes through onStrategyHides(), which passes it on as sgContentNotOnDisplay. It also ends
    // the share progress a second time, so ended() has to tolerate repeated calls.
    emit sgIsNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(0));
}

void UPSessionMedia::onStrategyShows(upserver::StreamType type)
{
    if (type == upserver::Content && mvShareProgress.isRequested()) {
        // Recorded, not announced: for a requested share sgContentOnDisplay comes from the
        // callback given to mvShareProgress in the constructor, not from this slot.
        mvShareProgress.shown(true);
        return;
    }
    // Outside a requested share only what the strategy reports of itself (thumbnails for a
    // moderator) is passed on; the Base Unit's late "visible" of a share that was taken back or
    // failed is not a share.
    if (type == upserver::Content && mvReportingBaseUnitVisible) {
        LOL_DEBUG << "[UPSessionMedia::onStrategyShows] the Base Unit shows content no share asked for";
        return;
    }
    emit sgContentOnDisplay(type);
}

void UPSessionMedia::onStrategyHides(upserver::StreamType type, unifiedprotocol::ErrorCodes errorCode)
{
    // Only the content stream carries the share; a report about TalkingHeads is passed on and
    // leaves the share's progress alone.
    if (type == upserver::Content) {
        mvShareProgress.shown(false);
        mvShareProgress.ended();
    }
    emit sgContentNotOnDisplay(type, errorCode);
}

void UPSessionMedia::onDataLinkEvent(int event)
{
    mvShareProgress.linkEvent(event);
}

// The data plane cannot carry the requested share: taken back from the Base Unit and nothing more is
// captured for it. One never shown is reported not on display with its own code at once; one the
// Base Unit showed may still show its last picture there: it has ended once the Base Unit answers
// the take-back (or the session ends), reported as a lost picture meanwhile.
void UPSessionMedia::failShare(const char* reason, bool wasSharing)
{
    LOL_ERROR << "[UPSessionMedia::failShare] The share ends: " << reason << ".";
    mvStreams->removeFromDisplay();
    mvIsOnDisplay[upserver::Content] = false;
    updateGrabbingThreads();
    // Unlike in removeFromDisplay(), a pending take-back alone does not delay the end: a share
    // that was never shown is reported as gone at once even while the Base Unit's answer is
    // outstanding.
    if (wasSharing && mvCompositor && mvCompositor->takeBackPending(upserver::Content)) {
        LOL_WARNING << "[UPSessionMedia::failShare] the Base Unit may still show the share's last picture: it is "
                       "taken back, and has ended once the Base Unit answers (or the session ends)";
        emit sgContentPictureLost();
        return;
    }
    // Emitted directly instead of through sgIsNotOnDisplay, so onStrategyHides() does not run for
    // this report.
    emit sgContentNotOnDisplay(upserver::Content, unifiedprotocol::ErrorCodes(kMediaConnectionFailed));
}

void UPSessionMedia::updateGrabbingThreads()
{
    // The content stream alone decides. The method is called after many kinds of change, often
    // with the same answer as before, so resuming what runs and pausing what is paused must do no
    // harm.
    if (isOnDisplay(upserver::Content)) {
        mvStreams->resumePipeline();
        // A paused share keeps its pause through a resumed session and a desktop change.
        if (mvMouseGrabber && !mvParameters.grabbingPaused)
            mvMouseGrabber->mpStart();
        if (mvAudioGrabber)
            mvAudioGrabber->resumeGrabbing();
    } else {
        suspendGrabbingThreads();
    }
}

// Leaves the display flag and the user's pause as they are, which is why a later
// updateGrabbingThreads() can restore the right state after a desktop change.
void UPSessionMedia::suspendGrabbingThreads()
{
    mvStreams->pausePipeline();
    if (mvAudioGrabber)
        mvAudioGrabber->pauseGrabbing();
    if (mvMouseGrabber)
        mvMouseGrabber->mpStop();
}

void UPSessionMedia::onContentSourceEventNotifed(QString event)
{
    const QJsonObject object = QJsonDocument::fromJson(event.toUtf8()).object();
    if (object.contains(QStringLiteral("type")) && object.contains(QStringLiteral("param")) &&
        object.value(QStringLiteral("type")).toString() == QLatin1String("onFrameUpdated") && mvMouseGrabber) {
        // The pointer grabber gets just the parameter object as compact JSON. A param that is not
        // an object becomes an empty text, which is still handed over. The event itself is
        // forwarded in full whatever its type.
        const QJsonValue param = object.value(QStringLiteral("param"));
        const QByteArray text = param.isObject() ? QJsonDocument(param.toObject()).toJson(QJsonDocument::Compact)
                                                 : QByteArray();
        mvMouseGrabber->setContentSourceParam(QString::fromUtf8(text));
    }
    emit sgContentSourceEventNotify(event);
}

void UPSessionMedia::onIsOnDisplay(upserver::StreamType type)
{
    LOL_DEBUG << "[UPServer::onIsOnDisplay] stream:" << streamName(type);
    mvIsOnDisplay[type] = true;
    updateGrabbingThreads();
    // The flag covers just the next call, so it works only while the strategy emits its report
    // synchronously. A queued report would arrive with the flag cleared and be passed on as one of
    // the strategy's own.
    mvReportingBaseUnitVisible = true; // the strategy reports it at once (onStrategyShows)
    mvStreams->onIsOnDisplay(type);
    mvReportingBaseUnitVisible = false;
}

void UPSessionMedia::onIsNotOnDisplay(upserver::StreamType type, unifiedprotocol::ErrorCodes errorCode)
{
    LOL_DEBUG << "[UPServer::onIsNotOnDisplay] stream:" << streamName(type);
    // Cleared first, so that the grabbers are already suspended when the strategy learns that the
    // content is gone. Losing TalkingHeads does not suspend them while the content is still shown.
    mvIsOnDisplay[type] = false;
    updateGrabbingThreads();
    mvStreams->onIsNotOnDisplay(type, errorCode);
}

void UPSessionMedia::onActualStreamDescriptionChanged(upserver::StreamType type, UPStreamDescription d)
{
    // A stream without an entry counts as all zeros, so a first report of 0, 0, 0, 0 is taken as
    // no change and is not stored.
    const UPStreamDescription stored = mvActualStreamDescriptions.value(type, UPStreamDescription(0, 0, 0, 0));
    if (stored == d) {
        LOL_DEBUG << "[UPServer::onActualStreamDescriptionChanged] No change. stream:" << streamName(type);
        return;
    }
    mvActualStreamDescriptions[type] = d;
    // Kept separately because the pointer is mapped onto the content stream; the other type's size
    // does not affect it.
    if (type == upserver::Content)
        mvContentStreamDescription = d;
    LOL_DEBUG << "[UPServer::onActualStreamDescriptionChanged] CHANGED stream:" << streamName(type) << " " << d.width
              << " " << d.height << " " << d.horPadding << " " << d.verPadding;
    updateScreenGrabberParameters();
    updatePointerTransformation();
}

void UPSessionMedia::onNativeResolutionOfReceiverChanged(QSize resolution)
{
    if (resolution == mvNativeResolutionOfReceiver)
        return;
    mvNativeResolutionOfReceiver = resolution;
    LOL_DEBUG << "[UPServer::onNativeResolutionOfReceiverChanged] " << resolution.width() << "x" << resolution.height();
    // Passed on and nothing more: unlike a new target resolution, this schedules no new preferred
    // resolution.
    emit sgNativeResolutionOfReceiverChanged(resolution);
}

void UPSessionMedia::onTargetResolutionChanged(QSize resolution)
{
    LOL_DEBUG << "[UPServer::onTargetResolutionChanged] " << resolution.width() << " x " << resolution.height();
    if (resolution == mvTargetResolution) {
        LOL_DEBUG << "[UPServer::onTargetResolutionChanged] --> RETURNING";
        return;
    }
    mvTargetResolution = resolution;
    // Emitted before the recomputation is scheduled, so directly connected receivers know the new
    // size by the time the timer handler asks the strategy for its preferred resolution.
    emit sgTargetResolutionChanged(resolution);
    schedulePreferredResolutionUpdate();
}

void UPSessionMedia::schedulePreferredResolutionUpdate()
{
    // Starting a running timer restarts it, so three calls before control returns to the event
    // loop still give one timeout.
    mvPreferredResolutionTimer->start();
}

void UPSessionMedia::onUpdatePreferredStreamResolutionTimeout()
{
    LOL_DEBUG << "Scaling -> Current resolutions:";
    LOL_DEBUG << "\t Maximum: " << mvMaximumResolution.width() << "x" << mvMaximumResolution.height();
    LOL_DEBUG << "\t Local: " << mvCapturedScreenRect.width() << "x" << mvCapturedScreenRect.height();
    StreamResolutionInput in;
    in.capturedScreenRect = mvCapturedScreenRect;
    in.maximumResolution = mvMaximumResolution;
    in.senderSideScalingEnabled = mvSenderSideScalingEnabled;
    in.useNewMacCapturingEngine = mvUseNewMacCapturingEngine;
    in.strategyPreferred = mvStreams->getPreferredResolution();
    LOL_DEBUG << "[UPServer::onUpdatePreferredStreamResolutionTimeout] perferred resolution form streams: "
              << in.strategyPreferred.width() << "x" << in.strategyPreferred.height();
    const UPStreamDescription d = computePreferredStreamDescription(in);
    // Both copies are needed: updateScreenGrabberParameters() writes the cached member over the
    // record, so setting the record alone would bring the old description back at its next run.
    mvPreferredStreamDescription = d;
    mvParameters.preferredStreamDescription = d;
    // Both stream types are given the same description, computed from the captured screen.
    mvParameters.preferredStreamDescriptions[upserver::Content] = d;
    mvParameters.preferredStreamDescriptions[upserver::TalkingHeads] = d;
    LOL_DEBUG << "[UPServer::onUpdatePreferredStreamResolutionTimeout] New preferred stream resolution is " << d.width
              << "x" << d.height << ". New preferred padding is " << d.horPadding << "x" << d.verPadding << ".";
    mvStreams->updateCompositorProtocolHandler();
    updatePointerTransformation();
}

void UPSessionMedia::onUpdateScreenCaptureTimer()
{
    const EDSDesktopConfiguration config = edscommon::desktopinterface::getDesktopConfiguration();
    if (sameConfiguration(config, mvDesktopConfiguration))
        return;
    if (config.inTransition || !config.validConfig)
        return; // looked at again on the next tick
    // The grabbers stop before the screen data changes; updateCapturedScreen() ends by starting
    // them again if the content is on display. The new configuration has to be stored before that
    // call, which looks the screen up in it.
    suspendGrabbingThreads();
    mvDesktopConfiguration = config;
    edscommon::desktopinterface::logDesktopConfiguration();
    updateCapturedScreen();
    emit sgCapturedScreenLost(config.captureMode);
}

void UPSessionMedia::updateCapturedScreen()
{
    // A desktop source names its screen in the low 32 bits of its id: 4294967298 (0x100000002)
    // selects screen 2. A window, no source, or a desktop with id 0 falls back to the
    // configuration's captured screen.
    const int screenId = (mvSourceType == Desktop && mvSourceId != 0) ? int(mvSourceId & 0xFFFFFFFF)
                                                                       : mvDesktopConfiguration.capturedId;
    // If no valid screen has this id, the previous rectangle, id and rotation stay in use, and the
    // updates below run all the same.
    for (const EDSScreenInfo& screen : mvDesktopConfiguration.screens) {
        if (screen.id == screenId && screen.geometry.isValid()) {
            mvCapturedScreenRect = screen.geometry;
            mvCapturedScreenId = screenId;
            // Stored in quarter turns: 270 degrees becomes 3.
            mvCapturedScreenRotation = screen.rotation / 90;
            break;
        }
    }
    updateScreenGrabberParameters();
    // This also refreshes the pointer mapping, because the timer handler calls
    // updatePointerTransformation() after a change of the captured rectangle.
    schedulePreferredResolutionUpdate();
    mvStreams->updateCompositorProtocolHandler();
    updateGrabbingThreads();
}

void UPSessionMedia::updatePointerTransformation()
{
    if (!mvMouseGrabber)
        return;
    const QRect r = mvCapturedScreenRect;
    const content_source::Rect captured{r.x(), r.y(), r.width(), r.height()};
    const UPStreamDescription& d = mvContentStreamDescription;
    // A negative size means there is no stream size to map to, so the pointer keeps a scale of 1
    // and the captured rectangle serves as both source and target.
    if (d.width < 0 || d.height < 0) {
        mvMouseGrabber->setTransformation(r.left(), r.top(), 1.0f, 1.0f);
        mvMouseGrabber->setSourceScreenRect(captured);
        mvMouseGrabber->setTargetScreenRect(captured);
        return;
    }
    // Scale from screen to stream: a 1920x1080 screen with 960x540 of content gives 0.5 on both
    // axes. An empty rectangle gets 1 to avoid a division by zero. The screen's left and top are
    // passed along because a secondary screen need not start at 0, 0.
    const float scaleX = r.width() == 0 ? 1.0f : float(d.contentWidth()) / float(r.width());
    const float scaleY = r.height() == 0 ? 1.0f : float(d.contentHeight()) / float(r.height());
    mvMouseGrabber->setTransformation(r.left(), r.top(), scaleX, scaleY);
    mvMouseGrabber->setSourceScreenRect(captured);
    mvMouseGrabber->setTargetScreenRect({0, 0, d.contentWidth(), d.contentHeight()});
}

bool UPSessionMedia::notifyDesktopConfigChanged()
{
    // Without a touch handler the answer is false.
    return mvTouchHandler && mvTouchHandler->desktopConfigChanged();
}

void UPSessionMedia::onTouchUpdated(QSharedPointer<std::vector<unifiedprotocol::TouchNotificationParams> > touchInfo)
{
    if (platform_utils::isTouchInputSupported() && mvTouchHandler)
        mvTouchHandler->sendTouchParams(touchInfo);
}

void UPSessionMedia::onScreenGrabberHasCursor(bool value)
{
    // Inverted on purpose: when the captured picture already contains the cursor, a separately
    // sent pointer would show it twice.
    if (mvMouseGrabber)
        mvMouseGrabber->setCursorNeeded(!value);
}

} // namespace upserver
