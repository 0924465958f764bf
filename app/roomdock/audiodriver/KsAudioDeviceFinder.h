#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace virtualaudio {
class AudioSystem;
class KsControl;
} // namespace virtualaudio

// Locates the virtual speakerphone's kernel-streaming filters: the render endpoint whose friendly
// name contains the device name, its topology filter (volume and mute nodes) and the wave filter
// behind its software-fixed out connector (DAC node).
class KsAudioDeviceFinder {
public:
    explicit KsAudioDeviceFinder(std::shared_ptr<virtualaudio::AudioSystem> system);
    ~KsAudioDeviceFinder();

    bool find(const std::string& deviceName);

    uint32_t dacNode() const { return m_dacNode; }
    uint32_t volumeNode() const { return m_volumeNode; }
    uint32_t muteNode() const { return m_muteNode; }
    virtualaudio::KsControl* waveControl() const { return m_waveControl.get(); }
    virtualaudio::KsControl* topologyControl() const { return m_topologyControl.get(); }

    static void logError(const std::string& what);

private:
    std::shared_ptr<virtualaudio::AudioSystem> m_system;
    uint32_t m_dacNode = 0;
    uint32_t m_volumeNode = 0;
    uint32_t m_muteNode = 0;
    std::unique_ptr<virtualaudio::KsControl> m_waveControl;
    std::unique_ptr<virtualaudio::KsControl> m_topologyControl;
};
