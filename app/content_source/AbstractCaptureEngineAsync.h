#pragma once

#include "content_source/CaptureEngineBase.h"

namespace content_source {

// Base of the engines that capture on threads of their own and only signal new frames
// (notifyFrameReady); its worker thread turns the signal into onFrameUpdated events.
class AbstractCaptureEngineAsync : public CaptureEngineBase {
public:
    // Not available on these engines: answers NotImplemented and keeps nothing.
    RenderResult setCropRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    Rect getCropRect() const override;

protected:
    explicit AbstractCaptureEngineAsync(int64_t sourceId, std::shared_ptr<EngineClock> clock = {});

    // Any thread. Sets the frame-ready flag and wakes the dispatch thread, both under the command
    // mutex, so a signal between the dispatch thread's test and its wait is not lost.
    void notifyFrameReady();

    void workerThread() override;

private:
    bool m_frameReady = false; // guarded by the command mutex
};

} // namespace content_source
