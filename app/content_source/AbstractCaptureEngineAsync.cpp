#include "content_source/AbstractCaptureEngineAsync.h"

#include "content_source/EngineClock.h"

#include <lol/lol.h>

namespace content_source {

AbstractCaptureEngineAsync::AbstractCaptureEngineAsync(int64_t sourceId, std::shared_ptr<EngineClock> clock)
    : CaptureEngineBase(sourceId, std::move(clock))
{
}

IContentSource::RenderResult AbstractCaptureEngineAsync::setCropRect(int32_t, int32_t, int32_t, int32_t)
{
    return NotImplemented;
}

Rect AbstractCaptureEngineAsync::getCropRect() const
{
    return {};
}

void AbstractCaptureEngineAsync::notifyFrameReady()
{
    std::lock_guard<std::mutex> lock(m_commandMutex);
    m_frameReady = true;
    m_commandCondition.notify_all();
}

void AbstractCaptureEngineAsync::workerThread()
{
    for (;;) {
        SourceRequest request;
        if (takeCommand(request)) {
            switch (request) {
            case SourceRequest::Close: {
                // A signal this run did not pass on belongs to its pictures: reopened, the engine
                // starts from empty buffers, and the signal would hand one of them out as a frame.
                std::lock_guard<std::mutex> lock(m_commandMutex);
                m_frameReady = false;
                return;
            }
            case SourceRequest::Start:
                m_lastCaptureNs = m_clock->nowNs();
                m_lastNativeResolution = {};
                break;
            case SourceRequest::SourceLost:
                LOL_ERROR << "[AbstractCaptureEngineAsync::eventDispatchThread] Unexpected SourceRequest::SourceLost.";
                break;
            default:
                break;
            }
            continue;
        }
        const State state = getState();
        if ((state == Opened || state == Started) && isSourceLost()) {
            bool report = false;
            {
                std::lock_guard<std::mutex> lock(m_commandMutex);
                if (m_state == Opened || m_state == Started) {
                    m_state = Lost;
                    report = true;
                }
            }
            if (report)
                if (auto l = listener())
                    l->onSourceLost();
            continue;
        }
        if (state == Started) {
            bool ready = false;
            {
                std::lock_guard<std::mutex> lock(m_commandMutex);
                ready = m_frameReady;
                m_frameReady = false;
            }
            if (ready) {
                if (auto l = listener())
                    l->onFrameUpdated(Success);
                continue;
            }
        }
        idleWait([this] { return m_frameReady && m_state == Started; });
    }
}

} // namespace content_source
