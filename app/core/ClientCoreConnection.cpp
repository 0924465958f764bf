// Connection life cycle of the client core: the Button path (the core makes and retries the
// connection thread), the network path (the network connection manager does, the core takes the
// thread over), authentication results, losses and clean-up. GUI thread.
#include "core/ClientCore.h"

#include "settings/AboutInfo.h"
#include "settings/ApplicationSettings.h"
#include "startup/IClientApplication.h"
#include "system/UsbDeviceDetector.h"
#include "presence/UserPositionMonitor.h"
#include "connection/BaseUnitConnection.h"
#include "connection/BaseUnitConnectionThread.h"
#include "connection/SessionInterruption.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "discovery/BaseunitListModel.h"
#include "discovery/IDeviceFinder.h"
#include "ui/AnnotationFileHandler.h"
#include "wlan/WlanManagerProxy.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>

#include <QTimer>
#include <QUuid>

namespace {
// Takes the client from a connection request to a Base Unit session and back to idle, on two paths
// that meet in the same handlers. On the Button path the thread is made here, and its finish
// schedules the next attempt while mfCanConnect holds. On the network path the manager connects
// and its thread is picked up once the session stands. Established, lost and finished reports then
// run through shared slots, and mpClearBaseUnitConnection resets the common state. mvShouldConnect
// and mvAuthenticationFailed steer the retries, so they have to be set before a step that can end
// a thread.
constexpr int kUserLocked = 5001;
constexpr int kNoBoxtypeSupported = 5002;
// Means different things per path: on the Button path it asks for the Button to be repaired, on
// the network path it reports a wrong passcode and may lead to a new connection.
constexpr int kPasscodeError = 5003;
} // namespace

// Gate for the Button path, read before a thread is created and again when one has finished. One
// false term is enough to end the retry loop, which is how a deliberate disconnect, an exit or a
// refused authentication stops it.
bool ClientCore::mfCanConnect() const
{
    return mvShouldConnect && !mvIsExiting && !mvAuthenticationFailed && mvConsoleIsConnected;
}

// Lifts an earlier authentication failure first, since mfCanConnect would otherwise turn the
// request down. The connection method is not set here: the thread is built with the current one,
// and the retry after a loss needs it to be BUTTON.
void ClientCore::mpConnectToBaseUnitOverDongle()
{
    record(QStringLiteral("mpConnectToBaseUnitOverDongle"));
    LOL_INFO << "[ClientCore::mpConnectToBaseUnitOverDongle]";
    mvAuthenticationFailed = false;
    mvShouldConnect = true;
    mpCreateBaseunitConnectionOverDongle();
}

// Display reports are appended to the list one by one, so without this reset the displays of the
// previous session would stay in front of the new ones.
void ClientCore::mpClearDisplayData()
{
    _numberOfDisplays = 0;
    mvUltrawideDisplayDetected = false;
    mvDisplayInfoList.clear();
}

void ClientCore::mpCreateBaseunitConnectionOverDongle()
{
    LOL_INFO << "[ClientCore::mpCreateBaseunitConnectionOverDongle]";
    // Checked here as well as in the finish handler: the retry timer may fire after the user has
    // disconnected or the authentication has failed, and the attempt then ends silently.
    if (!mfCanConnect())
        return;
    mpClearDisplayData();
    if (mpConnectionThread)
        mpClearBaseUnitConnection();
    mpResetShareState();
    // When a thread was still held, the clean-up above has just set this flag, so this call stops
    // here. The attempt is not lost: mpOnConnectionThreadFinished lowers the flag and schedules
    // this method again.
    if (mvWaitingForBaseUnitConnectionThreadToFinish) {
        LOL_INFO << "[ClientCore::mpCreateBaseunitConnectionOverDongle] mvWaitingForBaseUnitConnectionThreadToFinish "
                    "-> not creating connection now";
        return;
    }

    BaseUnitConnectionSettings settings;
    mfFillConnectionSettings(settings);
    // Without an application or its settings the count keeps the default of the settings
    // structure.
    if (IClientApplication* application = IClientApplication::instance())
        if (ApplicationSettings* applicationSettings = application->getApplicationSettings())
            settings.correlationIdCount = applicationSettings->nextCorrelationId();
    LOL_INFO << "[ClientCore::mpCreateBaseunitConnectionOverDongle] going to create connection";

    // The thread deletes itself; its last owner asks it to and waits until it has finished, so a
    // new thread never starts before the old one ended.
    mpConnectionThread.reset(
        new BaseUnitConnectionThread(mvConnectionMethod, mvBaseUnitAddress, mvBaseUnitPort, settings),
        [](BaseUnitConnectionThread* thread) { thread->mpDelete(true); });
    // The raw pointer is only used for wiring; the shared pointer remains the owner. All
    // connections are made before the state is announced, so a listener reacting to
    // CONNECTINGWITHBASEUNIT finds the thread fully wired.
    BaseUnitConnectionThread* thread = mpConnectionThread.get();
    connect(thread, &BaseUnitConnectionThread::sgConnected, this, &ClientCore::mpOnBaseUnitConnectionEstablished);
    connect(thread, &BaseUnitConnectionThread::sgDisconnected, this, &ClientCore::mpOnBaseUnitConnectionLost);
    connect(thread, &BaseUnitConnectionThread::sgConnectionError, this, &ClientCore::mpOnConnectionError);
    connect(thread, &BaseUnitConnectionThread::sgAuthenticationAskForPasscode, this,
            &ClientCore::sgAuthenticationAskForPasscode);
    connect(thread, &BaseUnitConnectionThread::sgSessionInterruptionChanged, this, &ClientCore::mpSetSessionInterruption);
    connect(thread, &QThread::finished, this, &ClientCore::mpOnConnectionThreadFinished);
    connect(thread, &BaseUnitConnectionThread::sgConnectionInitialized, this, &ClientCore::mpPushParametersToConnection);
    // The lambda turns the protocol's enumeration into the plain number that the handler compares
    // with the constants above. Having the core as context drops the connection when the core is
    // destroyed.
    connect(thread, &BaseUnitConnectionThread::sgAuthenticationFailed, this,
            [this](unifiedprotocol::ErrorCodes code) { mpOnButtonPathAuthenticationFailed(int(code)); });
    connect(thread, &BaseUnitConnectionThread::sgConnectionIDAvailable, info.get(),
            &client::AboutInfo::setConnectionId);
    mpUpdateApplicationState(CONNECTINGWITHBASEUNIT);
}

