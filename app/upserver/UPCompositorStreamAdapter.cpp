/*
 * Passes the stream strategies' calls on to the compositor protocol handler and re-emits the
 * handler's thumbnail signals as its own. It keeps no stream state: each answer is read from the
 * handler at the time of the call.
 */
#include "upserver/UPCompositorStreamAdapter.h"

#include "upserver/UPCompositorProtocolHandler.h"

#include <unifiedprotocol/Enumerations.h>

UPCompositorStreamAdapter::UPCompositorStreamAdapter(std::shared_ptr<UPCompositorProtocolHandler> handler)
    : m_handler(std::move(handler))
{
    // Signal connected to signal: the arguments pass through unchanged, and no slot here needs
    // keeping in step.
    connect(m_handler.get(), &UPCompositorProtocolHandler::sgStartThumbnails, this, &StreamCompositor::sgStartThumbnails);
    connect(m_handler.get(), &UPCompositorProtocolHandler::sgStopThumbnails, this, &StreamCompositor::sgStopThumbnails);
}

void UPCompositorStreamAdapter::addToDisplay(upserver::StreamType type, bool only)
{
    // "Only this source" is the full-screen layout; otherwise the Base Unit places it.
    m_handler->addToDisplay(type, only ? unifiedprotocol::LO_FULL : unifiedprotocol::LO_AUTO);
}

void UPCompositorStreamAdapter::startNegotiation(upserver::StreamType type)
{
    m_handler->startNegotiation(type);
}

void UPCompositorStreamAdapter::removeFromDisplay(upserver::StreamType type)
{
    m_handler->removeFromDisplay(type);
}

bool UPCompositorStreamAdapter::takeBackPending(upserver::StreamType type) const
{
    return m_handler->takeBackPending(type);
}

void UPCompositorStreamAdapter::setStreamDescription(upserver::StreamType type, const UPStreamDescription& description)
{
    m_handler->setStreamDescription(type, description);
}

void UPCompositorStreamAdapter::sendThumbnail(int width, int height, int thumbnailType, const std::vector<uint8_t>& bytes)
{
    // The handler takes char where the strategies supply uint8_t, so the image is copied byte for
    // byte.
    m_handler->sendThumbnail(width, height, thumbnailType, std::vector<char>(bytes.begin(), bytes.end()));
}

std::vector<QSize> UPCompositorStreamAdapter::getDisplays() const
{
    std::vector<QSize> sizes;
    // Only width and height are kept, in the handler's order; no displays give an empty list.
    for (const unifiedprotocol::ReceiverDisplayParams& display : m_handler->getDisplays())
        sizes.emplace_back(int(display.width), int(display.height));
    return sizes;
}

void UPCompositorStreamAdapter::requestTargetResolution(const QSize& resolution)
{
    // Emits the handler's own signal, so whatever is connected there also receives resolutions
    // requested here.
    emit m_handler->sgTargetResolutionChanged(resolution);
}
