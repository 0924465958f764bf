/*
 * Stands in for a real source by returning fixed answers and keeping no state. Nothing here starts
 * a thread, stores a listener or changes a value, so calls can come in any order and have the same
 * result.
 */
#pragma once

#include "content_source/IContentSource.h"

namespace content_source {

// The source of "nothing to capture": permanently Lost; every setter answers NotSupported.
class NullContentSource : public IContentSource {
public:
    void setEventListener(std::weak_ptr<EventListener>) override {}
    // Id 0 goes together with SourceTypeNone, so the type tells this source apart.
    int64_t getSourceId() const override { return 0; }
    int32_t getSourceType() const override { return SourceTypeNone; }
    Size getNativeResolution() const override { return {}; }
    int32_t getNativeRotation() const override { return 0; }
    ColorFormat getNativeColorFormat() const override { return Unknown; }
    RenderResult setOutputResolution(int32_t, int32_t) override { return NotSupported; }
    Size getOutputResolution() const override { return {}; }
    RenderResult setRotation(int32_t) override { return NotSupported; }
    int32_t getRotation() const override { return 0; }
    RenderResult setOutputColorFormat(ColorFormat) override { return NotSupported; }
    ColorFormat getOutputColorFormat() const override { return Unknown; }
    RenderResult setFrameInterval(int64_t, int64_t) override { return NotSupported; }
    int64_t getMinimumFrameInterval() const override { return 0; }
    int64_t getMaximumFrameInterval() const override { return 0; }
    RenderResult setAspectRatioMode(AspectRatioMode) override { return NotSupported; }
    AspectRatioMode getAspectRatioMode() const override { return KeepAspectRatio; }
    // Answers NotImplemented where the other setters answer NotSupported, so a caller testing for
    // one code alone does not match both.
    RenderResult setCropRect(int32_t, int32_t, int32_t, int32_t) override { return NotImplemented; }
    Rect getCropRect() const override { return {}; }
    // Refuses like start, while close and stop do nothing, so a caller may run its usual teardown
    // after the refusal.
    RenderResult open() override { return NotSupported; }
    void close() override {}
    RenderResult start() override { return NotSupported; }
    void stop() override {}
    // An empty pointer, so callers must test the frame before reading it.
    std::shared_ptr<Frame> getFrame() override { return {}; }
    State getState() const override { return Lost; }
};

} // namespace content_source
