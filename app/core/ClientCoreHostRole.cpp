// Host role, conference devices and room dock; second content, content view and slides.
#include "core/ClientCore.h"

#include "connection/ContentView.h"
#include "roomdock/RoomDockSessionManager.h"
#include "connection/network/SecondContentControl.h"
#include "system/SlideKeySender.h"
#include "connection/BaseUnitConnectionThread.h"
#include "upserver/streaming/ContentLayout.h"

#include <lol/lol.h>
#include <lol/QtStream.h>

// Connects the core with the services of the current session: host role, room dock, second content
// and content view. Requests fetch their service anew through mfSessionServices() and do nothing,
// or return a default, when the session has none. In the other direction, the two callback setters
// register records whose calls come back through the life guard's token and leave the core as
// signals. Both setters need a connection thread, so they have an effect only once a connection
// exists. Slides take neither path and go straight to the key sender.
void ClientCore::setHostRoleStateCallbacks()
{
    if (!mpConnectionThread)
        return;
    const std::shared_ptr<upserver::HostRoleControl> control = mfSessionServices().hostRoleControl;
    if (!control) {
        LOL_WARNING << "[" << "ClientCore::setHostRoleStateCallbacks" << "] hostrole control is not exist.";
        return;
    }
    auto events = std::make_shared<upserver::HostRoleControl::StateChangeEvents>();
    // The control calls these from the session's events, possibly off the GUI thread and possibly
    // after the core is gone: they reach the core only through the life guard's token.
    const std::weak_ptr<ClientCoreLifeGuard::Token> token = mvLifeGuard.token();
    events->claimHostRequestReply = [token](bool succeeded) {
        ClientCoreLifeGuard::with(token, [succeeded](ClientCore& core) {
            LOL_INFO << "[ClientCore::setHostRoleStateCallbacks] Claim reply " << (succeeded ? "successed" : "rejected");
            // A rejected claim leaves the flag as it was. On success it is set before the signal
            // goes out, so a directly connected slot already sees the claimed state.
            if (succeeded)
                core.mvHostRoleClaimed = true;
            QVariantMap result;
            result.insert(QStringLiteral("Result"),
                          succeeded ? QStringLiteral("Success") : QStringLiteral("RejectedNotAllowed"));
            emit core.hostFlowEventNotified(ClaimHostResult, result);
        });
    };
    events->otherHostClaimed = [token](bool allowTakeover) {
        ClientCoreLifeGuard::with(token, [allowTakeover](ClientCore& core) {
            LOL_INFO << "[ClientCore::setHostRoleStateCallbacks] Other client is host. "
                     << (allowTakeover ? "allow takeover" : "not allow takeover");
            // exchange reads and clears the flag in one step, so the loss is reported only by a
            // core that held the role. If the notice comes twice after a claim, the first call
            // finds true and emits, the second finds false and stays silent.
            if (core.mvHostRoleClaimed.exchange(false))
                emit core.hostFlowEventNotified(HostRoleHasBeenClaimed, QVariantMap());
        });
    };
    events->otherHostLost = [token] {
        ClientCoreLifeGuard::with(token, [](ClientCore&) {
            LOL_INFO << "[ClientCore::setHostRoleStateCallbacks] Host is left. ";
        });
    };
    // The core keeps a reference of its own, so the life of the record does not hang on what the
    // control holds.
    mvHostRoleStateChangeEvents = events;
    control->setStateChangeEvents(events);
}

// Gives the name used in the conference signals for a device type: 0, 1 and 2 are known. For any
// other value it returns false and leaves name untouched, so the result must be checked before
// name is used.
bool ClientCore::conferenceDeviceTypeName(int deviceType, QString& name)
{
    switch (deviceType) {
    case 0:
        name = QStringLiteral("Speakerphone");
        return true;
    case 1:
        name = QStringLiteral("Camera");
        return true;
    case 2:
        name = QStringLiteral("Both");
        return true;
    default:
        return false;
    }
}

void ClientCore::setAppConferenceStatisticCallbacks()
{
    if (!mpConnectionThread)
        return;
    const std::shared_ptr<client::RoomDockSessionManager> manager = mfSessionServices().roomDockSessionManager;
    if (!manager)
        return;
    using DeviceType = lpconference::RoomDockSession::DeviceType;
    using Signal = void (ClientCore::*)(QString, QString);
    // The manager keeps the record as long as the connection; it may call from the room-dock
    // session's thread after the core is gone.
    const std::weak_ptr<ClientCoreLifeGuard::Token> token = mvLifeGuard.token();
    // Builds one callback for each signal, so that the four registrations below share the name
    // lookup and the token. A type without a name, such as 3, ends the call before the core is
    // touched.
    auto relay = [token](Signal signal) {
        return [token, signal](DeviceType type) {
            QString name;
            if (!conferenceDeviceTypeName(int(type), name))
                return;
            // Capturing by reference works because `with` runs the action before it returns. The
            // signal is emitted while the token's mutex is held, and that mutex is not recursive:
            // a directly connected slot must not enter `with` for the same core again, nor destroy
            // the core.
            ClientCoreLifeGuard::with(token, [&](ClientCore& core) { emit(core.*signal)(QStringLiteral("App"), name); });
        };
    };
    client::RoomDockSessionManager::Callbacks callbacks;
    callbacks.deviceCreated = relay(&ClientCore::conferenceDeviceCreated);
    callbacks.deviceRemoved = relay(&ClientCore::conferenceDeviceRemoved);
    callbacks.streamStarted = relay(&ClientCore::conferenceStreamStart);
    callbacks.streamStopped = relay(&ClientCore::conferenceStreamStop);
    manager->registerCallbacks(callbacks);
}