// Common to both paths, so a setting added here reaches Button and network sessions alike.
// correlationIdCount is left to the callers because the two paths number differently.
// mvClientSessionName must already hold its final value, as it is copied into correlationId here.
void ClientCore::mfFillConnectionSettings(BaseUnitConnectionSettings& settings) const
{
    settings.userName = mvUserName;
    settings.autoShow = mvAutoShow;
    settings.enableUSBAudio = mvEnableUSBAudio;
    settings.maximumFrameRate = quint32(mvMaximumFrameRate);
    settings.maximumCPULoad = quint32(mvMaximumCPULoad);
    settings.gstreamerSource = mvGStreamerSource;
    settings.microphoneMinimalDelay = mvMicrophoneMinimalDelay;
    settings.correlationId = mvClientSessionName;
    settings.deviceId = mfGetDeviceId();
    settings.computerInfo = mfGetComputerInfo();
}

// Sends the values valid at this moment, because they may have changed since the settings were
// filled in at creation. User name, CPU load and frame rate are therefore sent again although the
// settings carried them too.
void ClientCore::mpPushParametersToConnection()
{
    // As a slot this serves the thread that raised the signal, which need not be the one held now.
    // In a direct call, or with a sender of another type, the cast gives null and the held thread
    // is used; with neither there is nothing to do.
    BaseUnitConnectionThread* thread = qobject_cast<BaseUnitConnectionThread*>(sender());
    if (!thread)
        thread = mpConnectionThread.get();
    if (!thread)
        return;
    thread->mpSetSystemIsLocked(mvSystemIsLocked);
    thread->mpSetCurrentDesktopIsOriginalDesktop(mvCurrentDesktopIsOriginalDesktop);
    thread->mpSetVideoJPEGQuality(uint(mvVideoJPEGQuality));
    thread->mpSetAVSyncTestEnabled(mvAVSyncTestEnabled);
    thread->mpSetCodecType(EDSCodecType(mvCodecType));
    thread->mpSetMaximumCPULoad(uint(mvMaximumCPULoad));
    thread->mpSetMaximumFrameRate(uint(mvMaximumFrameRate));
    thread->mpSetFrameRateControlEnabled(mvFrameRateControlEnabled);
    thread->mpSetMaximumResolution(mvMaximumResolution);
    thread->mpSetUserName(mvUserName);
    thread->mpSetSenderSideScalingEnabled(mvSenderSideScalingEnabled);
    thread->mpSetEncoderSettings(EDSEncoderSettings{mvEncoderStatistics, mvEncoderSecondFlag});
    thread->mpSetCapturingEngineType(EDSCapturingEngineType(mvCapturingEngineType));
}

// Ends the Button retry loop: with the flag set, mfCanConnect stays false until
// mpConnectToBaseUnitOverDongle clears it. The flag also keeps mpOnBaseUnitConnectionLost from
// reporting the same failure a second time as a connection error.
void ClientCore::mpOnButtonPathAuthenticationFailed(int errorCode)
{
    LOL_WARNING << "[ClientCore::mpCreateBaseunitConnectionOverDongle] Authentication failed";
    mvAuthenticationFailed = true;
    mpStopGlobalConnectionTracking();
    mpUpdateApplicationState(AUTHENTICATIONFAILED);
    if (errorCode == kPasscodeError) {
        LOL_WARNING << "[ClientCore::mpCreateBaseunitConnectionOverDongle] Authentication failed, need to repair button";
        emit needRepairButton();
    }
}

