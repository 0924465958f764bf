/*
 * Ties the connection layer to one UPServer session. Requests go down to the session, its media or
 * its streams, and the session's signals come up through connectSessionSignals, some passed on as
 * they are and some handled here first. The constructor sets the session up and wires it before
 * mpConnect can start it, then creates the link shared by the services handed out. The destructor
 * cuts that link before it deletes the session. Room-dock stream events come from another thread
 * and pass the link and a queued call before they touch the session.
 */
#include "connection/network/UnifiedProtocol.h"

#include "connection/DongleCryptoProvider.h"
#include "connection/EDSConnectionClient.h"
#include "connection/network/ContentViewControlAdapter.h"
#include "connection/network/SessionLink.h"
#include "connection/network/SessionSecondContentControl.h"
#include "roomdock/RoomDockSessionManager.h"
#include "connection/network/SecondContentControl.h"
#include "sslogger/SSLogger.h"
#include "upserver/HostRoleControl.h"
#include "upserver/UPModerationProtocolHandler.h"
#include "upserver/UPServer.h"
#include "upserver/streaming/StreamsDelegate.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "codecs/EDSTimestampProxy.h"

#include <QSize>

#include <lol/QtStream.h>
#include <lol/lol.h>

UnifiedProtocol::UnifiedProtocol(EDSConnectionClient* connectionClient,
                                 std::shared_ptr<donglecontroller::CryptoProvider> cryptoProvider,
                                 const QString& baseUnitAddress, bool carriedByButton,
                                 const BaseUnitConnectionSettings& settings, QByteArray caCertificatePem,
                                 upserver::AudioGrabberFactory audioGrabberFactory)
    : m_connectionClient(connectionClient), m_cryptoProvider(std::move(cryptoProvider)),
      mvBaseUnitAddress(baseUnitAddress), mvGStreamerSource(settings.gstreamerSource),
      m_microphoneMinimalDelay(settings.microphoneMinimalDelay), mvUserName(settings.userName),
      m_correlationId(settings.correlationId), m_deviceId(settings.deviceId), m_computerInfo(settings.computerInfo)
{
    LOL_DEBUG << "[UnifiedProtocol::UnifiedProtocol] Begin";
    // Registering the type by name lets Qt carry it as an argument through queued connections.
    qRegisterMetaType<EDSExtendedDesktopMode>("EDSExtendedDesktopMode");
    LOL_DEBUG << "[UnifiedProtocol::UnifiedProtocol] Creating screen grabber.";
    // The variant owns the connection client and deletes it only after this adapter is gone.
    std::shared_ptr<EDSConnectionClient> client(m_connectionClient, [](EDSConnectionClient*) {});
    // Held by a raw pointer and deleted in the destructor. The calls below configure the session
    // before mpConnect starts it.
    mpUPServer = new UPServer(mvBaseUnitAddress, QString::fromLatin1(kClientVersion), carriedByButton, client,
                              caCertificatePem);
    mpUPServer->setIdentity(m_computerInfo, m_deviceId, m_correlationId);
    mpUPServer->setUserName(mvUserName);
    // The session's clock outlives its grabber: both belong to the session, the grabber goes first.
    if (audioGrabberFactory)
        mpUPServer->setAudioGrabber(audioGrabberFactory(mpUPServer->media()->getTimestampProxy()));
    // Both conditions count: a session on the network gets no provider even when one was passed
    // in.
    if (carriedByButton && m_cryptoProvider)
        mpUPServer->setButtonCryptoProvider(m_cryptoProvider);
    // Wired before mpConnect can run, so the first signals of a connection already have their
    // receivers.
    connectSessionSignals();
    // The room dock's audio reaches the session's lazy audio grabber.
    connect(this, &UnifiedProtocol::sgAppRoomDockAudioStateChanged, mpUPServer, &UPServer::sgAppRoomDockAudioStateChanged);
    // A session on the network (or hybrid) offers passcode authentication; one carried by the
    // Button authenticates through it and never offers it (set either way: the session's own
    // default is not relied on).
    mpUPServer->setPasscodeAuthenticationEnabled(!carriedByButton);
    // Has to exist before the services below, which copy the pointer. The content view, the
    // second-content relay and the room-dock callbacks share this one link, so a single cut stops
    // them together.
    m_link = std::make_shared<SessionLink>();
    // Without a control m_contentView stays empty, and getContentViewControl then returns a null
    // pointer.
    if (upserver::ContentViewControl* contentView = mpUPServer->getContentViewControl())
        m_contentView = std::make_shared<client::ContentViewControlAdapter>(m_link, contentView);
    // The wrapper reaches the session's own second-content control through a queued relay, which
    // lives as long as the wrapper.
    auto relay = std::make_shared<SessionSecondContentControl>(m_link, mpUPServer->media(), mpUPServer->media()->streams());
    // The wrapper knows the relay only by raw pointer. The deleter's captured copy keeps the relay
    // alive until the last holder has let go of the wrapper and the wrapper is deleted.
    m_secondContentControl = std::shared_ptr<client::SecondContentControl>(
        new client::SecondContentControl(relay.get()), [relay](client::SecondContentControl* wrapper) { delete wrapper; });
    mpUpdateScreenGrabberState();
    LOL_DEBUG << "[UnifiedProtocol::UnifiedProtocol] End";
}

