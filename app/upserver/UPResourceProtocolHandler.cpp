#include "upserver/UPResourceProtocolHandler.h"

#include <lol/lol.h>

#include <exception>
#include <vector>

using namespace unifiedprotocol;

UPResourceProtocolHandler::UPResourceProtocolHandler(UPServer* session, ResourceModuleClient* module)
    : m_session(session), m_module(module)
{
    if (!m_module)
        return;
    m_module->setEventListener(this);
    try {
        m_module->setSenderMaxSegmentSize(kSenderMaxSegmentSize);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UnifiedProtocol] Exception while setting sender max. segment size: " << e.what();
    }
}

UPResourceProtocolHandler::~UPResourceProtocolHandler()
{
    if (m_module && m_module->getEventListener() == this)
        m_module->setEventListener(nullptr);
}

std::uint32_t UPResourceProtocolHandler::sendResource(const QByteArray& data, const QString& mimeType)
{
    if (!m_module)
        return 0;
    ++m_resourceCounter;
    ResourceDescription description;
    description.resourceID = std::to_string(m_resourceCounter);
    description.mimeType = mimeType.toStdString();
    try {
        m_module->addResource(description, std::vector<char>(data.constBegin(), data.constEnd()));
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPResourceProtocolHandler::sendResource] Exception while adding a resource: " << e.what();
    }
    return m_resourceCounter;
}
