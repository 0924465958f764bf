#pragma once

#include <bunita/src/peripheral/audio_device.h>
#include <bunita/src/processing/audio_system_abstraction.h>

#include <memory>
#include <mutex>
#include <string>

namespace atb::frameworks::audioio {
class MixerInterface;
class SystemInterface;
} // namespace atb::frameworks::audioio

namespace bunita::peripheral {

// The hardware mixer controls of the opened speaker and microphone devices: a playback mixer,
// a capture mixer (the same object when both are one card and device), their switches, the
// default speaker volume, mute and the volume keys.
//
// Threads: start and stop come from the engine's device loop, mute and volume steps from its
// model callbacks; one mutex serialises every operation.
class AudioMixer {
public:
    explicit AudioMixer(const std::shared_ptr<AudioSystemAbstraction>& audioSystem)
        : AudioMixer(audioSystem->getAudioSystem())
    {
    }
    explicit AudioMixer(std::shared_ptr<atb::frameworks::audioio::SystemInterface> system);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool start(const MixerInitInfo& playback, const MixerInitInfo& capture);
    void stop();
    void setPlaybackMute(bool mute);
    // 1 steps up, any other value down.
    void stepVolume(int direction);
    void setDefaultLevels(const std::string& deviceText);

    MixerInitInfo playbackIds() const;
    MixerInitInfo captureIds() const;
    std::shared_ptr<atb::frameworks::audioio::MixerInterface> playbackMixer() const;
    std::shared_ptr<atb::frameworks::audioio::MixerInterface> captureMixer() const;

private:
    void stopLocked();

    std::shared_ptr<atb::frameworks::audioio::SystemInterface> m_system;
    MixerInitInfo m_playbackIds;
    MixerInitInfo m_captureIds;
    std::shared_ptr<atb::frameworks::audioio::MixerInterface> m_playbackMixer;
    std::shared_ptr<atb::frameworks::audioio::MixerInterface> m_captureMixer;
    mutable std::mutex m_mutex;
};

} // namespace bunita::peripheral
