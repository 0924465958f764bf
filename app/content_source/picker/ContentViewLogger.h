#pragma once

#include <cstdint>
#include <functional>

namespace client {

// What the content view's image provider reports about the pictures it receives.
class IContentViewLogger {
public:
    virtual ~IContentViewLogger() = default;
    // A new content view begins.
    virtual void contentViewStarted() = 0;
    // One picture arrived.
    virtual void contentViewFrameReceived() = 0;
};

class NullContentViewLogger : public IContentViewLogger {
public:
    void contentViewStarted() override {}
    void contentViewFrameReceived() override {}
};

// Logs the delay of the first picture after a start and, every 5 s or more, the picture rate.
// Called under the image provider's lock, from one thread at a time.
class ContentViewLogger : public IContentViewLogger {
public:
    // Milliseconds of a monotonic clock; empty: the steady clock.
    using Clock = std::function<int64_t()>;

    explicit ContentViewLogger(Clock clock = {});
    void contentViewStarted() override;
    void contentViewFrameReceived() override;

private:
    void contentViewFirstFrameLogging(int64_t ms);
    void contentViewFPSLogging(int64_t ms);
    void restartTimer();

    Clock m_clock;
    int64_t m_timerStart = 0;
    bool m_timerValid = false;
    uint32_t m_frameCount = 0;
    bool m_firstFramePending = true;
};

} // namespace client