// Accepts a room name, an SSID or an address and treats it at first as both the room name and the
// reconnect target. mpConnectAgainToBaseUnit puts the real room name back afterwards when it
// connected by address.
void ClientCore::mpConnectToBaseUnitOverNetwork(const QString& name)
{
    record(QStringLiteral("mpConnectToBaseUnitOverNetwork %1").arg(name));
    if (name.isEmpty()) {
        LOL_ERROR << "[ClientCore::mpConnectToBaseUnitOverNetwork] Invalidate base unit name";
        return;
    }
    mvConnectionMethod = NETWORK;
    mvAuthenticationFailed = false;
    // Only a passcode typed during this attempt may justify another one. If this stayed true from
    // the attempt before, a refusal nobody typed for would make mpOnBaseUnitConnectionLost
    // reconnect again and again.
    mvPasscodeSubmitted = false;
    mvShouldConnect = true;
    mvMeetingRoomName = name;
    mvReconnectTarget = name;
    emit sgMRNameChanged();
    mpClearDisplayData();
    mpResetShareState(); // a fresh connection starts live and uninterrupted
    // Has to come before connectByName, so that the manager holds the new session name and the
    // current settings when it starts the attempt.
    mpUpdateNetworkProtocolSettings();
    if (mpNetworkConnectionManager && mpNetworkConnectionManager->connectByName(name)) {
        mpUpdateApplicationState(CONNECTINGWITHBASEUNIT);
        return;
    }
    // The request was turned down at once. The names are withdrawn and announced again, and the
    // lowered flag tells mpConnectAgainToBaseUnit that no attempt is under way.
    mvShouldConnect = false;
    mvMeetingRoomName.clear();
    mvClientSessionName.clear();
    emit sgMRNameChanged();
}

void ClientCore::mpUpdateNetworkProtocolSettings()
{
    if (!mpNetworkConnectionManager)
        return;
    // Starts from the settings the manager already has, so fields not assigned below keep their
    // values when the structure is handed back.
    client::BaseUnitNetworkConnectionManager::ProtocolSettings settings = mpNetworkConnectionManager->protocolSettings();
    // A new name for each attempt, made before the shared fill copies it into correlationId. In
    // the other order the session would carry the identifier of the attempt before.
    mvClientSessionName = QStringLiteral("App-") + QUuid::createUuid().toString();
    mfFillConnectionSettings(settings.connectionSettings);
    // The name is already unique to this attempt, so the count starts at zero instead of being
    // drawn from the application settings as on the Button path.
    settings.connectionSettings.correlationIdCount = 0;
    settings.systemIsLocked = mvSystemIsLocked;
    settings.currentDesktopIsOriginalDesktop = mvCurrentDesktopIsOriginalDesktop;
    settings.videoJPEGQuality = quint32(mvVideoJPEGQuality);
    settings.avSyncTestEnabled = mvAVSyncTestEnabled;
    settings.codecType = EDSCodecType(mvCodecType);
    settings.frameRateControlEnabled = mvFrameRateControlEnabled;
    settings.maximumResolutionWidth = mvMaximumResolution.width();
    settings.maximumResolutionHeight = mvMaximumResolution.height();
    settings.senderSideScalingEnabled = mvSenderSideScalingEnabled;
    settings.encoderSettings = EDSEncoderSettings{mvEncoderStatistics, mvEncoderSecondFlag};
    settings.capturingEngineType = EDSCapturingEngineType(mvCapturingEngineType);
    mpNetworkConnectionManager->setProtocolSettings(settings);
}

// May be called again: deleting the old manager also removes its signal connections, so no report
// arrives twice. The timers and the wired check are passed in and handed on to the manager's
// environment.
void ClientCore::mpInitBaseUnitNetworkConnectionManager(std::shared_ptr<client::TimerSource> timers,
                                                        std::function<bool(const QString&)> isWired)
{
    delete mpNetworkConnectionManager;
    client::BaseUnitNetworkConnectionManager::Environment environment;
    environment.timers = std::move(timers);
    environment.isReachableOverWiredEthernet = std::move(isWired);
    // Shares the finder's list, so the manager looks names up among the same Base Units that
    // discovery fills in. Without a finder or a list it gets an empty model instead of a null one.
    auto model = mpDeviceFinder ? mpDeviceFinder->baseunitListModel() : nullptr;
    if (!model)
        model = std::make_shared<BaseunitListModel>();
    mpNetworkConnectionManager =
        new client::BaseUnitNetworkConnectionManager(model, mpWlanManagerProxy, std::move(environment));
    // Qt ownership: the core deletes the manager with its other children, unless this method has
    // replaced it before.
    mpNetworkConnectionManager->setParent(this);
    using Manager = client::BaseUnitNetworkConnectionManager;
    Manager* manager = mpNetworkConnectionManager;
    connect(manager, &Manager::baseunitConnectionEstablished, this, &ClientCore::mpOnNetworkConnectionEstablished);
    connect(manager, &Manager::connectionThreadFinished, this, &ClientCore::mpOnConnectionThreadFinished);
    connect(manager, &Manager::askForWiFiSwitch, this, &ClientCore::sgAskForWiFiSwitch);
    connect(manager, &Manager::baseunitWiFiRequirePassword, this, &ClientCore::sgBaseunitWiFiRequirePasscode);
    connect(manager, &Manager::nonBaseunitWiFiRequirePassword, this, &ClientCore::sgNonBaseunitWiFiRequirePasscode);
    connect(manager, &Manager::baseUnitConnectionLost, this, &ClientCore::mpOnBaseUnitConnectionLost);
    connect(manager, &Manager::connectionError, this, &ClientCore::mpOnConnectionError);
    connect(manager, &Manager::incorrectWiFiPassword, this, &ClientCore::sgIncorrectWiFiPassword);
    connect(manager, &Manager::wiFiConnectFailed, this, &ClientCore::sgWiFiConnectFailed);
    connect(manager, &Manager::baseunitIpResolveFailed, this, &ClientCore::mpOnBaseunitWlanIpFailed);
    // The manager emits on the GUI thread; these run at once, in the emitting call.
    connect(manager, &Manager::connectingWithBaseunit, this, [this] { mpUpdateApplicationState(CONNECTINGWITHBASEUNIT); },
            Qt::DirectConnection);
    connect(manager, &Manager::authenticationAskForPasscode, this,
            [this](int pinType, int pinLength) { emit sgAuthenticationAskForPasscode(pinType, pinLength); },
            Qt::DirectConnection);
    connect(manager, &Manager::sessionInterruptionChanged, this, &ClientCore::mpSetSessionInterruption,
            Qt::DirectConnection);
    // Lowers the flag before the signal goes out, so a slot that asks the core already sees the
    // authentication as passed.
    connect(manager, &Manager::authenticationSucceeded, this,
            [this] {
                mvAuthenticationFailed = false;
                emit passcodeCorrect();
            },
            Qt::DirectConnection);
    // An expired passcode counts as a failed authentication, yet the application state is left as
    // it is; only the flag and the signal tell of it.
    connect(manager, &Manager::authenticationPasscodeExpired, this,
            [this] {
                mvAuthenticationFailed = true;
                emit passcodeExpired();
            },
            Qt::DirectConnection);
    connect(manager, &Manager::authenticationFailed, this,
            [this](unifiedprotocol::ErrorCodes code) { mpOnNetworkAuthenticationFailed(int(code)); },
            Qt::DirectConnection);
}

