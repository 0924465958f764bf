#include "PeerRemoteControlSender.h"

#include <exception>

using namespace unifiedprotocol;

namespace baseunitpeer {

PeerRemoteControlSender::PeerRemoteControlSender(RemoteControlModuleServer* module) : m_module(module)
{
    if (m_module)
        m_module->setEventListener(this);
}

PeerRemoteControlSender::~PeerRemoteControlSender()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

bool PeerRemoteControlSender::sendPresentation(PresentationAction action)
{
    if (!m_module)
        return false;
    try {
        m_module->sendPresentationNotification(action);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PeerRemoteControlSender::sendTouches(const std::vector<TouchNotificationParams>& touches)
{
    if (!m_module)
        return false;
    try {
        m_module->sendTouchNotification(touches);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace baseunitpeer
