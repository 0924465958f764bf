/*
 * Runs a BaseUnitConnection on a thread of its own and gives the owner's thread an object to talk
 * to. The constructor starts the thread, the worker reports the connection from there, and
 * mpOnConnectionInitialized() wires its signals before asking the worker to connect. Commands
 * travel to the connection as queued calls, queries as blocking ones, and signals come back
 * queued. m_connection gates this traffic: while it is null, before initialisation or after
 * mpDelete(), commands are dropped and queries return default values. The owner ends the object
 * with mpDelete(), and it deletes itself once the thread has finished.
 */
#include "connection/BaseUnitConnectionThread.h"

#include "connection/BaseUnitConnectionThreadWorker.h"
#include "connection/ConnectionMetaTypes.h"
#include "sslogger/SSLogger.h"

#include <lol/lol.h>

#include <memory>

// Returns before a connection exists: the new thread first has to run mpInit and the resulting
// signal has to come back through the creating thread's event loop. Calls made until then find
// m_connection null and have no effect.
BaseUnitConnectionThread::BaseUnitConnectionThread(int connectionMethod, const QString& address, quint16 port,
                                                   const BaseUnitConnectionSettings& settings)
{
    // Queued signals and calls copy their arguments through Qt's meta type system, so the types
    // must be registered before the first one crosses threads.
    registerConnectionMetaTypes();
    // Created without a parent, because moveToThread() refuses an object that has one.
    m_worker = new BaseUnitConnectionThreadWorker(connectionMethod, address, port, settings);
    m_worker->moveToThread(this);
    // The worker already belongs to the new thread, so mpInit runs there and not in the
    // constructor's thread.
    connect(this, &QThread::started, m_worker, &BaseUnitConnectionThreadWorker::mpInit);
    // This object lives in the creating thread, not in the thread it manages, so its deletion
    // waits for the creating thread's event loop.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    connect(m_worker, &BaseUnitConnectionThreadWorker::sgConnectionInitialized, this,
            &BaseUnitConnectionThread::mpOnConnectionInitialized);
    // Started last, with the connects above in place, so neither started nor the worker's answer
    // can be missed. The new thread takes the creator's priority.
    start(QThread::currentThread()->priority());
}

// Reached through the deleteLater tied to finished. Deleting the object by hand while the thread
// runs would make Qt abort the program.
BaseUnitConnectionThread::~BaseUnitConnectionThread() = default;

// Passes a connection signal on as the signal of this class with the same argument list; a pair
// whose arguments differ does not compile. Using "this" as the context object is what moves the
// call to the owner's thread, with the arguments copied into the event.
template <typename... Args>
void BaseUnitConnectionThread::relay(void (BaseUnitConnection::*source)(Args...),
                                     void (BaseUnitConnectionThread::*target)(Args...))
{
    // Delivered on this object's thread; a relay still queued when mpDelete ran is dropped.
    connect(m_connection, source, this, [this, target](Args... arguments) {
        // Tested at delivery, not at emission: disconnecting does not take back an event that is
        // already in the queue.
        if (m_connection)
            (this->*target)(arguments...);
    });
}

