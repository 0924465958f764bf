#pragma once

#include "roomdock/Speakerphone.h"

#include <atomic>
#include <memory>
#include <thread>

namespace virtualaudio {
class AudioSystem;
}
namespace vavavuz::core {
class WdmDriver;
}

namespace lpconference {

// The PC end of the virtual speakerphone: opens the virtual audio driver and runs the audio
// thread that exchanges samples with the two hooks every 5 ms while an application streams.
// The hooks take stereo; an 8-channel driver exchanges its channels 0 and 1 with them (the others
// are written as silence and ignored when read). start and stop come from the session's threads;
// the running flag is the audio thread's only stop signal.
class WindowsSpeakerphone : public Speakerphone {
public:
    static constexpr uint32_t kPeriodFrames = 480;
    static constexpr const char* kDeviceName = "Lumaportal Room Speakerphone";

    explicit WindowsSpeakerphone(std::shared_ptr<virtualaudio::AudioSystem> system);
    ~WindowsSpeakerphone() override;

    bool isStreamActive() override;
    uint32_t bytesPerPeriod() override;
    float volume() override;
    bool isMuted() override;
    bool isAvailable() override { return m_available; }
    std::chrono::milliseconds period() override { return std::chrono::milliseconds(10); }
    AudioDeviceDiagnostics diagnostics() override;
    void start(Hook speaker, Hook microphone) override;
    void stop() override;

private:
    void run();

    std::unique_ptr<vavavuz::core::WdmDriver> m_driver;
    uint32_t m_channels = 0;
    Hook m_speaker;
    Hook m_microphone;
    std::atomic<bool> m_running{false};
    std::unique_ptr<std::thread> m_thread;
    std::atomic<bool> m_available{false};
};

} // namespace lpconference
