#pragma once

#include "content_source/audio/AudioManager.h"

namespace coreaudiocapture {

// Does nothing and answers false.
class NullAudioManager : public AudioManager {
public:
    void configure(int) override {}
    bool isAvailable() override { return false; }
    bool isActive() override { return false; }
    void reset() override {}
    bool isMuted() override { return false; }
    bool setMuted(bool) override { return false; }
};

inline std::unique_ptr<AudioManager> createNullAudioManager()
{
    return std::make_unique<NullAudioManager>();
}

} // namespace coreaudiocapture