void ClientCore::mpOnNetworkAuthenticationFailed(int errorCode)
{
    if (errorCode == kPasscodeError && mvSessionInterruption != NotInterrupted) {
        // The passcode typed at a resumed session's prompt was wrong: the session goes on being
        // resumed and asks again; what it is (ready, sharing) stays.
        LOL_WARNING << "[ClientCore::mpInitBaseUnitNetworkConnectionManager] Authentication failed, passcode error; "
                       "the resumed session asks again";
        emit passcodeError();
        return;
    }
    // Set before anything is announced: if a loss report follows, mpOnBaseUnitConnectionLost sees
    // the flag and does not add a general connection error to the specific one given here.
    mvAuthenticationFailed = true;
    mpUpdateApplicationState(AUTHENTICATIONFAILED);
    if (errorCode == kUserLocked) {
        LOL_WARNING << "[ClientCore::mpInitBaseUnitNetworkConnectionManager] Authentication failed, user locked";
        emit userLocked();
    } else if (errorCode == kPasscodeError) {
        LOL_WARNING << "[ClientCore::mpInitBaseUnitNetworkConnectionManager] Authentication failed, passcode error";
        emit passcodeError();
    } else {
        LOL_ERROR << "[ClientCore::mpInitBaseUnitNetworkConnectionManager] Authentication failed, unknown reason";
    }
}

// The passcode crosses to the manager only; it is neither recorded nor logged.
void ClientCore::mpSetPasscodeForConnection(const QString& passcode)
{
    record(QStringLiteral("mpSetPasscodeForConnection"));
    // An empty passcode is still passed on as the reply but does not count as typed, so a later
    // 5003 ends the attempt instead of starting a new one.
    mvPasscodeSubmitted = !passcode.isEmpty();
    if (mpNetworkConnectionManager)
        mpNetworkConnectionManager->replyForAuthenticationPasscode(passcode);
}

void ClientCore::mpOnNetworkConnectionEstablished(const QString& baseunitName, const QString& baseunitIP)
{
    LOL_INFO << "[ClientCore::mpOnNetworkConnectionEstablished] base unit: " << baseunitName;
    // The shared handler below works on mpConnectionThread, so the manager's thread has to be
    // taken over before it is called.
    mpConnectionThread = mpNetworkConnectionManager ? mpNetworkConnectionManager->baseUnitConnectionThread() : nullptr;
    mvBaseUnitAddress = baseunitIP;
    // From here on a reconnect goes to the address that has proved to work and no longer to the
    // name. With an empty address the name given at the request stays the target.
    if (!baseunitIP.isEmpty())
        mvReconnectTarget = baseunitIP;
    mpOnBaseUnitConnectionEstablished();
    // The session itself is complete at this point. What follows, ending the discovery and
    // watching whether the user leaves the room, is for the desktop application only.
    if (!IClientApplication::instance() || !isDesktopApp())
        return;
    mpDeviceFinder->stopDiscovery();
    QString bssid;
    if (auto model = mpDeviceFinder->baseunitListModel()) {
        // The name may be a room name or an SSID, as mpSoftButtonAutoConnect connects by SSID, so
        // both lookups are tried in that order.
        BaseunitListModel::ItemPtr item = model->findByName(baseunitName);
        if (!item)
            item = model->findBySsid(baseunitName);
        if (item)
            bssid = item->bssid;
    }
    if (bssid.isEmpty())
        LOL_INFO << "[ClientCore::mpOnNetworkConnectionEstablished] can't find baseunit by room name or ssid";
    // Detection starts even when no BSSID was found and is then given an empty one. Without
    // settings the improvement option counts as off.
    if (UserPositionMonitor* monitor = UserPositionMonitor::instance()) {
        ApplicationSettings* settings = IClientApplication::instance()->getApplicationSettings();
        monitor->startLeaveRoomDetection(bssid, settings && settings->isHelpImproveUE());
    }
}

