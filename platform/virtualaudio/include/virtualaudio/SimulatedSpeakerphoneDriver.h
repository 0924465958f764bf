#pragma once

#include "virtualaudio/virtualaudio.h"

#include <deque>
#include <functional>
#include <mutex>

namespace virtualaudio {

// The virtual speakerphone's driver for tests, with the meeting application that uses it. One
// render endpoint "Speakers (Lumaportal Room Speakerphone)" over a topology filter (volume node 1
// feeding mute node 2, a software-fixed out connector to the wave filter) and a wave filter with
// DAC node 3. It answers KSPROPSETID_Audio 3 (mask), 8 (rate), 4 (volume), 13 (mute) and the
// private ids 0 (streaming), 1 (get: render samples, set: capture samples), 2, 3 (buffer state:
// capture frames queued, 0, render frames available, 0) and 4 (version). The endpoint exists while
// `present` answers true (the bus has made the device appear). Thread-safe.
class SimulatedSpeakerphoneDriver : public AudioSystem {
public:
    explicit SimulatedSpeakerphoneDriver(std::function<bool()> present = [] { return true; });

    // Scripted driver values.
    void setChannelMask(uint32_t mask);
    void setVersion(uint32_t version);
    void setVolumeLevel(int32_t level); // 1/65536 dB
    void setMuted(bool muted);
    void setSampleRate(uint32_t rate);
    void setCaptureQueued(uint32_t frames); // pretend frames are queued for the microphone

    // The meeting application: opens the stream, plays into the speaker, records the microphone.
    void setStreaming(bool streaming);
    void play(const int16_t* interleaved, uint32_t frames); // in the driver's channel count
    uint32_t record(int16_t* interleaved, uint32_t frames); // frames taken
    uint32_t renderAvailable() const;
    uint32_t captureQueued() const;
    // Every render read's frame count and every capture write's, in order.
    std::vector<uint32_t> renderReads() const;
    std::vector<uint32_t> captureWrites() const;

    bool renderEndpoints(std::vector<Endpoint>& endpoints) override;
    bool topology(const std::string& deviceId, Topology& topology) override;
    std::unique_ptr<KsControl> activateControl(const std::string& deviceId) override;

    bool property(const uint8_t* request, uint32_t requestLength, void* data, uint32_t dataLength,
                  uint32_t& bytesReturned);

private:
    uint32_t channels() const;

    mutable std::mutex m_mutex;
    std::function<bool()> m_present;
    uint32_t m_mask = 0x3;
    uint32_t m_version = 1;
    int32_t m_volume = 0;
    bool m_muted = false;
    uint32_t m_rate = 48000;
    bool m_streaming = false;
    uint32_t m_extraQueued = 0;
    std::deque<int16_t> m_render;
    std::deque<int16_t> m_capture;
    std::vector<uint32_t> m_renderReads;
    std::vector<uint32_t> m_captureWrites;
};

} // namespace virtualaudio
