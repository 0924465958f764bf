#include "roomdock/PipelineRunner.h"

#include <lol/lol.h>

namespace lpconference {

PipelineRunner::PipelineRunner(std::unique_ptr<Pipeline> pipeline, std::chrono::milliseconds pollInterval)
    : m_pipeline(std::move(pipeline)), m_pollInterval(pollInterval)
{
}

PipelineRunner::~PipelineRunner()
{
    stop();
    m_pipeline.reset();
}

void PipelineRunner::start(const Pipeline::Configuration& configuration, std::function<Device::RunningState()> query,
                           Pipeline::AudioHooks* hooks)
{
    if (!query || m_running)
        return;
    m_configuration = configuration;
    m_query = std::move(query);
    m_pipeline->configure(m_configuration, hooks);
    m_running = true;
    m_watching = true;
    m_watcher = std::thread([this] { watch(); });
}

void PipelineRunner::stop()
{
    if (!m_running)
        return;
    m_watching = false;
    if (m_watcher.joinable())
        m_watcher.join();
    stopStreaming();
    m_running = false;
}

void PipelineRunner::requestOwnership()
{
    if (m_running)
        m_pipeline->requestOwnership();
}

RoomDockSession::DeviceType PipelineRunner::deviceType()
{
    return m_pipeline->deviceType() == 1 ? RoomDockSession::DeviceType::Camera
                                         : RoomDockSession::DeviceType::Speakerphone;
}

void PipelineRunner::watch()
{
    while (m_running && m_watching) {
        poll();
        std::this_thread::sleep_for(m_pollInterval);
    }
}

void PipelineRunner::poll()
{
    switch (m_query()) {
    case Device::Stopped:
        stopStreaming();
        break;
    case Device::Running:
        if (m_running && !m_streaming) {
            bool started = false;
            try {
                started = m_pipeline->start();
            } catch (const std::exception& e) {
                LOL_ERROR << "[PipelineRunner] pipeline start failed: " << e.what();
            }
            if (!started)
                break; // tried again at the next poll
            m_streaming = true;
            if (m_configuration.callbacks.streamStarted)
                m_configuration.callbacks.streamStarted(deviceType());
        }
        break;
    default:
        break;
    }
}

void PipelineRunner::stopStreaming()
{
    if (!m_running || !m_streaming)
        return;
    try {
        m_pipeline->stop();
    } catch (const std::exception& e) {
        LOL_ERROR << "[PipelineRunner] pipeline stop failed: " << e.what();
    }
    m_streaming = false;
    if (m_configuration.callbacks.streamStopped)
        m_configuration.callbacks.streamStopped(deviceType());
}

} // namespace lpconference
