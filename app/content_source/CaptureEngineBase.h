#pragma once

#include "content_source/IContentSource.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace content_source {

class EngineClock;

// What the synchronous and the asynchronous engine bases share: settings, state machine, command
// queue and the worker thread's life. Lock order: settings mutex, then command mutex, never the
// reverse. The state is written only under the command mutex.
class CaptureEngineBase : public IContentSource {
public:
    ~CaptureEngineBase() override;

    void setEventListener(std::weak_ptr<EventListener> listener) override;
    int64_t getSourceId() const override { return m_sourceId; }
    int32_t getSourceType() const override { return doGetSourceType(); }
    Size getNativeResolution() const override { return doGetNativeResolution(); }
    int32_t getNativeRotation() const override { return doGetNativeRotation(); }
    ColorFormat getNativeColorFormat() const override { return doGetNativeColorFormat(); }
    RenderResult setOutputResolution(int32_t width, int32_t height) override;
    Size getOutputResolution() const override;
    RenderResult setRotation(int32_t rotation) override;
    int32_t getRotation() const override;
    RenderResult setOutputColorFormat(ColorFormat format) override;
    ColorFormat getOutputColorFormat() const override;
    RenderResult setFrameInterval(int64_t minimumMs, int64_t maximumMs) override;
    int64_t getMinimumFrameInterval() const override;
    int64_t getMaximumFrameInterval() const override;
    RenderResult setAspectRatioMode(AspectRatioMode mode) override;
    AspectRatioMode getAspectRatioMode() const override;
    RenderResult open() override;
    void close() override;
    RenderResult start() override;
    void stop() override;
    std::shared_ptr<Frame> getFrame() override;
    State getState() const override;

protected:
    CaptureEngineBase(int64_t sourceId, std::shared_ptr<EngineClock> clock);

    virtual int32_t doGetSourceType() const = 0;
    virtual Size doGetNativeResolution() const = 0;
    virtual int32_t doGetNativeRotation() const = 0;
    virtual ColorFormat doGetNativeColorFormat() const = 0;
    virtual bool isOutputResolutionSupported(int32_t width, int32_t height) const = 0;
    virtual bool isRotationSupported(int32_t rotation) const = 0;
    virtual bool isOutputColorFormatSupported(ColorFormat format) const = 0;
    virtual bool isFrameIntervalSupported(int64_t minimumMs, int64_t maximumMs) const = 0;
    virtual bool isAspectRatioModeSupported(AspectRatioMode mode) const = 0;
    virtual bool isSourceLost() = 0;
    virtual RenderResult doOpen() = 0;
    virtual RenderResult doClose() = 0;
    virtual RenderResult doStart() = 0;
    virtual RenderResult doStop() = 0;
    virtual std::shared_ptr<Frame> doGetFrame() = 0;

    // The worker thread's loop; returns when it takes SourceRequest::Close.
    virtual void workerThread() = 0;

    // Ends the worker thread (state Closed, Close queued, joined). Derived destructors call close()
    // first; the base destructor calls this.
    void shutdownWorker();
    // Takes the oldest command under the command mutex; false when there is none.
    bool takeCommand(SourceRequest& request);
    void queueCommandLocked(SourceRequest request);
    // Told of every queued command, under the command mutex: an engine that waits for its source
    // beside the command queue ends that wait here. Takes no lock.
    virtual void commandQueued() {}
    std::shared_ptr<EventListener> listener() const;
    // Waits up to 1000 ms or until `woken` holds; the idle wait of the worker thread.
    void idleWait(const std::function<bool()>& extraWake);

    const int64_t m_sourceId;
    std::shared_ptr<EngineClock> m_clock;

    mutable std::recursive_mutex m_settingsMutex; // recursive: hooks read settings while open() holds it
    mutable std::mutex m_commandMutex;
    std::condition_variable m_commandCondition;
    std::deque<SourceRequest> m_commands;
    State m_state = Closed;

    // Settings, guarded by the settings mutex.
    Size m_outputResolution;
    int32_t m_rotation = 0;
    int64_t m_minimumFrameInterval = 33;
    int64_t m_maximumFrameInterval = 2147483647000LL;
    int32_t m_outputColorFormat = Unknown;
    int32_t m_aspectRatioMode = IgnoreAspectRatio;

    // Worker-thread state.
    int64_t m_lastCaptureNs = 0;
    Size m_lastNativeResolution;

private:
    mutable std::mutex m_listenerMutex;
    std::weak_ptr<EventListener> m_listener;
    std::thread m_thread;
};

} // namespace content_source