// The order of the steps matters. Cutting the link waits for a use in progress, because with holds
// the same lock, and later uses are refused. Only then is the session silenced, disconnected,
// detached from the room-dock manager and deleted.
UnifiedProtocol::~UnifiedProtocol()
{
    LOL_DEBUG << "[UnifiedProtocol::~UnifiedProtocol] Begin";
    // The services handed out do nothing from here on; nothing the session says while it is torn
    // down reaches the connection.
    m_link->cut();
    // Blocked before the disconnect, so that an sgDisconnected caused by it does not run
    // mpOnDisconnected and emit further signals from an adapter that is being destroyed.
    mpUPServer->blockSignals(true);
    mpUPServer->disconnectFromBaseUnit();
    // The manager may be shared beyond the adapter: its queries must not reach the deleted session.
    if (m_roomDockSessionManager)
        m_roomDockSessionManager->detachSession();
    delete mpUPServer;
    mpUPServer = nullptr;
    LOL_DEBUG << "[UnifiedProtocol::~UnifiedProtocol] End";
}

// Runs once, from the constructor. The connections are not unique ones, so a second call would
// deliver each signal twice. They end by themselves when either side is destroyed.
void UnifiedProtocol::connectSessionSignals()
{
    UPServer* s = mpUPServer;
    // Passed on unchanged.
    connect(s, &UPServer::sgReadyToShare, this, &Protocol::sgReadyToShare);
    // This one passes straight through, while its counterpart sgIsNotOnDisplay goes through
    // mpOnIsNotOnDisplay, which maps some error codes first.
    connect(s, &UPServer::sgIsOnDisplay, this, &Protocol::sgIsOnDisplay);
    connect(s, &UPServer::sgBaseUnitVersionNumberChanged, this, &Protocol::sgBaseUnitVersionNumberChanged);
    connect(s, &UPServer::sgBaseUnitProductNameChanged, this, &Protocol::sgBaseUnitProductNameChanged);
    connect(s, &UPServer::sgVersionOfClientSoftwareOnBaseUnitChanged, this,
            &Protocol::sgVersionOfClientSoftwareOnBaseUnitChanged);
    connect(s, &UPServer::sgVersionOfButtonFirmwareOnBaseUnitChanged, this,
            &Protocol::sgVersionOfButtonFirmwareOnBaseUnitChanged);
    connect(s, &UPServer::sgMeetingRoomNameChanged, this, &Protocol::sgMeetingRoomNameChanged);
    connect(s, &UPServer::sgBaseUnitNumberOfStreamsChanged, this, &Protocol::sgBaseUnitNumberOfStreamsChanged);
    connect(s, &UPServer::sgBaseUnitSerialNumberChanged, this, &Protocol::sgBaseUnitSerialNumberChanged);
    connect(s, &UPServer::sgBaseUnitIPAddressesChanged, this, &Protocol::sgBaseUnitIPAddressesChanged);
    connect(s, &UPServer::sgSonicHandoffSupportChanged, this, &Protocol::sgSonicHandoffSupportChanged);
    connect(s, &UPServer::sgVersionOfHardwareChanged, this, &Protocol::sgVersionOfHardwareChanged);
    connect(s, &UPServer::sgAuthenticationAskForPasscode, this, &Protocol::sgAuthenticationAskForPasscode);
    connect(s, &UPServer::sgAuthenticationSucceeded, this, &Protocol::sgAuthenticationSucceeded);
    connect(s, &UPServer::sgAuthenticationFailed, this, &Protocol::sgAuthenticationFailed);
    connect(s, &UPServer::sgAuthenticationPasscodeExpired, this, &Protocol::sgAuthenticationPasscodeExpired);
    connect(s, &UPServer::sgSessionInterruptionChanged, this, &Protocol::sgSessionInterruptionChanged);
    connect(s, &UPServer::sgContentTakenOffByRoom, this, &Protocol::sgContentTakenOffByRoom);
    connect(s, &UPServer::sgContentTakeBackAnswered, this, &Protocol::sgContentTakeBackAnswered);
    connect(s, &UPServer::sgContentPictureLost, this, &Protocol::sgContentPictureLost);
    connect(s, &UPServer::sgFileAvailable, this, &Protocol::sgFileAvailable);
    connect(s, &UPServer::sgModerationModuleNegotiated, this, &Protocol::sgModerationModuleNegotiated);
    connect(s, &UPServer::sgShowNextSlide, this, &Protocol::sgShowNextSlide);
    connect(s, &UPServer::sgShowPreviousSlide, this, &Protocol::sgShowPreviousSlide);
    connect(s, &UPServer::sgConnectionError, this, &Protocol::sgConnectionError);
    connect(s, &UPServer::numberOfDisplaysChanged, this, &Protocol::numberOfDisplaysChanged);
    connect(s, &UPServer::displayInfoReceived, this, &Protocol::displayInfoReceived);
    connect(s, &UPServer::sgRoomDockStatusUpdate, this, &Protocol::sgRoomDockStatusUpdate);
    connect(s, &UPServer::peripheralInfoUpdated, this, &Protocol::peripheralInfoUpdated);
    connect(s, &UPServer::roomDockStatusUpdated, this, &Protocol::roomDockStatusUpdated);
    // Handled here.
    connect(s, &UPServer::sgConnected, this, &UnifiedProtocol::mpOnConnected);
    connect(s, &UPServer::sgDisconnected, this, &UnifiedProtocol::mpOnDisconnected);
    connect(s, &UPServer::sgIsNotOnDisplay, this, &UnifiedProtocol::mpOnIsNotOnDisplay);
    connect(s, &UPServer::sgSessionIDChanged, this, &Protocol::sgConnectionIDChanged);
    // The session's media: captured screen, content source and the receiver's resolution.
    upserver::UPSessionMedia* media = s->media();
    // The media reports the target as a plain int, and the lambda casts it to the enum that the
    // outgoing signal takes.
    connect(media, &upserver::UPSessionMedia::sgCapturedScreenLost, this,
            [this](int target) { emit sgCapturedScreenLost(EDSExtendedDesktopMode(target)); });
    connect(media, &upserver::UPSessionMedia::sgContentSourceEventNotify, this, &Protocol::sgContentSourceEventNotify);
    connect(media, &upserver::UPSessionMedia::sgNativeResolutionOfReceiverChanged, this,
            &Protocol::sgNativeResolutionChanged);
    // The moderation handler exists once its module is negotiated; a resumed session makes a new one.
    connect(s, &UPServer::sgModerationModuleNegotiated, this, &UnifiedProtocol::attachModerationHandler);
    // sgReadyToShare and sgModerationModuleNegotiated are each connected twice. Qt runs slots in
    // the order they were connected, so the outward signal goes first and the handler is attached
    // after it. Both may fire for the same handler, since attachModerationHandler returns early
    // for one it already knows.
    connect(s, &UPServer::sgReadyToShare, this, &UnifiedProtocol::attachModerationHandler);
    connect(s, &UPServer::sgConnectionQualityChanged, this, &UnifiedProtocol::mpOnConnectionQualityChanged);
}