// The part of the established connection this core needs now: the session's own reports of
// readiness, display state, room name and protocol. The rest joins with the established-session
// handling.
void ClientCore::mpOnBaseUnitConnectionEstablished()
{
    LOL_INFO << "[ClientCore::mpOnBaseUnitConnectionEstablished]";
    BaseUnitConnectionThread* thread = mpConnectionThread.get();
    if (thread) {
        // Unique connections let this handler run again for the same thread without each report
        // arriving twice. Qt can only check this for member functions, so a lambda would not do in
        // these places.
        connect(thread, &BaseUnitConnectionThread::sgReadyToShare, this, &ClientCore::mpOnReadyToShare,
                Qt::UniqueConnection);
        connect(thread, &BaseUnitConnectionThread::sgDisplayStateChanged, this, &ClientCore::mpOnDisplayStateChanged,
                Qt::UniqueConnection);
        connect(thread, &BaseUnitConnectionThread::sgMeetingRoomNameChanged, this,
                &ClientCore::mpOnMeetingRoomNameChanged, Qt::UniqueConnection);
        // The session's services come from the connection thread unless a lookup was given (tests).
        if (!mvSessionLookup)
            mvSessionLookup = [](BaseUnitConnectionThread* connectionThread) {
                ClientCoreSessionServices services;
                services.hostRoleControl = connectionThread->getHostRoleControl();
                services.roomDockSessionManager = connectionThread->getRoomDockSessionManager();
                services.secondContentControl = connectionThread->getSecondContentControl();
                services.contentView = connectionThread->getContentViewControl();
                return services;
            };
        // The rest of the session's reports and, on the first establishment, its one-time steps.
        mpJoinEstablishedSession();
        thread->setExtendedDesktopEnabled(mvExtendedDesktopEnabled);
    }
    // The attempt is over, so the progress estimate stops. The connected flag follows only after
    // the session has been joined, which means the join still sees the value from before this
    // establishment.
    mpStopGlobalConnectionTracking();
    mvIsConnectedWithBaseUnit = true;
}

void ClientCore::mpOnReadyToShare()
{
    LOL_INFO << "[ClientCore::mpOnReadyToShare]";
    // Readiness may be reported while content is already shown; it must not take the state back
    // from SHARING.
    if (mvApplicationState != SHARING)
        mpUpdateApplicationState(READYTOSHARE);
}

static_assert(IClientCore::kRemovingFromDisplay == BaseUnitConnection::REMOVINGFROMDISPLAY,
              "the window reads the connection's on-display state");

// Repeated reports are dropped, so listeners see changes only. The share tracking gets the
// previous state to tell the direction: a share going 0, 2, 1, 0 gives READYTOSHARE, SHARING and
// READYTOSHARE again. Value and signal are updated without a connection too, which the clean-up
// relies on; only the application state needs one.
void ClientCore::mpOnDisplayStateChanged(int aOnDisplayState)
{
    if (aOnDisplayState == mvOnDisplayState)
        return;
    const int before = mvOnDisplayState;
    mvOnDisplayState = aOnDisplayState;
    emit onDisplayStateChanged();
    mpFollowShareOfDisplayState(before);
    mpFollowShareAsked(before);
    if (!mfIsConnected())
        return;
    // Only ONDISPLAY (1) is sharing: the session reports it once the Base Unit shows the content
    // and frames reach it. ADDINGTODISPLAY (2) is still on the way, and may fail.
    mpUpdateApplicationState(aOnDisplayState == 1 ? SHARING : READYTOSHARE);
}