void ClientCore::mpOnPeripheralInfoUpdated(const unifiedprotocol::roomdock::PeripheralInfo& info)
{
    // The record is unpacked into plain values, so receivers of the signal need not know the
    // protocol's type. The order of the arguments must match the signal's declaration, as several
    // neighbours have the same type and a swap would still compile.
    emit peripheralInfoUpdated(info.cameraConnected, info.speakerConnected, info.microphoneConnected, info.cameraName,
                               info.speakerName, info.microphoneName);
}

void ClientCore::mpOnRoomDockStatusUpdated(const unifiedprotocol::roomdock::RoomDockStatus& status)
{
    emit roomDockStatusUpdated(status.roomDockInUse, status.roomDockCameraInUse, status.roomDockSpeakerInUse,
                               status.roomDockMicrophoneInUse, status.roomDockSpeakerMuted,
                               status.roomDockMicrophoneMuted);
}

lpconference::RoomDockSession::PeripheralInfo ClientCore::mfGetRoomDockStatus() const
{
    const std::shared_ptr<client::RoomDockSessionManager> manager = mfSessionServices().roomDockSessionManager;
    // Without a manager the caller gets a default-constructed record, not an error.
    return manager ? manager->getPeripheralInfo() : lpconference::RoomDockSession::PeripheralInfo();
}

void ClientCore::onUcStartMeeting(const QString& sourceInfo)
{
    LOL_DEBUG << "[ClientCore::onUcStartMeeting] " << sourceInfo;
    // Only the start depends on the host flow. onUcStopMeeting removes the content without this
    // check, so content added earlier still goes away when the flow has been switched off in
    // between.
    if (mvHostFlowEnabled)
        addSecondContentToDisplay(sourceInfo);
}

void ClientCore::addSecondContentToDisplay(const QString& sourceInfo)
{
    LOL_DEBUG << "[ClientCore::addSecondContentToDisplay] " << sourceInfo;
    if (const auto control = mfSessionServices().secondContentControl)
        control->addSecondContentToDisplay(sourceInfo);
}

void ClientCore::onUcStopMeeting(const QString&)
{
    LOL_DEBUG << "[ClientCore::onUcStopMeeting]";
    removeSecondContentFromDisplay();
}

// Besides the end of a meeting, mpExitFromCommand uses this as well, so it has to cope with a
// session that has no second content control.
void ClientCore::removeSecondContentFromDisplay()
{
    LOL_DEBUG << "[ClientCore::removeSecondContentFromDisplay]";
    if (const auto control = mfSessionServices().secondContentControl)
        control->removeSecondContentFromDisplay();
}

void ClientCore::mpOnUcMeetingAreaChanged(const QRect& rect)
{
    if (const auto control = mfSessionServices().secondContentControl)
        control->setSecondContentCrop(rect);
}

std::shared_ptr<upserver::HostRoleControl> ClientCore::mfGetHostRoleControl() const
{
    return mfSessionServices().hostRoleControl;
}

bool ClientCore::mfIsAppConferencingSupported() const
{
    const std::shared_ptr<client::RoomDockSessionManager> manager = mfSessionServices().roomDockSessionManager;
    return manager && manager->isAppConferencingSupported();
}

void ClientCore::mpSetHostFlowLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second)
{
    // Recorded before the check below, so a layout asked for while the host flow is off is still
    // recorded. Each layout is written as z-order, position and size: "0 0,0,1920x1080 1
    // 10,20,640x360" puts the second one at 10,20 with z-order 1.
    record(QStringLiteral("mpSetHostFlowLayout %1 %2,%3,%4x%5 %6 %7,%8,%9x%10")
               .arg(first.zOrder).arg(first.x).arg(first.y).arg(first.width).arg(first.height)
               .arg(second.zOrder).arg(second.x).arg(second.y).arg(second.width).arg(second.height));
    if (!mvHostFlowEnabled)
        return;
    if (const auto control = mfSessionServices().secondContentControl)
        control->setLayout(first, second);
}

std::shared_ptr<client::ContentView> ClientCore::mfGetContentView() const
{
    return mfSessionServices().contentView;
}

void ClientCore::mpStopContentView(const QString& reason)
{
    const std::shared_ptr<client::ContentView> view = mfGetContentView();
    // A view that was not started is left alone, so contentViewStopped is emitted only when
    // something was really stopped.
    if (!view || !view->isContentViewStarted())
        return;
    // The frame callback is replaced by an empty one first, so that a frame arriving during the
    // stop no longer reaches the old receiver.
    view->setOnFrameReceived(client::ContentView::FrameCallback());
    view->stopContentView();
    emit contentViewStopped(reason);
}

void ClientCore::mpSetContentSource(const QString& source)
{
    record(QStringLiteral("mpSetContentSource ") + source);
    // The slot is looked up by name and queued, so this returns before the request is carried out.
    // The warning covers only a call that could not be queued, for example because no slot of that
    // name and argument exists. Without a connection the source is just recorded.
    if (mpConnectionThread &&
        !QMetaObject::invokeMethod(mpConnectionThread.get(), "setContentSourceRequest", Qt::QueuedConnection,
                                   Q_ARG(QString, source)))
        LOL_WARNING << "[ClientCore::mpSetContentSource] The connection takes no content source request";
}

void ClientCore::mpOnShowNextSlide()
{
    LOL_INFO << "[ClientCore::onShowNextSlide]";
    client::SlideKeySender::instance().showNextSlide();
}

void ClientCore::mpOnShowPreviousSlide()
{
    LOL_INFO << "[ClientCore::onShowPreviousSlide]";
    client::SlideKeySender::instance().showPreviousSlide();
}