// Can be called repeatedly: with no handler, or with the one already attached, it changes nothing,
// so a handler's signals are wired once. For a new handler the old connections go first, so that a
// replaced handler which is still alive elsewhere no longer reports through this adapter.
void UnifiedProtocol::attachModerationHandler()
{
    const std::shared_ptr<UPModerationProtocolHandler> handler = mpUPServer->getModerationProtocolHandler();
    if (!handler || handler.get() == m_moderationHandler)
        return;
    // qAsConst keeps the range-for from detaching, and so copying, the Qt container.
    for (const QMetaObject::Connection& connection : qAsConst(m_moderationConnections))
        disconnect(connection);
    m_moderationConnections.clear();
    // Remembered for the comparison above on the next call. The shared pointer is local to this
    // method, so the adapter does not prolong the handler's life.
    m_moderationHandler = handler.get();
    using H = UPModerationProtocolHandler;
    H* h = handler.get();
    // Collects the connection handles, so that the next change of handler can undo exactly these
    // and leave the adapter's other connections alone.
    auto add = [this](QMetaObject::Connection c) { m_moderationConnections.append(c); };
    add(connect(h, &H::sgStartModerationAccepted, this, &Protocol::sgStartModerationAccepted));
    add(connect(h, &H::sgStartModerationDeclined, this, &Protocol::sgStartModerationDeclined));
    add(connect(h, &H::sgStopModerationReply, this, &Protocol::sgStopModerationReply));
    add(connect(h, &H::sgSourceNotificationsEvent, this, &Protocol::sgSourceNotificationsEvent));
    add(connect(h, &H::sgDisplayNotificationEvent, this, &Protocol::sgDisplayNotificationEvent));
    add(connect(h, &H::sgIsModeratorExist, this, &Protocol::sgIsModeratorExist));
    add(connect(h, &H::sgModerationSourceThumbnail, this,
                [this](unifiedprotocol::ModerationSendThumbnailParams params, QByteArray image) {
                    // The outgoing signal wants the size as an argument of its own, so it is taken
                    // from the array: an image of 2048 bytes goes out as params, 2048, image.
                    emit sgNewThumbnailReceived(params, image.size(), image);
                }));
    add(connect(h, &H::sgModerationWallpaperNotification, this,
                [this](unifiedprotocol::WallpaperNotificationParams params, QByteArray image) {
                    emit sgModerationWallpaperNotification(params, image.size(), image);
                }));
}