// Sorts a loss into three outcomes: a refused passcode reconnects and asks again, a session ended
// by the room is replaced by a new one, and everything else is reported and cleaned up. The first
// two return early, so the final clean-up does not wipe the attempt they have just started.
void ClientCore::mpOnBaseUnitConnectionLost(int errorCode)
{
    if (errorCode == kUserLocked)
        LOL_WARNING << "[ClientCore::mpOnBaseUnitConnectionLost] Authentication failed, user locked with errorcode "
                    << errorCode;
    else if (errorCode == kPasscodeError)
        LOL_WARNING << "[ClientCore::mpOnBaseUnitConnectionLost] Authentication failed, errorcode " << errorCode;
    else if (errorCode == client::kSessionEndedByRoom)
        LOL_WARNING << "[ClientCore::mpOnBaseUnitConnectionLost] the Base Unit ended the session while it was resumed, "
                       "errorcode "
                    << errorCode;
    else
        LOL_ERROR << "[ClientCore::mpOnBaseUnitConnectionLost] Unknown error with errorcode " << errorCode;

    // Asked again only when the Base Unit refused a passcode the user typed: each new connection
    // then waits for the user. Any other road to 5003 ends here, or it would reconnect at once,
    // over and over.
    if (errorCode == kPasscodeError && mvConnectionMethod == NETWORK && mvPasscodeSubmitted) {
        LOL_WARNING << "[ClientCore::mpOnBaseUnitConnectionLost] Authentication passcode error, try to reconnect";
        // No loop can arise, because connecting resets mvPasscodeSubmitted: a second 5003 gets
        // here only after the user has typed another passcode.
        mpConnectAgainToBaseUnit(mvMeetingRoomName);
        return;
    }
    mpSetSessionInterruption(NotInterrupted); // the session is over, not interrupted
    if (errorCode == client::kSessionEndedByRoom && mvConnectionMethod == NETWORK) {
        // The room ended the session it kept for a resume (its resume window over, or the resume
        // refused) and said so: the network works, so a new session is made at once on the address
        // that reached it (a room with a passcode asks for it there). Not a lost connection.
        if (mfIsShareGoing())
            mpTellShareEnded(ShareEndedWithRoomSession, QString(), mvSharingPaused);
        emit sessionEndedByRoom();
        // Both are saved because mpClearBaseUnitConnection empties the members. The target is put
        // back before reconnecting; otherwise the new session would be looked up by room name
        // instead of by the address known to work.
        const QString room = mvMeetingRoomName;
        const QString target = mvReconnectTarget;
        if (mpUserPositionMonitor)
            mpUserPositionMonitor->stopLeaveRoomDetection();
        if (mvModerationState)
            mpOnStopModeration();
        mpStopContentView(QStringLiteral("BaseUnitConnectionLost"));
        mpClearBaseUnitConnection();
        mvReconnectTarget = target;
        mpConnectAgainToBaseUnit(room);
        return;
    }
    // A session that stood is reported as lost, an attempt that never got that far as an error.
    // Code 0 before a session is no error and passes without a signal. As an example, code 17
    // becomes "Error code 17", while 5002 has a fixed text of its own.
    if (mvIsConnectedWithBaseUnit) {
        mpTellShareEndedByLoss();
        emit baseUnitConnectionLost();
        mvIsConnectedWithBaseUnit = false;
        if (mpUserPositionMonitor)
            mpUserPositionMonitor->stopLeaveRoomDetection();
    } else if (errorCode != 0 && !mvAuthenticationFailed) { // an authentication failure was told already
        emit connectionError(errorCode == kNoBoxtypeSupported ? QStringLiteral("Authentication_Module_No_Boxtype_Supported")
                                                              : QStringLiteral("Error code %1").arg(errorCode));
    }
    if (mvModerationState)
        mpOnStopModeration();
    mpStopContentView(QStringLiteral("BaseUnitConnectionLost"));
    mpClearBaseUnitConnection();
}

// `room` is a copy: connecting changes the member it may come from.
void ClientCore::mpConnectAgainToBaseUnit(QString room)
{
    // With the target an address and the room "Atrium", the connect call first publishes the
    // address as room name; the lines after it restore "Atrium" and announce it again. If the
    // connect was turned down, mvShouldConnect is false and the name stays empty.
    const QString target = mvReconnectTarget.isEmpty() ? room : mvReconnectTarget;
    LOL_INFO << "[ClientCore::mpConnectAgainToBaseUnit] " << target;
    mpConnectToBaseUnitOverNetwork(target);
    if (mvShouldConnect && !room.isEmpty() && mvMeetingRoomName != room) {
        mvMeetingRoomName = room;
        emit sgMRNameChanged();
    }
}

void ClientCore::mpOnMeetingRoomNameChanged(const QString& aMeetingRoomName)
{
    // The network path keeps the name it asked for when the session reports none.
    if (aMeetingRoomName.isEmpty() && mvConnectionMethod == NETWORK)
        return;
    if (aMeetingRoomName == mvMeetingRoomName)
        return;
    // On the Button path an empty name is stored as well, but without a signal.
    mvMeetingRoomName = aMeetingRoomName;
    if (!mvMeetingRoomName.isEmpty())
        emit sgMRNameChanged();
}

void ClientCore::mpOnSSIDChanged(const QString& aSSID)
{
    if (aSSID != mvSSID)
        mvSSID = aSSID;
}

// The network request failed for good (the manager's last word): the error, and the state goes
// back to INACTIVE instead of staying CONNECTINGWITHBASEUNIT.
void ClientCore::mpOnConnectionError(const QString& error)
{
    LOL_ERROR << "[ClientCore::mpOnConnectionError] error: " << error;
    emit connectionError(error);
    // During an established session the error is only passed on, and the session ends through its
    // own loss report. On the Button path the finish handler decides about another attempt, so the
    // intent to connect must survive here.
    if (mvIsConnectedWithBaseUnit || mvConnectionMethod != NETWORK)
        return;
    mvShouldConnect = false;
    mpClearBaseUnitConnection();
}

