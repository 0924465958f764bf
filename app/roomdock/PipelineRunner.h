#pragma once

#include "roomdock/Device.h"
#include "roomdock/Pipeline.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace lpconference {

// Streams a device's pipeline only while an application uses the virtual device: a watcher thread
// polls the running state every 100 ms and starts or stops the pipeline, reporting each successful
// start and each stop through the session's stream callbacks. A start that fails (false or an
// exception) is logged and tried again at the next poll; it reports nothing.
class PipelineRunner {
public:
    explicit PipelineRunner(std::unique_ptr<Pipeline> pipeline,
                            std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    ~PipelineRunner();

    void start(const Pipeline::Configuration& configuration, std::function<Device::RunningState()> query,
               Pipeline::AudioHooks* hooks);
    void stop();
    void requestOwnership();
    bool isStreaming() const { return m_streaming; }

private:
    void watch();
    void poll();
    void stopStreaming();
    RoomDockSession::DeviceType deviceType();

    std::unique_ptr<Pipeline> m_pipeline;
    const std::chrono::milliseconds m_pollInterval;
    Pipeline::Configuration m_configuration;
    std::function<Device::RunningState()> m_query;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_streaming{false};
    std::atomic<bool> m_watching{false};
    std::thread m_watcher;
};

} // namespace lpconference