// Outside debug mode only the connected flag is reported. The address, the serial number, the user
// name and the other values are added for a debug unit only.
bool UnifiedProtocol::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("mvConnected", mvConnected);
    if (unit.isDebug()) {
        unit.addValue("mvBaseUnitAddress", mvBaseUnitAddress);
        unit.addValue("mvGStreamerSource", mvGStreamerSource);
        unit.addValue("mvConnectionID", QString());
        unit.addValue("mvMeetingRoomName", QString());
        unit.addValue("mvBaseUnitSupportsGracefulReconnection", false);
        unit.addValue("mvBackupComposition", mvBackupComposition);
        unit.addValue("mvScreenCapturingStarted", mvScreenCapturingStarted);
        unit.addValue("mvAudioStarted", mvAudioStarted);
        unit.addValue("mvFrameRate", mvFrameRate);
        unit.addValue("mvEnableAudio", mvEnableAudio);
        unit.addValue("mvEncStat.mvShowStatistics", mvEncStat.mvShowStatistics);
        unit.addValue("mvEncStat.mvOpenCL", mvEncStat.mvOpenCL);
        unit.addValue("mvSerialNumber", mvSerialNumber);
        unit.addValue("mvBaseUnitVersionNumber", QString());
        unit.addValue("mvVersionOfClientSoftwareOnBaseUnit", QString());
        unit.addValue("mvVersionOfButtonFirmwareOnBaseUnit", QString());
        unit.addValue("mvDongleVersionNumber", mvDongleVersionNumber);
        unit.addValue("mvDongleMacAddress", mvDongleMacAddress);
        unit.addValue("mvUserName", mvUserName);
    }
    return true;
}

