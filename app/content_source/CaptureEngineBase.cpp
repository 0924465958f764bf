#include "content_source/CaptureEngineBase.h"

#include "content_source/EngineClock.h"

#include <lol/lol.h>

#include <chrono>

namespace content_source {

CaptureEngineBase::CaptureEngineBase(int64_t sourceId, std::shared_ptr<EngineClock> clock)
    : m_sourceId(sourceId)
    , m_clock(clock ? std::move(clock) : steadyEngineClock())
{
}

CaptureEngineBase::~CaptureEngineBase()
{
    shutdownWorker();
}

void CaptureEngineBase::shutdownWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_commandMutex);
        m_state = Closed;
        if (m_thread.joinable())
            queueCommandLocked(SourceRequest::Close);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void CaptureEngineBase::setEventListener(std::weak_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listener = std::move(listener);
}

std::shared_ptr<IContentSource::EventListener> CaptureEngineBase::listener() const
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    return m_listener.lock();
}

IContentSource::RenderResult CaptureEngineBase::setOutputResolution(int32_t width, int32_t height)
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (m_aspectRatioMode != KeepNativeSize) {
        if (getState() != Closed)
            return WrongState;
        if (!isOutputResolutionSupported(width, height))
            return InvalidArgument;
    }
    if (width < 1 || height < 1)
        return InvalidArgument;
    m_outputResolution = {width, height};
    return Success;
}

Size CaptureEngineBase::getOutputResolution() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return m_outputResolution;
}

IContentSource::RenderResult CaptureEngineBase::setRotation(int32_t rotation)
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (getState() != Closed)
        return WrongState;
    if (!isRotationSupported(rotation))
        return InvalidArgument;
    m_rotation = rotation;
    return Success;
}

int32_t CaptureEngineBase::getRotation() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return m_rotation;
}

IContentSource::RenderResult CaptureEngineBase::setOutputColorFormat(ColorFormat format)
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (getState() != Closed)
        return WrongState;
    if (!isOutputColorFormatSupported(format))
        return InvalidArgument;
    m_outputColorFormat = format;
    return Success;
}

ColorFormat CaptureEngineBase::getOutputColorFormat() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return static_cast<ColorFormat>(m_outputColorFormat);
}

IContentSource::RenderResult CaptureEngineBase::setFrameInterval(int64_t minimumMs, int64_t maximumMs)
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (getState() != Closed)
        return WrongState;
    if (minimumMs > maximumMs || !isFrameIntervalSupported(minimumMs, maximumMs))
        return InvalidArgument;
    m_minimumFrameInterval = minimumMs;
    m_maximumFrameInterval = maximumMs;
    return Success;
}

int64_t CaptureEngineBase::getMinimumFrameInterval() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return m_minimumFrameInterval;
}

int64_t CaptureEngineBase::getMaximumFrameInterval() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return m_maximumFrameInterval;
}

IContentSource::RenderResult CaptureEngineBase::setAspectRatioMode(AspectRatioMode mode)
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (getState() != Closed)
        return WrongState;
    if (!isAspectRatioModeSupported(mode))
        return InvalidArgument;
    m_aspectRatioMode = mode;
    return Success;
}

AspectRatioMode CaptureEngineBase::getAspectRatioMode() const
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    return static_cast<AspectRatioMode>(m_aspectRatioMode);
}

IContentSource::RenderResult CaptureEngineBase::open()
{
    std::unique_lock<std::recursive_mutex> settings(m_settingsMutex, std::try_to_lock);
    if (!settings.owns_lock())
        return Unavailable;
    if (getState() != Closed)
        return WrongState;
    const RenderResult result = doOpen();
    if (result != Success)
        return result;
    if (m_thread.joinable())
        return Unavailable;
    m_thread = std::thread([this] { workerThread(); });
    std::lock_guard<std::mutex> lock(m_commandMutex);
    m_state = Opened;
    queueCommandLocked(SourceRequest::Open);
    return Success;
}

IContentSource::RenderResult CaptureEngineBase::start()
{
    std::unique_lock<std::recursive_mutex> settings(m_settingsMutex, std::try_to_lock);
    if (!settings.owns_lock())
        return Unavailable;
    if (getState() != Opened)
        return WrongState;
    const RenderResult result = doStart();
    if (result != Success)
        return result;
    std::lock_guard<std::mutex> lock(m_commandMutex);
    m_state = Started;
    queueCommandLocked(SourceRequest::Start);
    return Success;
}

void CaptureEngineBase::stop()
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (getState() != Started)
        return;
    doStop();
    std::lock_guard<std::mutex> lock(m_commandMutex);
    m_state = Opened;
    queueCommandLocked(SourceRequest::Stop);
}

void CaptureEngineBase::close()
{
    if (getState() == Started)
        stop();
    if (getState() == Closed)
        return;
    {
        std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
        doClose();
    }
    {
        std::lock_guard<std::mutex> lock(m_commandMutex);
        m_state = Closed;
        queueCommandLocked(SourceRequest::Close);
    }
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

std::shared_ptr<Frame> CaptureEngineBase::getFrame()
{
    std::lock_guard<std::recursive_mutex> settings(m_settingsMutex);
    if (getState() != Started)
        return {};
    return doGetFrame();
}

IContentSource::State CaptureEngineBase::getState() const
{
    std::lock_guard<std::mutex> lock(m_commandMutex);
    return m_state;
}

bool CaptureEngineBase::takeCommand(SourceRequest& request)
{
    std::lock_guard<std::mutex> lock(m_commandMutex);
    if (m_commands.empty())
        return false;
    request = m_commands.front();
    m_commands.pop_front();
    return true;
}

void CaptureEngineBase::queueCommandLocked(SourceRequest request)
{
    m_commands.push_back(request);
    m_commandCondition.notify_all();
    commandQueued();
}

void CaptureEngineBase::idleWait(const std::function<bool()>& extraWake)
{
    std::unique_lock<std::mutex> lock(m_commandMutex);
    m_commandCondition.wait_for(lock, std::chrono::milliseconds(1000),
                                [&] { return !m_commands.empty() || (extraWake && extraWake()); });
}

} // namespace content_source
