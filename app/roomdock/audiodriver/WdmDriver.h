#pragma once

#include "roomdock/audiodriver/DriverInterface.h"
#include "roomdock/audiodriver/KsAudioDeviceFinder.h"

#include <memory>
#include <string>

namespace vavavuz::core {

// The virtual speakerphone's driver over kernel-streaming properties. One caller at a time (the
// speakerphone's audio thread once opened).
class WdmDriver : public vavavuz::common::DriverInterface {
public:
    static constexpr uint32_t kRequiredVersion = 1;

    explicit WdmDriver(std::shared_ptr<virtualaudio::AudioSystem> system);
    ~WdmDriver() override;

    // std::runtime_error "Virtual audio device not present!", "Unsupported channel config!" or the
    // incompatible-version text.
    void open(uint32_t periodFrames, const std::string& deviceName);
    uint32_t getDriverVersion();

    bool isStreaming() override;
    uint32_t getSampleRate() override;
    uint32_t getChannelCount() override;
    float getVolume() override;
    bool isMuted() override;
    uint32_t reservedQueryA() override { return 0; }
    uint32_t reservedQueryB() override { return 0; }
    bool readInterleaved(int16_t* buffer, uint32_t frames) override;
    bool accessNonInterleaved() override;
    bool writeInterleaved(const int16_t* buffer, uint32_t frames) override;
    std::array<uint32_t, 4> getStreamInfo() override;
    std::array<uint32_t, 4> getBufferState() override;

    // The 40-byte request of the node property with channel (channel 0).
    static void buildRequest(uint8_t out[40], const uint8_t set[16], uint32_t id, bool get, uint32_t node);

private:
    bool waveRequest(const uint8_t set[16], uint32_t id, bool get, void* data, uint32_t length, uint32_t& returned);
    bool get32(virtualaudio::KsControl* control, const uint8_t set[16], uint32_t id, uint32_t node, uint32_t& value);

    std::unique_ptr<KsAudioDeviceFinder> m_finder;
    uint32_t m_periodFrames = 0;
    uint32_t m_channelCount = 0;
};

} // namespace vavavuz::core