// mvConnected does not change here. It becomes true when the session's sgConnected reaches
// mpOnConnected, so mpIsConnected can still answer false right after this call.
void UnifiedProtocol::mpConnect()
{
    LOL_DEBUG << "[UnifiedProtocol::mpConnect]";
    mpUPServer->connectToBaseUnit();
}

// The connected flag is left alone here too; mpOnDisconnected clears it when the session reports
// the end.
void UnifiedProtocol::mpDisconnect()
{
    LOL_DEBUG << "[UnifiedProtocol::mpDisconnect]";
    mpUPServer->disconnectFromBaseUnit();
}

void UnifiedProtocol::mpAddToDisplay(bool meOnly)
{
    LOL_DEBUG << "[UnifiedProtocol::mpAddToDisplay] meOnly " << meOnly;
    mpUPServer->media()->addToDisplay(meOnly);
}

void UnifiedProtocol::mpRemoveFromDisplay()
{
    LOL_DEBUG << "[UnifiedProtocol::mpRemoveFromDisplay]";
    mpUPServer->media()->removeFromDisplay();
}

void UnifiedProtocol::startScreenCapturing(float frameRate, bool flag)
{
    const float enable = flag ? 1.0f : 0.0f;
    // Only an exact repeat while capturing is skipped. After a start with 30 and true, the same
    // call again returns here, while 15 and true goes on and stores the new rate. Comparing floats
    // for equality works because the stored value is an unchanged copy of an earlier argument.
    if (frameRate == mvFrameRate && enable == mvEnableAudio && mvScreenCapturingStarted)
        return;
    mvFrameRate = frameRate;
    mvEnableAudio = enable;
    mvScreenCapturingStarted = true;
    mpUpdateScreenGrabberState();
}

void UnifiedProtocol::stopScreenCapturing()
{
    if (!mvScreenCapturingStarted)
        return;
    // The rate and the audio switch keep their values. A later start with the same two values is
    // still not skipped, because the check there also needs this flag to be true.
    mvScreenCapturingStarted = false;
    mpUpdateScreenGrabberState();
}

void UnifiedProtocol::startAudio()
{
    // mvAudioStarted is separate from mvEnableAudio, which startScreenCapturing sets; neither
    // changes the other.
    if (mvAudioStarted)
        return;
    mvAudioStarted = true;
    mpUpdateScreenGrabberState();
}

void UnifiedProtocol::stopAudio()
{
    if (!mvAudioStarted)
        return;
    mvAudioStarted = false;
    mpUpdateScreenGrabberState();
}

void UnifiedProtocol::mpSetTimestampProvider(TimestampProvider*)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetTimestampProvider]";
}

bool UnifiedProtocol::mpIsConnected()
{
    LOL_DEBUG << "[UnifiedProtocol::mpIsConnected]";
    return mvConnected;
}

void UnifiedProtocol::mpPauseSharingRequest(bool pause)
{
    // A request made while capturing is not marked as started is dropped and not remembered, so a
    // pause sent before startScreenCapturing has no effect later.
    if (mvScreenCapturingStarted)
        mpUPServer->setGrabbingPaused(pause);
}

void UnifiedProtocol::mpSetDongleProperties(QString macAddress, QString serialNumber, QString firmwareVersion)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetDongleProperties]";
    // These copies serve dumpState; the session gets the values separately below. Mind the order
    // there: after the empty model come firmware version, serial number and MAC address, the
    // reverse of this method's parameters. All are QStrings, so a mix-up would still compile.
    mvDongleMacAddress = macAddress;
    mvSerialNumber = serialNumber;
    mvDongleVersionNumber = firmwareVersion;
    // The session tells the Base Unit (client notification); the model is not known here.
    mpUPServer->setDongleProperties(UPServer::DongleProperties{QString(), firmwareVersion, serialNumber, macAddress});
}

void UnifiedProtocol::mpSetUserName(QString name)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetUserName]";
    // Kept here for dumpState as well as sent on, so both have to be updated together.
    mvUserName = name;
    mpUPServer->setUserName(name);
}

