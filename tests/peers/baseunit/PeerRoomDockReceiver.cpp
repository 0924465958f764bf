#include "PeerRoomDockReceiver.h"

using namespace unifiedprotocol;

namespace baseunitpeer {

void PeerRoomDockReceiver::startRoomDockRequestEvent(std::shared_ptr<RoomDockModuleServer::IncomingStartRoomDock> request)
{
    m_csrRequests.push_back(request->getCsrRequest());
    if (m_errorCode != 0)
        request->sendError(m_errorCode);
    else
        request->sendReply(m_reply);
}

void PeerRoomDockReceiver::sendStatus(const roomdock::RoomDockStatus& status)
{
    if (m_module)
        m_module->roomDockStatusUpdateNotification(status);
}

void PeerRoomDockReceiver::sendPeripherals(const roomdock::PeripheralInfo& peripherals)
{
    if (m_module)
        m_module->roomDockUpdatePeripheralsNotification(peripherals);
}

void PeerRoomDockReceiver::sendStopped(const std::string& reason)
{
    if (m_module)
        m_module->roomDockStoppedNotification(reason);
}

} // namespace baseunitpeer
