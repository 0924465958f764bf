#pragma once

#include "roomdock/Pipeline.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace lpconference {

class Protocol;

// The room camera's pipeline: on start it opens the camera protocol to the room dock, asks for
// 1280 × 720 at 15 frames per second, counts the frames and hands each to the configuration's
// frame sink. Commands come from the camera device's thread; frames arrive on the protocol's
// receive thread. The statistics mutex serialises the counters and the frame sink.
class CameraPipeline : public Pipeline {
public:
    // Makes the camera protocol; tests give one that permits plain TCP or records its parameters.
    using ProtocolFactory = std::function<std::unique_ptr<Protocol>(
        const std::string& address, uint16_t port, const std::string& rootCaCertificate, const std::string& certificate,
        const std::string& privateKey, std::function<void(const uint8_t*, int64_t)> frameCallback)>;

    CameraPipeline();
    explicit CameraPipeline(ProtocolFactory factory);
    ~CameraPipeline() override;

    void configure(const Configuration& configuration, AudioHooks* hooks) override;
    bool start() override; // throws std::invalid_argument for file-based key material
    void stop() override;
    void requestOwnership() override;
    int deviceType() override { return m_deviceType; }

    // Frames and bytes received since the previous read.
    std::pair<uint64_t, uint64_t> readStatistics();

private:
    void onFrame(const uint8_t* data, int64_t length);

    ProtocolFactory m_factory;
    std::unique_ptr<Protocol> m_protocol;
    std::mutex m_statisticsMutex;
    uint64_t m_frames = 0;
    uint64_t m_bytes = 0;
    uint64_t m_framesAtLastRead = 0;
    uint64_t m_bytesAtLastRead = 0;
    Configuration m_configuration;
    std::atomic<bool> m_running{false};
    const int m_deviceType = 1;
};

} // namespace lpconference