// Runs in the owner's thread, as the answer to the worker's mpInit. The order is fixed: store the
// pointer, wire the signals, request the attempt, then tell the owner.
void BaseUnitConnectionThread::mpOnConnectionInitialized(BaseUnitConnection* apConnection)
{
    if (!m_worker)
        return; // mpDelete came first; the worker deletes the connection
    // Set before the first relay() call, which uses it as the sender, and before any delivery,
    // which is dropped while it is null.
    m_connection = apConnection;
    using C = BaseUnitConnection;
    using T = BaseUnitConnectionThread;
    // A connection signal reaches the owner only if it is wired in this method, so a new one needs
    // its line here as well as its twin in this class.
    relay(&C::sgConnected, &T::sgConnected);
    relay(&C::sgDisconnected, &T::sgDisconnected);
    relay(&C::sgConnectionError, &T::sgConnectionError);
    relay(&C::sgAuthenticationAskForPasscode, &T::sgAuthenticationAskForPasscode);
    relay(&C::sgAuthenticationSucceeded, &T::sgAuthenticationSucceeded);
    relay(&C::sgAuthenticationFailed, &T::sgAuthenticationFailed);
    relay(&C::sgAuthenticationPasscodeExpired, &T::sgAuthenticationPasscodeExpired);
    relay(&C::sgSessionInterruptionChanged, &T::sgSessionInterruptionChanged);
    relay(&C::sgReadyToShare, &T::sgReadyToShare);
    // The display answers are translated in the connection thread and cross as client types.
    connect(m_connection, &C::sgIsOnDisplay, m_connection, [this](upserver::StreamType type) {
        // The connection is its own context object here, so the lambda runs where the signal is
        // emitted. Only the translated value is captured for the second hop, which is queued
        // because "this" lives in another thread.
        const client::StreamType translated = client::toClientStreamType(type);
        QMetaObject::invokeMethod(this, [this, translated] {
            if (m_connection)
                emit sgIsOnDisplay(translated);
        });
    });
    connect(m_connection, &C::sgIsNotOnDisplay, m_connection,
            [this](upserver::StreamType type, Protocol::ErrorCodes code) {
                // Same two hops as for sgIsOnDisplay; the error code crosses unchanged beside the
                // translated type.
                const client::StreamType translated = client::toClientStreamType(type);
                QMetaObject::invokeMethod(this, [this, translated, code] {
                    if (m_connection)
                        emit sgIsNotOnDisplay(translated, code);
                });
            });
    relay(&C::sgDisplayStateChanged, &T::sgDisplayStateChanged);
    relay(&C::sgProtocolTypeChanged, &T::sgProtocolTypeChanged);
    relay(&C::sgMeetingRoomNameChanged, &T::sgMeetingRoomNameChanged);
    relay(&C::sgUserMessage, &T::sgUserMessage);
    relay(&C::sgConnectionIDAvailable, &T::sgConnectionIDAvailable);
    relay(&C::sgNativeResolutionChanged, &T::sgNativeResolutionChanged);
    relay(&C::sgCapturedScreenLost, &T::sgCapturedScreenLost);
    relay(&C::sgBaseUnitVersionNumberChanged, &T::sgBaseUnitVersionNumberChanged);
    relay(&C::sgBaseUnitProductNameChanged, &T::sgBaseUnitProductNameChanged);
    relay(&C::sgVersionOfButtonFirmwareOnBaseUnitChanged, &T::sgVersionOfButtonFirmwareOnBaseUnitChanged);
    relay(&C::sgBaseUnitNumberOfStreamsChanged, &T::sgBaseUnitNumberOfStreamsChanged);
    relay(&C::sgBaseUnitSerialNumberChanged, &T::sgBaseUnitSerialNumberChanged);
    relay(&C::sgBaseUnitIPAddressesChanged, &T::sgBaseUnitIPAddressesChanged);
    relay(&C::sgSonicHandoffSupportChanged, &T::sgSonicHandoffSupportChanged);
    relay(&C::sgVersionOfHardwareChanged, &T::sgVersionOfHardwareChanged);
    relay(&C::sgVersionOfClientSoftwareOnBaseUnitChanged, &T::sgVersionOfClientSoftwareOnBaseUnitChanged);
    relay(&C::sgStartModerationAccepted, &T::sgStartModerationAccepted);
    relay(&C::sgStartModerationDeclined, &T::sgStartModerationDeclined);
    relay(&C::sgStopModerationReply, &T::sgStopModerationReply);
    relay(&C::sgSourceNotificationsEvent, &T::sgSourceNotificationsEvent);
    relay(&C::sgDisplayNotificationEvent, &T::sgDisplayNotificationEvent);
    relay(&C::sgNewThumbnailReceived, &T::sgNewThumbnailReceived);
    relay(&C::sgModerationWallpaperNotification, &T::sgModerationWallpaperNotification);
    relay(&C::sgModerationModuleNegotiated, &T::sgModerationModuleNegotiated);
    relay(&C::sgIsModeratorExist, &T::sgIsModeratorExist);
    relay(&C::sgShowNextSlide, &T::sgShowNextSlide);
    relay(&C::sgShowPreviousSlide, &T::sgShowPreviousSlide);
    relay(&C::sgContentSourceEventNotify, &T::sgContentSourceEventNotify);
    relay(&C::sgScreenRecordingPermissionDenied, &T::sgScreenRecordingPermissionDenied);
    relay(&C::sgPausedShareResumedByRequest, &T::sgPausedShareResumedByRequest);
    relay(&C::sgShareOff, &T::sgShareOff);
    relay(&C::sgShareTakenBack, &T::sgShareTakenBack);
    relay(&C::sgExtendedDesktopRefused, &T::sgExtendedDesktopRefused);
    relay(&C::sgExtendedDesktopSharedChanged, &T::sgExtendedDesktopSharedChanged);
    relay(&C::sgRoomDockStatusUpdate, &T::sgRoomDockStatusUpdate);
    relay(&C::sgFileAvailable, &T::sgFileAvailable);
    relay(&C::numberOfDisplaysChanged, &T::numberOfDisplaysChanged);
    relay(&C::displayInfoReceived, &T::displayInfoReceived);
    relay(&C::peripheralInfoUpdated, &T::peripheralInfoUpdated);
    relay(&C::roomDockStatusUpdated, &T::roomDockStatusUpdated);
    relay(&C::correlationIdReceived, &T::correlationIdReceived);
    relay(&C::sgDongleConnectionEstablished, &T::sgDongleConnectionEstablished);
    relay(&C::sgMainButtonPressed, &T::sgMainButtonPressed);
    relay(&C::sgMainButtonLongPressed, &T::sgMainButtonLongPressed);
    relay(&C::sgStopSharingFromButton, &T::sgStopSharingFromButton);
    relay(&C::sgButtonVersionNumberChanged, &T::sgButtonVersionNumberChanged);
    relay(&C::sgMacAddressOfButtonReceived, &T::sgMacAddressOfButtonReceived);
    relay(&C::sgSerialNumberOfButtonReceived, &T::sgSerialNumberOfButtonReceived);
    relay(&C::sgSSIDChanged, &T::sgSSIDChanged);
    relay(&C::sgVersionOfButtonPairingDeviceChanged, &T::sgVersionOfButtonPairingDeviceChanged);
    relay(&C::sgButtonErrorStatusUpdate, &T::sgButtonErrorStatusUpdate);
    relay(&C::sgDongleConnectionBroken, &T::sgDongleConnectionBroken);
    relay(&C::sgNeedRepairButton, &T::sgNeedRepairButton);
    relay(&C::sgQuickButtonPressed, &T::sgQuickButtonPressed);
    relay(&C::sgButtonErrorReportReceived, &T::sgButtonErrorReportReceived);
    relay(&C::sgOnSSIDNotFound, &T::sgOnSSIDNotFound);
    relay(&C::sgOnButtonErrorOccured, &T::sgOnButtonErrorOccured);
    relay(&C::conferenceDeviceCreated, &T::conferenceDeviceCreated);
    relay(&C::conferenceDeviceRemoved, &T::conferenceDeviceRemoved);
    relay(&C::conferenceStreamStart, &T::conferenceStreamStart);
    relay(&C::conferenceStreamStop, &T::conferenceStreamStop);
    // The relays are in place before the attempt starts, so none of its events is lost.
    QMetaObject::invokeMethod(m_worker, "mpCreateConnection", Qt::QueuedConnection);
    // Emitted last, so a receiver that calls back at once finds m_connection set and the
    // connection attempt queued ahead of its own commands.
    emit sgConnectionInitialized();
}