// Returns the core to its idle state and can be called when nothing is connected. It leaves
// mvShouldConnect alone: a Button loss relies on that for its retry, and a caller that wants no
// retry lowers the flag first.
void ClientCore::mpClearBaseUnitConnection()
{
    LOL_INFO << "[ClientCore::mpClearBaseUnitConnection]";
    mvIsConnectedWithDongle = false;
    mvIsConnectedWithBaseUnit = false;
    mpModerationStarted = false;
    mpModerationSupport = false;
    if (mvExtendedDesktopShared) { // the connection's extension goes with it
        mvExtendedDesktopShared = false;
        emit extendedDesktopSharedChanged();
    }
    mpClearDisplayData();
    mpResetShareState();
    // Both before the thread is released: the content view is one of its services.
    if (mvModerationState)
        mpOnStopModeration();
    mpStopContentView(QStringLiteral("ClearBaseUnitConnection"));
    AnnotationFileHandler::instance(this).clearFileInfos();
    mvMeetingRoomName.clear();
    mvReconnectTarget.clear();
    mvClientSessionName.clear();
    info->clear();
    emit sgMRNameChanged();
    // Listeners and the share tracking learn that nothing is on display any more. The connected
    // flag is already down by now.
    mpOnDisplayStateChanged(0);
    if (mpConnectionThread) {
        // Raised before the release, because the finish handler lowers it. Raised afterwards, it
        // could overwrite an answer already given and block every later Button attempt.
        mvWaitingForBaseUnitConnectionThreadToFinish = true;
        // Last owner on the Button path: waits here until the thread has finished.
        mpConnectionThread.reset();
    }
    // Comes last, so INACTIVE stands whatever state the steps above have set.
    mpUpdateApplicationState(INACTIVE);
}

// Reached from the Button thread and from the network manager. Only the Button path retries here,
// and only while mfCanConnect allows it.
void ClientCore::mpOnConnectionThreadFinished()
{
    mvWaitingForBaseUnitConnectionThreadToFinish = false;
    emit sgBaseUnitDisconnected();
    LOL_INFO << "[ClientCore::mpOnConnectionThreadFinished]";
    if (mvIsExiting)
        return;
    mvOnDisplayState = 0;
    if (mvConnectionMethod == BUTTON && mfCanConnect()) {
        LOL_INFO << "[ClientCore::mpOnConnectionThreadFinished] Lost connection, retry to connect to the base unit";
        // The pause keeps a Base Unit that cannot be reached from being tried without a break.
        // Conditions may change while it runs, so the creating method checks them again.
        QTimer::singleShot(scaled(1000), this, &ClientCore::mpCreateBaseunitConnectionOverDongle);
    }
}

// The order matters: the share is taken back and the close message sent while the thread is still
// held, and mvShouldConnect falls before the thread ends, so its finish starts no retry. The
// manager is told last, after the core has let go of the thread.
void ClientCore::mpSafeDisconnectFromBaseUnit()
{
    record(QStringLiteral("mpSafeDisconnectFromBaseUnit"));
    LOL_INFO << "[ClientCore::mpSafeDisconnectFromBaseUnit]";
    mpTakeBackShare();
    if (mpUserPositionMonitor)
        mpUserPositionMonitor->stopLeaveRoomDetection();
    mpClearDisplayData();
    removeSecondContentFromDisplay();
    mpStopConnecting();
    mpClearBaseUnitConnection();
    if (mpNetworkConnectionManager)
        mpNetworkConnectionManager->disconnectFromBaseUnit();
    // Set again because the manager's signals can run inside its disconnect call and move the
    // state after the clean-up had set it.
    mpUpdateApplicationState(INACTIVE);
}

void ClientCore::mpStopConnecting()
{
    // Enough to end the Button retries, including one whose timer is already running.
    mvShouldConnect = false;
    mpStopGlobalConnectionTracking();
    if (mpConnectionThread)
        mpConnectionThread->mpSendCloseMessageToDongle();
}

void ClientCore::mpAddToDisplay(bool meOnly)
{
    record(QStringLiteral("mpAddToDisplay %1").arg(meOnly));
    lol::logf(lol::Info, "[ClientCore::mpAddToDisplay]mpModerationStarted = %d and aMeOnly = %d",
              int(mpModerationStarted), int(meOnly));
    // Under someone else's moderation a "me only" share is the moderator's decision.
    if (mpModerationStarted && meOnly)
        return;
    // Comes before the permission check and returns, so resuming a paused share neither needs the
    // permission again nor counts as a newly asked share.
    if (mvSharingPaused) {
        // The request asked to share: the paused share shows again; no second share is asked for.
        LOL_INFO << "[ClientCore::mpAddToDisplay] the share is paused: the request resumes it";
        mpSetSharingPaused(false, "a share request resumed it");
        if (mpConnectionThread)
            mpConnectionThread->mpPauseSharingRequest(false);
        return;
    }
    // Without the permission the user is notified and nothing is sent; the share does not count as
    // asked for either.
    if (!platform_utils::isScreenRecordingPermissionGranted()) {
        emit eventNotified(SCREEN_RECORDING_PERMISSION);
        return;
    }
    mpTellShareAsked("asked of the core"); // before it goes: every answer to it comes after
    if (mpConnectionThread)
        mpConnectionThread->mpAddToDisplay(meOnly);
}

void ClientCore::mpRemoveFromDisplay()
{
    record(QStringLiteral("mpRemoveFromDisplay"));
    // No state is changed here. The connection's next display report does that through
    // mpOnDisplayStateChanged.
    if (mpConnectionThread)
        mpConnectionThread->mpRemoveFromDisplay();
}