void UnifiedProtocol::mpSetMaximumFrameRate(unsigned rate)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetMaximumFrameRate]";
    // This limit goes to the media and is not stored here. It is separate from mvFrameRate, which
    // holds the rate given to startScreenCapturing.
    mpUPServer->media()->setMaximumFrameRate(float(rate));
}
void UnifiedProtocol::mpSetMaximumCPULoad(unsigned percent)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetMaximumCPULoad]";
    mpUPServer->media()->setMaximumCPULoad(percent);
}
void UnifiedProtocol::mpSetMaximumResolution(QSize resolution)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetMaximumResolution]";
    // Width and height are passed on unchecked by this method, so a default QSize arrives at the
    // media as -1 by -1.
    mpUPServer->media()->setMaximumResolution(resolution.width(), resolution.height());
}
void UnifiedProtocol::mpSetFrameRateControlEnabled(bool)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetFrameRateControlEnabled]";
}
void UnifiedProtocol::mpSetAVSyncTestEnabled(bool enabled)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetAVSyncTestEnabled]";
    mpUPServer->media()->setAVSyncTestEnabled(enabled);
}
void UnifiedProtocol::mpSetCapturingEngineType(EDSCapturingEngineType engine)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetCapturingEngineType]";
    // The media takes a plain number, so the numeric values of the enum matter: renumbering its
    // entries would change what the media receives.
    mpUPServer->media()->setCapturingEngineType(int(engine));
}
void UnifiedProtocol::mpSetSenderSideScalingEnabled(bool enabled)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetSenderSideScalingEnabled]";
    mpUPServer->media()->setSenderSideScalingEnabled(enabled);
}

void UnifiedProtocol::mpSetEncodingStatisticsLog(EDSEncoderSettings settings)
{
    LOL_DEBUG << "[UnifiedProtocol::mpSetEncodingStatisticsLog]";
    // Stored in the adapter only; dumpState reports two of its fields.
    mvEncStat = settings;
}

void UnifiedProtocol::mpBackupComposition()
{
    mvBackupComposition = true;
    mpUpdateScreenGrabberState();
}

void UnifiedProtocol::mpOnDesktopConfigChanged() { LOL_DEBUG << "[UnifiedProtocol::mpOnDesktopConfigChanged]"; }
void UnifiedProtocol::mpBitrateChangeRequest(float) {}
// Nothing is returned here. The reply comes later as sgStartModerationAccepted or
// sgStartModerationDeclined, through the connections made in attachModerationHandler.
void UnifiedProtocol::mpStartModeration()
{
    LOL_DEBUG << "[UnifiedProtocol::mpStartModeration]";
    mpUPServer->media()->streams()->startModeration();
}
void UnifiedProtocol::mpStopModeration()
{
    LOL_DEBUG << "[UnifiedProtocol::mpStopModeration]";
    mpUPServer->media()->streams()->stopModeration();
}
// Thumbnails come back through the moderation handler and leave this adapter as
// sgNewThumbnailReceived.
void UnifiedProtocol::mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams params)
{
    LOL_DEBUG << "[UnifiedProtocol::mpRegisterSourcesForThumbnails]";
    mpUPServer->media()->streams()->registerSourcesForThumbnails(params);
}
void UnifiedProtocol::mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams params)
{
    LOL_DEBUG << "[UnifiedProtocol::mpUnRegisterSourcesForThumbnails]";
    mpUPServer->media()->streams()->unRegisterSourcesForThumbnails(params);
}
void UnifiedProtocol::mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams params)
{
    LOL_DEBUG << "[UnifiedProtocol::mpAddSourceToModerationDisplay]";
    mpUPServer->media()->streams()->addSourceToDisplay(params);
}
void UnifiedProtocol::mpDesktopConfigurationChanged()
{
    LOL_DEBUG << "[UnifiedProtocol::mpDesktopConfigurationChanged]";
    // The media looks at the desktop now instead of on its next tick (nothing when unchanged).
    mpUPServer->media()->onUpdateScreenCaptureTimer();
}
void UnifiedProtocol::mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams params)
{
    LOL_DEBUG << "[UnifiedProtocol::mpRemoveSourceFromModerationDisplay]";
    mpUPServer->media()->streams()->removeSourceFromDisplay(params);
}

