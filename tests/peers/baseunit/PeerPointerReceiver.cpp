#include "PeerPointerReceiver.h"

using namespace unifiedprotocol;

namespace baseunitpeer {

PeerPointerReceiver::PeerPointerReceiver(PointerModuleServer* module, std::string identity)
    : m_module(module), m_identity(std::move(identity))
{
    if (m_module)
        m_module->setEventListener(this);
}

PeerPointerReceiver::~PeerPointerReceiver()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

const PointerNotificationParams* PeerPointerReceiver::lastShape() const
{
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if (it->description && it->pointer.containsCursorDescription)
            return &it->pointer;
    return nullptr;
}

void PeerPointerReceiver::pointerCoordinatesEvent(const PointerCoordinatesParams& coordinates)
{
    PeerPointerEvent event;
    event.pointer.pointerID = coordinates.pointerID;
    event.pointer.x = coordinates.x;
    event.pointer.y = coordinates.y;
    event.pointer.visible = coordinates.visible;
    m_events.push_back(std::move(event));
}

void PeerPointerReceiver::pointerDescriptionEvent(const PointerNotificationParams& pointer)
{
    m_events.push_back(PeerPointerEvent{true, pointer});
}

void PeerPointerReceiver::startPointerRequestEvent(std::shared_ptr<PointerModuleServer::IncomingStartPointer> request)
{
    ++m_starts;
    request->sendReply(m_identity);
}

void PeerPointerReceiver::stopPointerRequestEvent(std::shared_ptr<PointerModuleServer::IncomingStopPointer> request)
{
    request->sendReply();
}

} // namespace baseunitpeer