void ClientCore::mpTakeBackShare()
{
    // Asked of the connection whatever this core has heard: a share asked for a moment ago may be
    // on its way there. The call returns once the connection has sent the unshare (or had none).
    if (!mvIsConnectedWithDongle && mpConnectionThread)
        mpConnectionThread->mpRemoveFromDisplay();
}

void ClientCore::mpInitSoftButton()
{
    LOL_INFO << "[ClientCore::mpInitSoftButton]";
    platform_utils::prepareSoftButton();
    mpDeviceFinder->initialise();
    mpDeviceFinder->startDiscovery();
    mpStartScan();
    if (mpUserPositionMonitor)
        if (IClientApplication* application = IClientApplication::instance())
            if (ApplicationSettings* settings = application->getApplicationSettings())
                mpUserPositionMonitor->setDataFolder(settings->getDataFolder());
    // The core is the timer's context: a core destroyed in the meantime cancels the step.
    QTimer::singleShot(scaled(3000), this, &ClientCore::mpSoftButtonAutoConnect);
}

// A plugged-in Button takes precedence over the network. Otherwise the client connects only when
// the access point it is on now belongs to a listed Base Unit; an unknown one ends here without a
// message.
void ClientCore::mpSoftButtonAutoConnect()
{
    if (mpUsbDeviceDetector && mpUsbDeviceDetector->isButtonPresent())
        return;
    auto model = mpDeviceFinder ? mpDeviceFinder->baseunitListModel() : nullptr;
    const BaseunitListModel::ItemPtr item = model ? model->findByBssid(mfGetCurrentBssid()) : nullptr;
    if (!item)
        return;
    LOL_INFO << "[ClientCore::mpInitSoftButton] auto connect to the baseunit " << item->ssid;
    mpConnectToBaseUnitOverNetwork(item->ssid);
}

void ClientCore::mpStartGlobalConnectionTracking()
{
    // A second start during a running attempt is ignored, since it would throw the progress back
    // to zero.
    if (mvGlobalConnectionTrackingActive)
        return;
    mvGlobalConnectionTrackingActive = true;
    mvConnectionSliderProgressEstimated = 0;
    mvConnectionSliderProgressTheoric = 0;
    mvConnectionAttemptTimer.start();
    mvConnectionStageTimer.start();
    mpConnectionCheckTimer->start();
    // Despite its name this holds the attempt's elapsed time at the last check, not an interval.
    // The next check subtracts it from its own time to get the interval.
    mvMillisecondsSinceLastConnectionCheck = int(mvConnectionAttemptTimer.elapsed());
    mpOnCheckGlobalConnection();
}

// Can be called when nothing is tracked. The progress values stay as they are until the next
// start.
void ClientCore::mpStopGlobalConnectionTracking()
{
    mvGlobalConnectionTrackingActive = false;
    mpConnectionCheckTimer->stop();
}

// Moves an estimated progress towards the milestones of the attempt. Each check adds elapsed time
// multiplied by a pace and a correction, so the value glides instead of jumping when a milestone
// is reached.
void ClientCore::mpOnCheckGlobalConnection()
{
    // Process-wide, as the estimate's pace carries over from one attempt to the next.
    static double rate = 0;
    static bool firstButton = false;
    static int lastStatus = 0;
    const qint64 t = mvConnectionAttemptTimer.isValid() ? mvConnectionAttemptTimer.elapsed() : 0;
    const qint64 s = mvConnectionStageTimer.isValid() ? mvConnectionStageTimer.elapsed() : 0;
    if (t == 0)
        rate = 1.0 / 1200.0;
    if (!firstButton && mvDongleDetected) {
        firstButton = true;
        mvConnectionSliderProgressTheoric = 15;
        mvConnectionStageTimer.restart();
    }
    if (mvButtonErrorStatus != lastStatus) {
        lastStatus = mvButtonErrorStatus;
        mvConnectionStageTimer.restart();
    }
    if (mvButtonErrorStatus == 5 && t > 0) {
        mvConnectionSliderProgressTheoric = 50;
        // Takes the pace from the time really needed: 50 reached after 10000 ms gives 0.005 per
        // millisecond. It is worked out again at each check, so the pace falls while the status
        // stays the same. The test for t above zero prevents a division by zero.
        rate = 50.0 / double(t);
    } else if (mvButtonErrorStatus == 6 && t > 0) {
        mvConnectionSliderProgressTheoric = 75;
        rate = 75.0 / double(t);
    }
    const qint64 d = t - mvMillisecondsSinceLastConnectionCheck;
    mvMillisecondsSinceLastConnectionCheck = int(t);
    const double factor =
        qBound(0.0, 1.0 - double(mvConnectionSliderProgressEstimated - mvConnectionSliderProgressTheoric) / 25.0, 2.0);
    const double step = double(d) * rate * factor;
    // Limits one check to 25, so a long gap between two checks cannot fill the bar in one go.
    mvConnectionSliderProgressEstimated += float(qMin(step, 25.0));
    // Gives up after two minutes in all, or after 30 seconds without a new stage, as the stage
    // timer restarts with each change of status.
    if (t > 120000 || s > 30000)
        mpStopGlobalConnectionTracking();
}