// Shuts down in queue order: the connection gets mpDisconnect, then the worker gets its deletion.
// Before initialisation there is only the worker to delete, and the late answer is then ignored by
// mpOnConnectionInitialized().
void BaseUnitConnectionThread::mpDelete(bool aWaitUntilFinished)
{
    LOL_INFO << "[BaseUnitConnectionThread::mpDelete] aWaitUntilFinished: " << (aWaitUntilFinished ? 1 : 0);
    // A null m_worker marks a shutdown already begun, so a second call returns at once, even if it
    // asks to wait.
    if (!m_worker)
        return;
    if (m_connection) {
        // Queued before the signals are cut. It is a posted call and not a signal connection, so
        // the disconnect below leaves it in place.
        QMetaObject::invokeMethod(m_connection, "mpDisconnect", Qt::QueuedConnection);
        disconnect(m_connection, nullptr, nullptr, nullptr);
    }
    // From here on commands are dropped, queries give defaults and relays still in the queue are
    // discarded.
    m_connection = nullptr;
    // Posted after mpDisconnect, so the connection handles its disconnect before the worker goes.
    QMetaObject::invokeMethod(m_worker, "deleteLater", Qt::QueuedConnection);
    m_worker = nullptr;
    // Waits without a time limit. In the owner's thread the object is still valid afterwards,
    // since its own deleteLater needs that thread's event loop to run.
    if (aWaitUntilFinished)
        wait();
}