// Answers sgAuthenticationAskForPasscode. The outcome is not returned; it comes as one of the
// authentication signals passed on in connectSessionSignals.
void UnifiedProtocol::replyForAuthenticationPasscode(QString passcode) { mpUPServer->replyForPasscode(passcode); }

// Null if the session had no content-view control when the adapter was built. A holder may keep
// the object after the adapter is gone; the cut link then turns its calls into no-ops.
std::shared_ptr<client::ContentView> UnifiedProtocol::getContentViewControl() const { return m_contentView; }

// Empty until the first sgConnected, because mpOnConnected creates the manager. A further
// connection puts a new one in its place, so callers should ask again after a reconnect and not
// keep an old pointer.
std::shared_ptr<client::RoomDockSessionManager> UnifiedProtocol::getRoomDockSessionManager() const
{
    return m_roomDockSessionManager;
}

// Unlike the room-dock manager, this object is created in the constructor and stays the same
// across connections.
std::shared_ptr<client::SecondContentControl> UnifiedProtocol::getSecondContentControl() const
{
    return m_secondContentControl;
}

// Asked of the session on each call and not stored here. The result can be null, which the
// room-dock code below tests for.
std::shared_ptr<upserver::HostRoleControl> UnifiedProtocol::getHostRoleControl() const
{
    return mpUPServer->getHostRoleControl();
}

void UnifiedProtocol::setContentSourceRequest(QString sourceInfo) { mpUPServer->media()->setContentSource(sourceInfo); }

void UnifiedProtocol::mpOnConnected()
{
    // The flag and the new manager are in place before the signal goes out, so a slot that calls
    // mpIsConnected or getRoomDockSessionManager sees the state of this connection.
    mvConnected = true;
    createRoomDockSessionManager();
    emit sgBaseUnitConnected();
}

void UnifiedProtocol::createRoomDockSessionManager()
{
    // A new manager for this connection's room-dock session; it takes over the session's callbacks.
    auto manager = std::make_shared<client::RoomDockSessionManager>(
        mpUPServer ? mpUPServer->roomDockSession() : nullptr, m_microphoneMinimalDelay);
    // The stream reports come from the room-dock thread and may come after the adapter is gone:
    // they reach it only through the link, and the work is posted into the adapter's thread.
    client::RoomDockSessionManager::Callbacks callbacks;
    // A weak pointer, so that a manager kept by others does not keep the link alive. Two checks
    // follow from it: lock fails once nobody holds the link, and with refuses when a service still
    // holds it but the adapter has cut it. The captured this is used only inside with, and the
    // destructor's cut waits for that to finish.
    const std::weak_ptr<SessionLink> link = m_link;
    callbacks.streamStarted = [this, link](client::RoomDockSessionManager::DeviceType type) {
        if (const auto alive = link.lock())
            alive->with([this, type] { onRoomDockStreamStarted(int(type)); });
    };
    callbacks.streamStopped = [this, link](client::RoomDockSessionManager::DeviceType type) {
        if (const auto alive = link.lock())
            alive->with([this, type] { onRoomDockStreamStopped(int(type)); });
    };
    manager->registerCallbacks(callbacks);
    // Stored only after its callbacks are registered, so the getter does not hand out a manager
    // without them.
    m_roomDockSessionManager = std::move(manager);
}

void UnifiedProtocol::mpOnDisconnected(unifiedprotocol::ErrorCodes errorCode)
{
    // Flag and end code are set before the signals, so slots of either signal already see the new
    // state. The code goes out exactly as the session gave it, without the mapping done in
    // mpOnIsNotOnDisplay.
    mvConnected = false;
    m_sessionEndCode = int(errorCode);
    emit sgBaseUnitDisconnected();
    emit sgGivingUpOnConnection(int(errorCode));
}

