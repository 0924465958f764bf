#pragma once

#include "content_source/CaptureEngineBase.h"

namespace content_source {

// Base of the engines that capture on demand: its own worker thread paces the capture between the
// minimum and maximum frame interval and calls doUpdateFrame.
class AbstractCaptureEngine : public CaptureEngineBase {
public:
    RenderResult setCropRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    Rect getCropRect() const override;

protected:
    explicit AbstractCaptureEngine(int64_t sourceId, std::shared_ptr<EngineClock> clock = {});

    // Called after the output resolution followed the native size (mode KeepNativeSize).
    virtual void doResizeOutputBuffers() = 0;
    // Captures one frame into the engine's buffers. Worker thread.
    virtual RenderResult doUpdateFrame() = 0;

    enum class SourceChange { Unknown, Changed, Unchanged };
    // Waits until the source tells of a change of its picture, a command is queued (commandQueued
    // ends the wait) or the engine clock reaches deadlineNs. Unknown (the default, at once): the
    // source tells nothing, so every round captures. Worker thread.
    virtual SourceChange waitForSourceChange(int64_t /*deadlineNs*/) { return SourceChange::Unknown; }

    void workerThread() override;

private:
    void frameStep();
    bool waitForCommandUntil(int64_t deadlineNs, bool alsoWhenNotStarted);
    bool commandPending() const;

    Rect m_cropRect;
    RenderResult m_lastResult = WrongState;
    bool m_captureDue = true; // the first round after a start captures whatever the source tells
    int64_t m_lastRepeatNs = 0; // the last frame handed out again without a capture
};

} // namespace content_source