// Compares with "this" because a QThread object stands for the thread it runs; thread() would name
// the creating thread instead. Blocking calls check it first, as waiting for one's own event loop
// would deadlock.
bool BaseUnitConnectionThread::callingFromConnectionThread() const { return QThread::currentThread() == this; }

// Calls a slot of the connection by name without waiting. The arguments point at the caller's
// local parameters, which works because a queued invokeMethod copies them before it returns. Slot
// name and type names are plain strings matched at run time, so they must be changed together with
// the slot's signature.
void BaseUnitConnectionThread::post(const char* slot, QGenericArgument a0, QGenericArgument a1)
{
    if (m_connection)
        QMetaObject::invokeMethod(m_connection, slot, Qt::QueuedConnection, a0, a1);
}

void BaseUnitConnectionThread::mpAddToDisplay(bool v) { post("mpAddToDisplay", QGenericArgument("bool", &v)); }

// Unlike mpAddToDisplay(), this blocks until the slot has run, and commands posted earlier run
// before it.
void BaseUnitConnectionThread::mpRemoveFromDisplay()
{
    // In the connection thread the request is dropped, not run directly.
    if (!m_connection || callingFromConnectionThread())
        return;
    QMetaObject::invokeMethod(m_connection, "mpRemoveFromDisplay", Qt::BlockingQueuedConnection);
}

