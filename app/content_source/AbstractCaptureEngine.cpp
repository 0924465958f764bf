#include "content_source/AbstractCaptureEngine.h"

#include "content_source/EngineClock.h"

#include <algorithm>
#include <limits>

namespace content_source {
namespace {

constexpr int64_t kNsPerMs = 1000000;
// After a capture, how long a source that tells of its changes is repeated at the minimum interval.
constexpr int64_t kSettlingNs = 2000 * kNsPerMs;

int64_t addSaturated(int64_t a, int64_t b)
{
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b)
        return std::numeric_limits<int64_t>::max();
    return a + b;
}

int64_t msToNs(int64_t ms)
{
    if (ms > std::numeric_limits<int64_t>::max() / kNsPerMs)
        return std::numeric_limits<int64_t>::max();
    return ms * kNsPerMs;
}

} // namespace

AbstractCaptureEngine::AbstractCaptureEngine(int64_t sourceId, std::shared_ptr<EngineClock> clock)
    : CaptureEngineBase(sourceId, std::move(clock))
{
}

IContentSource::RenderResult AbstractCaptureEngine::setCropRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    m_cropRect = {x, y, width, height};
    return Success;
}

Rect AbstractCaptureEngine::getCropRect() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return m_cropRect;
}

void AbstractCaptureEngine::workerThread()
{
    for (;;) {
        SourceRequest request;
        if (takeCommand(request)) {
            switch (request) {
            case SourceRequest::Close:
                return;
            case SourceRequest::Start:
                m_lastCaptureNs = m_clock->nowNs() - msToNs(getMinimumFrameInterval());
                m_lastNativeResolution = {};
                m_captureDue = true;
                m_lastRepeatNs = 0;
                break;
            case SourceRequest::SourceLost:
                if (auto l = listener())
                    l->onSourceLost();
                break;
            default:
                break;
            }
            continue;
        }
        const State state = getState();
        if (state == Opened || state == Started) {
            if (isSourceLost()) {
                std::lock_guard<std::mutex> lock(m_commandMutex);
                if (m_state == Opened || m_state == Started) {
                    m_state = Lost;
                    queueCommandLocked(SourceRequest::SourceLost);
                }
                continue;
            }
            if (state == Started) {
                frameStep();
                const Size native = doGetNativeResolution();
                if (native != m_lastNativeResolution) {
                    m_lastNativeResolution = native;
                    if (auto l = listener())
                        l->onNativeResolutionChanged(native.width, native.height);
                }
                continue;
            }
        }
        idleWait({});
    }
}

bool AbstractCaptureEngine::waitForCommandUntil(int64_t deadlineNs, bool alsoWhenNotStarted)
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    return m_clock->waitUntil(m_commandCondition, lock, deadlineNs, [&] {
        return !m_commands.empty() || (alsoWhenNotStarted && m_state != Started);
    });
}

bool AbstractCaptureEngine::commandPending() const
{
    std::lock_guard<std::mutex> lock(m_commandMutex);
    return !m_commands.empty() || m_state != Started;
}

void AbstractCaptureEngine::frameStep()
{
    const int64_t earliest = addSaturated(m_lastCaptureNs, msToNs(getMinimumFrameInterval()));
    const int64_t latest = addSaturated(m_lastCaptureNs, msToNs(getMaximumFrameInterval()));
    const int64_t now = m_clock->nowNs();
    if (waitForCommandUntil(earliest > now ? earliest : now + kNsPerMs, false))
        return;
    // After a frame, a source that tells of its changes is captured only when it changed. A round
    // that hears of none in time hands out the last frame again: the listener hears of a frame whose
    // picture (and time stamp) is the one it had, and nothing is captured. For a while after a
    // capture the repeats come at the minimum interval (a consumer may still be refining that
    // picture, as an encoder does), later at the maximum; a repeat never delays the next capture
    // beyond the minimum interval since the last one.
    if (m_lastResult == Success && !m_captureDue) {
        const bool settling = m_clock->nowNs() - m_lastCaptureNs < kSettlingNs;
        const int64_t repeatDue = addSaturated(std::max(m_lastCaptureNs, m_lastRepeatNs),
                                               msToNs(settling ? getMinimumFrameInterval() : getMaximumFrameInterval()));
        const SourceChange change = waitForSourceChange(repeatDue);
        if (change != SourceChange::Unknown && commandPending())
            return;
        if (change == SourceChange::Unchanged) {
            m_lastRepeatNs = m_clock->nowNs();
            if (auto l = listener())
                l->onFrameUpdated(Success);
            return;
        }
    }
    m_lastCaptureNs = m_clock->nowNs();

    if (getAspectRatioMode() == KeepNativeSize) {
        const Size native = doGetNativeResolution();
        setOutputResolution(native.width, native.height);
        doResizeOutputBuffers();
    }

    const RenderResult result = doUpdateFrame();
    if (result == Success) {
        m_lastResult = Success;
        m_captureDue = false;
        if (auto l = listener())
            l->onFrameUpdated(Success);
        return;
    }
    if (result == Unavailable) {
        if (m_lastResult != Unavailable) {
            m_lastResult = Unavailable;
            if (auto l = listener())
                l->onSourceMinimized();
        }
        return;
    }
    m_lastResult = result;
    if (latest > m_clock->nowNs() && waitForCommandUntil(latest, true))
        return;
    m_lastCaptureNs = m_clock->nowNs();
    const RenderResult retry = doUpdateFrame();
    m_lastResult = retry;
    if (auto l = listener()) {
        l->onFrameUpdated(retry);
        // A window minimised between the two attempts is reported here, or never: the next rounds
        // find the last result already minimised.
        if (retry == Unavailable)
            l->onSourceMinimized();
    }
}

} // namespace content_source
