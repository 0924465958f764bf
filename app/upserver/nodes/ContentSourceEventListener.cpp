#include "upserver/nodes/ContentSourceEventListener.h"

#include "upserver/nodes/VideoSourceNode.h"

namespace upserver {

void ContentSourceEventListener::onFrameUpdated(content_source::IContentSource::RenderResult status)
{
    if (status == content_source::IContentSource::Success)
        node->onEngineFrameUpdated();
}

void ContentSourceEventListener::onSourceLost()
{
    node->onEngineSourceLost();
}

void ContentSourceEventListener::onNativeResolutionChanged(int32_t width, int32_t height)
{
    node->onEngineNativeResolutionChanged(width, height);
}

void ContentSourceEventListener::onSourceMinimized()
{
    node->onEngineSourceMinimized();
}

} // namespace upserver
