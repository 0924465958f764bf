#pragma once

#include <memory>

namespace coreaudiocapture {

// An audio manager of the endpoints; only the null one exists, and nothing makes it but the
// factory below.
class AudioManager {
public:
    virtual ~AudioManager() = default;
    virtual void configure(int value) = 0;
    virtual bool isAvailable() = 0;
    virtual bool isActive() = 0;
    virtual void reset() = 0;
    virtual bool isMuted() = 0;
    virtual bool setMuted(bool muted) = 0;
};

std::unique_ptr<AudioManager> createNullAudioManager();

} // namespace coreaudiocapture
