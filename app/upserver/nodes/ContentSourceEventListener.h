#pragma once

#include "content_source/IContentSource.h"

namespace upserver {

class VideoSourceNode;

// The capture engine's listener of a source node, which owns it (the engine holds it weakly and is
// deleted before it). Runs on the engine's thread.
class ContentSourceEventListener : public content_source::IContentSource::EventListener {
public:
    explicit ContentSourceEventListener(VideoSourceNode* node) : node(node) {}
    void onFrameUpdated(content_source::IContentSource::RenderResult status) override;
    void onSourceLost() override;
    void onNativeResolutionChanged(int32_t width, int32_t height) override;
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override;

private:
    VideoSourceNode* node;
};

} // namespace upserver
