// The session's media: the stream settings, the captured screen and the stream strategy live in
// UPSessionMedia; this file ties it to the session's compositor and moderation handlers.
#include "upserver/UPServer.h"

#include "upserver/UPCompositorProtocolHandler.h"
#include "upserver/UPCompositorStreamAdapter.h"
#include "upserver/UPModerationProtocolHandler.h"
#include "upserver/streaming/UPMouseGrabber.h"
#include "upserver/streaming/UPSessionMedia.h"

#include <unifiedprotocol/Protocol.h>

void UPServer::createSessionMedia()
{
    m_media = std::make_unique<upserver::UPSessionMedia>(m_baseUnitAddress, m_connectionClient.get(),
                                                         m_isButtonConnection);
    m_media->setConnectedQuery([this] { return m_connectionState.load() == Connected; });
    connect(m_media.get(), &upserver::UPSessionMedia::sgContentOnDisplay, this, &UPServer::sgIsOnDisplay);
    connect(m_media.get(), &upserver::UPSessionMedia::sgContentNotOnDisplay, this, &UPServer::sgIsNotOnDisplay);
    connect(m_media.get(), &upserver::UPSessionMedia::sgContentPictureLost, this, &UPServer::sgContentPictureLost);
    // A pause ends with its share (stopped, taken back, refused or failed): the next share is live,
    // as the window then says.
    const auto endPause = [this] {
        if (m_grabbingPaused.load())
            setGrabbingPaused(false);
    };
    connect(m_media.get(), &upserver::UPSessionMedia::sgContentNotOnDisplay, this,
            [endPause](upserver::StreamType type, unifiedprotocol::ErrorCodes) {
                if (type == upserver::Content)
                    endPause();
            });
    connect(m_media.get(), &upserver::UPSessionMedia::sgContentTakenBack, this, endPause);
    connect(m_media.get(), &upserver::UPSessionMedia::sgContentPictureLost, this, endPause);
    // The local pointer, polled while the captured frames do not hold it, goes to the pointer handler.
    if (UPMouseGrabber* grabber = m_media->mouseGrabber()) {
        connect(grabber, &UPMouseGrabber::sgMouseChanged, this, &UPServer::onMouseChanged);
        connect(grabber, &UPMouseGrabber::sgResetMouseCursors, this, &UPServer::onResetMouseCursors);
    }
    // Touches on the room display drive the local pointer over the shared display or window.
    connect(this, &UPServer::sgTouchUpdated, m_media.get(), &upserver::UPSessionMedia::onTouchUpdated);
}

void UPServer::attachCompositorToMedia()
{
    UPCompositorProtocolHandler* handler = m_compositorHandler.get();
    upserver::UPSessionMedia* media = m_media.get();
    connect(handler, &UPCompositorProtocolHandler::sgActualStreamDescriptionChanged, media,
            &upserver::UPSessionMedia::onActualStreamDescriptionChanged);
    connect(handler, &UPCompositorProtocolHandler::sgTargetResolutionChanged, media,
            &upserver::UPSessionMedia::onTargetResolutionChanged);
    connect(handler, &UPCompositorProtocolHandler::sgNativeResolutionOfReceiverChanged, media,
            &upserver::UPSessionMedia::onNativeResolutionOfReceiverChanged);
    connect(handler, &UPCompositorProtocolHandler::sgMaximumFrameRateReceived, media,
            &upserver::UPSessionMedia::setBaseUnitMaximumFrameRate);
    const unifiedprotocol::Version version = m_protocol ? m_protocol->getVersion() : unifiedprotocol::Version(1, 0);
    media->setCompositor(std::make_shared<UPCompositorStreamAdapter>(m_compositorHandler), version);
}

void UPServer::attachModerationToMedia()
{
    m_media->setModeration(m_moderationHandler);
}
