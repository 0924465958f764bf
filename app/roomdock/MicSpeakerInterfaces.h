#pragma once

#include <cstdint>
#include <vector>

namespace lpconference {

// The room dock's microphones to the virtual microphone: RaDAd packets in, 16-bit frames out.
class MicrophonePipelineInterface {
public:
    struct Statistics {
        uint32_t level = 0;
        uint32_t target = 0;
        uint32_t underruns = 0;
    };
    virtual ~MicrophonePipelineInterface() = default;
    // False for a packet that gives no samples (keep-alive, damaged, refused).
    virtual bool pushPacket(const std::vector<uint8_t>& packet) = 0;
    virtual void pull(int16_t* frames, unsigned count) = 0;
    virtual Statistics statistics() = 0;
};

// The virtual speaker to the room dock: 16-bit frames in, one RaDAd packet per period out.
class SpeakerPipelineInterface {
public:
    virtual ~SpeakerPipelineInterface() = default;
    virtual void push(const int16_t* frames, unsigned count) = 0;
    // The next packet at this level (8.8 dB); empty when no whole period is buffered. The vector is
    // the pipeline's own and stays valid until the next call.
    virtual const std::vector<uint8_t>& nextPacket(int16_t level) = 0;
    virtual uint32_t statistics() = 0;
};

} // namespace lpconference
