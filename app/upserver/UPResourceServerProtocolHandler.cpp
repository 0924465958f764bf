#include "upserver/UPResourceServerProtocolHandler.h"

#include <lol/lol.h>
#include <unifiedprotocol/Enumerations.h>

#include <exception>

using namespace unifiedprotocol;

UPResourceServerProtocolHandler::UPResourceServerProtocolHandler(UPServer* session, ResourceModuleServer* module)
    : m_session(session), m_module(module)
{
    if (!m_module)
        return;
    m_module->setEventListener(this);
    try {
        BufferingCapability capability;
        capability.maxSizeTotal = kMaxSizeTotal;
        capability.maxSizeSegment = kMaxSizeSegment;
        capability.supportedMimeTypes = {MIME_ANY};
        m_module->setBufferingCapability(capability);
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPResourceServerProtocolHandler::UPResourceServerProtocolHandler] Exception while trying to set "
                     "buffering caps. "
                  << e.what();
    }
}

UPResourceServerProtocolHandler::~UPResourceServerProtocolHandler()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

void UPResourceServerProtocolHandler::addResourceEvent(const ResourceTransfer&, uint32_t, bool& accept,
                                                       bool& deliverSegments, uint32_t&, std::string&)
{
    LOL_DEBUG << "[UPResourceServerProtocolHandler::addResourceEvent]";
    accept = true;
    deliverSegments = true;
}

void UPResourceServerProtocolHandler::resourceSegmentEvent(const ResourceTransfer& transfer, uint32_t totalSize,
                                                           uint32_t, uint32_t, const std::vector<char>& bytes, uint32_t)
{
    emit sgDataReceived(QString::fromStdString(transfer.resourceID),
                        QByteArray(bytes.data(), static_cast<int>(bytes.size())), totalSize);
}

void UPResourceServerProtocolHandler::bufferedResourceEvent(const ResourceTransfer&, const std::vector<char>&)
{
    LOL_DEBUG << "[UPResourceServerProtocolHandler::bufferedResourceEvent]";
}

void UPResourceServerProtocolHandler::removeAllResourcesRequestEvent(std::shared_ptr<RMS::RemoveAllResourcesRequest>)
{
    // Released unanswered on purpose.
}

void UPResourceServerProtocolHandler::removeResourceRequestEvent(std::shared_ptr<RMS::RemoveResourceRequest>)
{
    // Released unanswered on purpose.
}