void BaseUnitConnectionThread::mpSetUserName(QString v) { post("mpSetUserName", QGenericArgument("QString", &v)); }
void BaseUnitConnectionThread::mpSetMaximumFrameRate(uint v)
{
    // Qt normalises "unsigned int" to uint when it looks up the slot, so the spelled-out name
    // matches.
    post("mpSetMaximumFrameRate", QGenericArgument("unsigned int", &v));
}
void BaseUnitConnectionThread::mpSetMaximumCPULoad(uint v)
{
    post("mpSetMaximumCPULoad", QGenericArgument("unsigned int", &v));
}
void BaseUnitConnectionThread::mpSetMaximumResolution(QSize v)
{
    post("mpSetMaximumResolution", QGenericArgument("QSize", &v));
}
void BaseUnitConnectionThread::mpSetVideoJPEGQuality(uint v)
{
    post("mpSetVideoJPEGQuality", QGenericArgument("unsigned int", &v));
}
void BaseUnitConnectionThread::mpSetCodecType(EDSCodecType v)
{
    post("mpSetCodecType", QGenericArgument("EDSCodecType", &v));
}
void BaseUnitConnectionThread::mpSetCapturingEngineType(EDSCapturingEngineType v)
{
    post("mpSetCapturingEngineType", QGenericArgument("EDSCapturingEngineType", &v));
}
void BaseUnitConnectionThread::mpSetEncoderSettings(EDSEncoderSettings v)
{
    post("mpSetEncoderSettings", QGenericArgument("EDSEncoderSettings", &v));
}
void BaseUnitConnectionThread::mpSetFrameRateControlEnabled(bool v)
{
    post("mpSetFrameRateControlEnabled", QGenericArgument("bool", &v));
}
void BaseUnitConnectionThread::mpSetAVSyncTestEnabled(bool v)
{
    post("mpSetAVSyncTestEnabled", QGenericArgument("bool", &v));
}
void BaseUnitConnectionThread::mpSetSenderSideScalingEnabled(bool v)
{
    post("mpSetSenderSideScalingEnabled", QGenericArgument("bool", &v));
}
void BaseUnitConnectionThread::mpSetSystemIsLocked(bool v) { post("mpSetSystemIsLocked", QGenericArgument("bool", &v)); }
void BaseUnitConnectionThread::mpTakeBackForSleep() { post("mpTakeBackForSleep"); }
void BaseUnitConnectionThread::mpSetCurrentDesktopIsOriginalDesktop(bool v)
{
    post("mpSetCurrentDesktopIsOriginalDesktop", QGenericArgument("bool", &v));
}
void BaseUnitConnectionThread::mpDoPerformanceTest(QString v)
{
    post("mpDoPerformanceTest", QGenericArgument("QString", &v));
}
void BaseUnitConnectionThread::mpReplyForAuthenticationPasscode(QString v)
{
    post("mpReplyForAuthenticationPasscode", QGenericArgument("QString", &v));
}
void BaseUnitConnectionThread::mpShowMessageOnDisplay(QString title, QString message)
{
    post("mpShowMessageOnDisplay", QGenericArgument("QString", &title), QGenericArgument("QString", &message));
}
void BaseUnitConnectionThread::mpBackupComposition() { post("mpBackupComposition"); }
void BaseUnitConnectionThread::mpDesktopConfigurationChanged() { post("mpDesktopConfigurationChanged"); }
void BaseUnitConnectionThread::mpOnDesktopConfigChanged() { post("mpOnDesktopConfigChanged"); }
void BaseUnitConnectionThread::mpBitrateChangeRequest(float v)
{
    post("mpBitrateChangeRequest", QGenericArgument("float", &v));
}
void BaseUnitConnectionThread::mpSendCloseMessageToDongle() { post("mpSendCloseMessageToDongle"); }
void BaseUnitConnectionThread::mpPauseSharingRequest(bool v)
{
    post("mpPauseSharingRequest", QGenericArgument("bool", &v));
}
void BaseUnitConnectionThread::mpStartModeration() { post("mpStartModeration"); }
void BaseUnitConnectionThread::mpStopModeration() { post("mpStopModeration"); }
void BaseUnitConnectionThread::mpRegisterSourcesForThumbnails(unifiedprotocol::RegisterSourcesForThumbnailsParams v)
{
    // The type name carries its namespace, as it has to match the name the type is registered
    // under.
    post("mpRegisterSourcesForThumbnails", QGenericArgument("unifiedprotocol::RegisterSourcesForThumbnailsParams", &v));
}
void BaseUnitConnectionThread::mpUnRegisterSourcesForThumbnails(unifiedprotocol::UnregisterSourcesForThumbnailsParams v)
{
    post("mpUnRegisterSourcesForThumbnails",
         QGenericArgument("unifiedprotocol::UnregisterSourcesForThumbnailsParams", &v));
}
void BaseUnitConnectionThread::mpAddSourceToModerationDisplay(unifiedprotocol::AddSourceToDisplayParams v)
{
    post("mpAddSourceToModerationDisplay", QGenericArgument("unifiedprotocol::AddSourceToDisplayParams", &v));
}
void BaseUnitConnectionThread::mpRemoveSourceFromModerationDisplay(unifiedprotocol::RemoveSourceFromDisplayParams v)
{
    post("mpRemoveSourceFromModerationDisplay", QGenericArgument("unifiedprotocol::RemoveSourceFromDisplayParams", &v));
}

// False also stands for "could not ask": no connection, a call from the connection thread, or a
// slot that could not be invoked.
bool BaseUnitConnectionThread::isLayoutAvailable()
{
    bool result = false;
    if (!m_connection || callingFromConnectionThread())
        return false;
    if (!QMetaObject::invokeMethod(m_connection, "isLayoutAvailable", Qt::BlockingQueuedConnection,
                                   Q_RETURN_ARG(bool, result)))
        return false;
    return result;
}

// Runs a const getter in the connection thread and returns its result. In that thread it calls the
// getter directly, where isLayoutAvailable() and getLedState() give their default instead.
template <typename Result>
Result BaseUnitConnectionThread::askConnection(Result (BaseUnitConnection::*query)() const)
{
    // Value-initialised, so the shared_ptr getters below return null when nothing can be asked.
    Result result{};
    BaseUnitConnection* connection = m_connection;
    if (!connection)
        return result;
    if (callingFromConnectionThread())
        return (connection->*query)();
    if (!isRunning())
        return result; // no event loop would ever run the query
    // Capturing result by reference holds only because the call blocks until the lambda has
    // finished; a queued call would write to a dead local.
    QMetaObject::invokeMethod(
        connection, [connection, query, &result] { result = (connection->*query)(); }, Qt::BlockingQueuedConnection);
    return result;
}

