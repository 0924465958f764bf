#pragma once

#include "roomdock/MicSpeakerInterfaces.h"

#include <memory>

namespace lpconference {

// Collects the virtual speaker's frames into whole periods, buffers them in a non-synchronous
// sink and encodes each buffered period into one profile-5 RaDAd packet. Audio thread only,
// except statistics.
class SpeakerPipeline : public SpeakerPipelineInterface {
public:
    explicit SpeakerPipeline(unsigned periodFrames);
    ~SpeakerPipeline() override;

    void push(const int16_t* frames, unsigned count) override;
    const std::vector<uint8_t>& nextPacket(int16_t level) override;
    uint32_t statistics() override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace lpconference
