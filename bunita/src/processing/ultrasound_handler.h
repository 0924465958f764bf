#pragma once

#include <bunita/src/generic/ms_clock.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bunita {
class AudioSystemAbstraction;
namespace peripheral {
class AudioDevice;
}
} // namespace bunita

namespace bunita::processing {

class UltrasoundPipeline;

// Owns the ultrasound playback: start and stop requests, the ultrasound device and pipeline,
// and the retry after device errors (more than 3000 ms later). All device and pipeline work
// happens in update, which the engine's watchdog calls periodically.
//
// Threads: one recursive mutex guards everything; startPlayback and stopPlayback run update
// while holding it. The pipeline's processing runs on the device thread without it.
class UltrasoundHandler {
public:
    enum State : int32_t { Stop = 0, Playback = 1, Error = 2 };

    UltrasoundHandler(std::shared_ptr<AudioSystemAbstraction> audioSystem, MsClock clock = defaultMsClock());
    ~UltrasoundHandler();
    UltrasoundHandler(const UltrasoundHandler&) = delete;
    UltrasoundHandler& operator=(const UltrasoundHandler&) = delete;

    void startPlayback(std::vector<std::string> files, int32_t intervalMs, uint8_t volume);
    void stopPlayback();
    void update();
    State getState();
    void logStatus();

    static const char* stateName(int32_t state);

private:
    void onDeviceError(const std::string& text);

    std::shared_ptr<AudioSystemAbstraction> m_audioSystem;
    std::unique_ptr<UltrasoundPipeline> m_pipeline;
    std::unique_ptr<peripheral::AudioDevice> m_audioDevice;
    std::vector<std::string> m_files;
    int32_t m_intervalMs = 0;
    uint8_t m_volume = 0;
    int64_t m_errorTimeMs = -1;
    State m_state = Stop;
    State m_requestedState = Stop;
    std::recursive_mutex m_mutex;
    MsClock m_clock;
};

} // namespace bunita::processing
