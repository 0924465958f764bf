#pragma once

#include "roomdock/MicSpeakerInterfaces.h"

#include <memory>

namespace lpconference {

// Decodes profile-5 RaDAd packets and bridges the room dock's clock to the driver's through a
// non-synchronous source with an adaptive time-stretch resampler and a jitter delay. All calls on
// the speakerphone's audio thread, except statistics (the pipeline's thread, between calls).
class MicrophonePipeline : public MicrophonePipelineInterface {
public:
    MicrophonePipeline(unsigned periodFrames, float minimumDelayMs);
    ~MicrophonePipeline() override;

    // Packets that would decode to more than the 480 samples per channel the decode buffer holds
    // are refused before decoding.
    bool pushPacket(const std::vector<uint8_t>& packet) override;
    void pull(int16_t* frames, unsigned count) override;
    Statistics statistics() override;

    // Whether a packet's payload fits the decode buffer (false for a short or foreign packet too).
    static bool fitsDecodeBuffer(const std::vector<uint8_t>& packet);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace lpconference
