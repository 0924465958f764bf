#include "upserver/UPRoomDockProtocolHandler.h"

#include <lol/lol.h>

#include <exception>

using namespace unifiedprotocol;

namespace upserver {

UPRoomDockProtocolHandler::UPRoomDockProtocolHandler(UPServer* session, RoomDockModuleClient* roomDockModule)
    : _session(session), _roomDockModule(roomDockModule)
{
    qRegisterMetaType<roomdock::PeripheralInfo>("unifiedprotocol::roomdock::PeripheralInfo");
    qRegisterMetaType<roomdock::RoomDockStatus>("unifiedprotocol::roomdock::RoomDockStatus");
}

UPRoomDockProtocolHandler::~UPRoomDockProtocolHandler() = default;

void UPRoomDockProtocolHandler::startRoomDock(const std::string& csrRequest)
{
    if (!_roomDockModule)
        return;
    try {
        _roomDockModule->startRoomDock(csrRequest, 0);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPRoomDockProtocolHandler::startRoomDock] Exception: " << e.what();
    }
}

void UPRoomDockProtocolHandler::stopRoomDock()
{
    if (!_roomDockModule)
        return;
    try {
        _roomDockModule->stopRoomDockNotification();
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPRoomDockProtocolHandler::stopRoomDock] Exception: " << e.what();
    }
}

void UPRoomDockProtocolHandler::startRoomDockReplyEvent(const roomdock::StartRoomDockReply& reply, UserData)
{
    if (reply.isError) {
        LOL_ERROR << "[UPRoomDockProtocolHandler::startRoomDockReplyEvent] Error(" << reply.code
                  << "): " << reply.message;
        return;
    }
    const roomdock::PeripheralInfo& p = reply.peripherals;
    lpconference::RoomDockSession::PeripheralInfo info;
    info.cameraName = p.cameraName;
    info.speakerName = p.speakerName;
    info.microphoneName = p.microphoneName;
    info.cameraConnected = p.cameraConnected;
    info.speakerConnected = p.speakerConnected;
    info.microphoneConnected = p.microphoneConnected;
    LOL_DEBUG << "[UPRoomDockProtocolHandler::startRoomDockReplyEvent] Peripheral name"
              << " Camera: " << p.cameraName << ", Speaker: " << p.speakerName << ", Microphone: " << p.microphoneName;
    emit peripheralInfoUpdated(p);
    const roomdock::RoomDockStatus& s = reply.status;
    if (s.hasDetailedInformation) {
        LOL_DEBUG << "[UPRoomDockProtocolHandler::startRoomDockReplyEvent] InUse "
                  << " Camera: " << s.roomDockCameraInUse << ", Speaker: " << s.roomDockSpeakerInUse
                  << ", Microphone: " << s.roomDockMicrophoneInUse;
        LOL_DEBUG << "[UPRoomDockProtocolHandler::startRoomDockReplyEvent] Muted"
                  << " Speaker: " << s.roomDockSpeakerMuted << ", Microphone: " << s.roomDockMicrophoneMuted;
    }
    emit roomdockReplyReceived(reply.rootCaCertificate, reply.certificate, info);
    emit roomDockInUseNotification(s.roomDockInUse);
}

void UPRoomDockProtocolHandler::roomDockStoppedEvent(const std::string& reason)
{
    emit stopRoomDockNotification(reason);
}

void UPRoomDockProtocolHandler::roomDockUpdatePeripheralsEvent(const roomdock::PeripheralInfo& p)
{
    LOL_DEBUG << "[UPRoomDockProtocolHandler::roomDockUpdatePeripheralsEvent] Connected"
              << " Camera: " << p.cameraConnected << ", Speaker: " << p.speakerConnected
              << ", Microphone: " << p.microphoneConnected;
    LOL_DEBUG << "[UPRoomDockProtocolHandler::roomDockUpdatePeripheralsEvent] Peripheral name"
              << " Camera: " << p.cameraName << ", Speaker: " << p.speakerName << ", Microphone: " << p.microphoneName;
    emit peripheralInfoUpdated(p);
}

void UPRoomDockProtocolHandler::roomDockStatusUpdateEvent(const roomdock::RoomDockStatus& s)
{
    emit roomDockInUseNotification(s.roomDockInUse);
    if (s.hasDetailedInformation) {
        LOL_DEBUG << "[UPRoomDockProtocolHandler::roomDockStatusUpdateEvent] InUse"
                  << " Camera: " << s.roomDockCameraInUse << ", Speaker: " << s.roomDockSpeakerInUse
                  << ", Microphone: " << s.roomDockMicrophoneInUse;
        LOL_DEBUG << "[UPRoomDockProtocolHandler::roomDockStatusUpdateEvent] Muted"
                  << " Speaker: " << s.roomDockSpeakerMuted << ", Microphone: " << s.roomDockMicrophoneMuted;
    }
    emit roomDockStatusUpdated(s);
}

} // namespace upserver