// The caller gets a shared_ptr of its own, so the object can outlive the connection. Later calls
// on it are not routed to the connection thread by this class.
std::shared_ptr<upserver::HostRoleControl> BaseUnitConnectionThread::getHostRoleControl()
{
    return askConnection(&BaseUnitConnection::getHostRoleControl);
}

std::shared_ptr<client::RoomDockSessionManager> BaseUnitConnectionThread::getRoomDockSessionManager()
{
    return askConnection(&BaseUnitConnection::getRoomDockSessionManager);
}

std::shared_ptr<client::SecondContentControl> BaseUnitConnectionThread::getSecondContentControl()
{
    return askConnection(&BaseUnitConnection::getSecondContentControl);
}

std::shared_ptr<client::ContentView> BaseUnitConnectionThread::getContentViewControl()
{
    return askConnection(&BaseUnitConnection::getContentViewControl);
}

void BaseUnitConnectionThread::setContentSourceRequest(QString sourceInfo)
{
    // The lambda holds its own copy of the text. With the connection as context, Qt discards the
    // pending call if the connection is destroyed first.
    if (BaseUnitConnection* connection = m_connection)
        QMetaObject::invokeMethod(
            connection, [connection, sourceInfo] { connection->setContentSourceRequest(sourceInfo); },
            Qt::QueuedConnection);
}

// Gives 0 without asking when there is no connection or when called from the connection thread.
int BaseUnitConnectionThread::getLedState()
{
    int state = 0;
    if (!m_connection || callingFromConnectionThread())
        return 0;
    BaseUnitConnection* connection = m_connection;
    QMetaObject::invokeMethod(
        connection, [connection, &state] { state = connection->getLedState(); }, Qt::BlockingQueuedConnection);
    return state;
}

// Adds the connection's dump as a child unit. Without a connection it returns false and leaves the
// unit untouched.
bool BaseUnitConnectionThread::dumpState(SSLogger::SSUnit& unit)
{
    if (!m_connection)
        return false;
    // Held here until addChild() receives it, so the child is freed if the dump throws on this
    // thread.
    std::unique_ptr<SSLogger::SSUnit> child(SSLogger::createChildUnit(unit, "mpBaseUnitConnection"));
    BaseUnitConnection* connection = m_connection;
    SSLogger::SSUnit* target = child.get();
    // A dump started in the connection thread runs directly, since a blocking call would deadlock
    // there.
    if (callingFromConnectionThread())
        connection->dumpState(*target);
    else
        QMetaObject::invokeMethod(
            connection, [connection, target] { connection->dumpState(*target); }, Qt::BlockingQueuedConnection);
    unit.addChild(child.release());
    return true;
}

// Returns before the change is made, and is ignored without a connection or in the connection
// thread.
void BaseUnitConnectionThread::setExtendedDesktopEnabled(bool enabled)
{
    if (!m_connection || callingFromConnectionThread())
        return;
    BaseUnitConnection* connection = m_connection;
    // Queued, not waited for: while sharing it makes or removes the extension, which takes the X
    // server a while; the calls after it run after it.
    QMetaObject::invokeMethod(
        connection, [connection, enabled] { connection->setExtendedDesktopEnabled(enabled); }, Qt::QueuedConnection);
}

// Waits its turn behind calls queued earlier. After setExtendedDesktopEnabled(true) from the same
// thread, it returns only once that call has run, so it can block for as long as the extension
// takes to make.
bool BaseUnitConnectionThread::isExtendedDesktopEnabled()
{
    bool enabled = false;
    if (!m_connection || callingFromConnectionThread())
        return false;
    BaseUnitConnection* connection = m_connection;
    QMetaObject::invokeMethod(
        connection, [connection, &enabled] { enabled = connection->isExtendedDesktopEnabled(); },
        Qt::BlockingQueuedConnection);
    return enabled;
}