void UnifiedProtocol::mpOnConnectionQualityChanged(int quality)
{
    QString text;
    int duration = 0;
    // Each known value gets a text and a display time in milliseconds, and a poorer connection is
    // shown for longer: 1 gives "Quality: Good" for 3000, 4 gives "Quality: Poor" for 8000. Other
    // numbers, such as 0 or 5, keep the empty text and a duration of 0.
    switch (quality) {
    case 1: text = QStringLiteral("Quality: Good"); duration = 3000; break;
    case 2: text = QStringLiteral("Quality: Fine"); duration = 3000; break;
    case 3: text = QStringLiteral("Quality: Fair"); duration = 5000; break;
    case 4: text = QStringLiteral("Quality: Poor"); duration = 8000; break;
    case -2: text = QStringLiteral("Disconnect"); duration = 8000; break;
    default: break;
    }
    LOL_DEBUG << QStringLiteral("[UnifiedProtocol::mpOnConnectionQualityChanged] %1 duration %2 ms").arg(text).arg(duration);
    // A duration of 0 marks an unknown quality, which is logged but not shown. A new case
    // therefore has to set a duration other than 0, or its text will not reach the user.
    if (duration != 0)
        emit sgUserMessage(text, QStringLiteral("connectquality"), duration);
}

void UnifiedProtocol::mpOnIsNotOnDisplay(upserver::StreamType streamType, unifiedprotocol::ErrorCodes errorCode)
{
    // Every code of the protocol's numbering goes on as the room sent it, so that the window can
    // name the room's reason; only numbers outside it (negative, or the client's own range from
    // 10000 on) become OtherRefusal, except the session's own MediaConnectionFailed.
    const int code = int(errorCode);
    // Code 0 passes the range test and is kept, while -1 fails both tests and becomes
    // OtherRefusal. MediaConnectionFailed needs a test of its own, because it lies outside the
    // range that the first one accepts.
    const bool kept = (code >= 0 && code < int(Protocol::OtherRefusal)) || code == int(Protocol::MediaConnectionFailed);
    if (!kept)
        LOL_INFO << "[UnifiedProtocol::mpOnIsNotOnDisplay] code " << code << " is told as " << int(Protocol::OtherRefusal);
    // The incoming and outgoing codes are different enum types, so the value travels as an int and
    // is cast to Protocol's type at the end.
    emit sgIsNotOnDisplay(streamType, Protocol::ErrorCodes(kept ? code : int(Protocol::OtherRefusal)));
}

void UnifiedProtocol::mpUpdateScreenGrabberState()
{
    LOL_DEBUG << "[UnifiedProtocol::mpUpdateScreenGrabberState]";
    if (mvBackupComposition)
        mvBackupComposition = false;
}

// The stream callback calls this with the link's lock held. Queuing keeps that hold short and lets
// the slots run without the lock; a slot that used one of the services under it would block on the
// same mutex.
void UnifiedProtocol::onRoomDockStreamStarted(int deviceType)
{
    // The room-dock thread must not touch the session: the work runs in this adapter's thread,
    // and not at all once the adapter is gone.
    QMetaObject::invokeMethod(
        this,
        [this, deviceType] {
            // Type 0 does both steps: it reports the audio state and tells the host role. Type 1
            // only tells the host role, and other types do nothing.
            if (deviceType == 0)
                emit sgAppRoomDockAudioStateChanged(true);
            if (deviceType == 0 || deviceType == 1) {
                // Fetched when the queued call runs, not when it is posted, so it is the control
                // the session has at that moment.
                if (const auto hostRole = mpUPServer->getHostRoleControl())
                    hostRole->onAppRoomDockDeviceStarted();
            }
        },
        Qt::QueuedConnection);
}

// Only type 0 has an effect when it stops, and the host role is not told. As with the start, Qt
// drops a call still waiting when the adapter is destroyed.
void UnifiedProtocol::onRoomDockStreamStopped(int deviceType)
{
    QMetaObject::invokeMethod(
        this,
        [this, deviceType] {
            // The constructor connects this signal to the session's signal of the same name, so
            // emitting it here also informs the session.
            if (deviceType == 0)
                emit sgAppRoomDockAudioStateChanged(false);
        },
        Qt::QueuedConnection);
}
