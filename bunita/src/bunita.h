#pragma once

#include <bunita/src/bunita_interface.h>
#include <bunita/src/device_init_info.h>
#include <bunita/src/generic/log.h>
#include <bunita/src/global_data.h>
#include <bunita/src/model/delegate_registry.h>

#include <zkt/libconcurrency/task_loop.h>
#include <zkt/libmath/matrix2d.h>

#include <memory>

namespace zkt::frameworks::concurrency {
class TaskBase;
}

namespace bunita {

class AudioSystemAbstraction;

namespace peripheral {
class AudioDevice;
class AudioMixer;
} // namespace peripheral
namespace hid {
class HidHolder;
}
namespace processing {
class MicrophonePipeline;
class SpeakerPipeline;
class UltrasoundHandler;
} // namespace processing

// The engine's central object: owns the speaker and microphone devices, the mixer, both
// pipelines, the HID holder and the ultrasound handler, opens devices on request from the
// model (on its device loop "BunitaDeviceLoop"), and runs its status tasks on the factory's
// main task loop. Needs a running factory (logger, main task loop, data model).
//
// Threads: construction and destruction on the factory's thread; model callbacks, the audio
// watchdog and the status tasks on the main task loop; bring-up on the device loop; the stream
// interface on the connection handler's threads. No lock of its own: every member guards itself.
class Bunita : public BunitaInternalInterface {
public:
    explicit Bunita(const std::shared_ptr<AudioSystemAbstraction>& audioSystem);
    ~Bunita() override;
    Bunita(const Bunita&) = delete;
    Bunita& operator=(const Bunita&) = delete;

    // Model interface (both model bases). Path ids above 26: std::out_of_range.
    uint32_t addDelegate(const std::string& name) override;
    void removeDelegate(uint32_t delegateId) override;
    void subscribeParameter(uint32_t delegateId, uint32_t pathId, ModelCallback callback,
                            bool notifyCurrentValue) override;
    void setModelValue(uint32_t pathId, const std::any& value) override;
    std::any getModelValue(uint32_t pathId) override;
    void emitModelSignal(uint32_t pathId, const std::any& value) override;
    void subscribeSignal(uint32_t delegateId, uint32_t pathId, ModelCallback callback) override;

    // Stream interface.
    void setMicrophoneDataCallback(std::function<void()> callback) override;
    int32_t addSpeakerStream(std::function<void()> wakeUp, int32_t streamType, int32_t sampleRate) override;
    bool isSpeakerStreamActive(int32_t streamId) override;
    void removeSpeakerStream(int32_t streamId) override;
    bool pushSpeakerData(int32_t streamId, const uint8_t* bytes, int32_t length) override;
    bool pullMicrophoneData(uint8_t* buffer, int32_t* length) override;

    // Engine operations.
    float getMicrophoneLevelMeter() override;
    void playAudioFile(const std::string& path) override;
    // Whether the ultrasound handler reached Playback (start) or is out of it (stop).
    bool startUltrasoundPlayback(const std::vector<std::string>& files, int32_t intervalMs, uint8_t volume) override;
    bool stopUltrasoundPlayback() override;
    void setMetricsUpdateRate(uint32_t periodMs) override;

    // Access for hosts and tests that attach a HID device or inspect the pipelines.
    hid::HidHolder& hidHolder() { return *m_hidHolder; }
    processing::SpeakerPipeline& speakerPipeline() { return *m_speakerPipeline; }
    processing::MicrophonePipeline& microphonePipeline() { return *m_microphonePipeline; }
    peripheral::AudioMixer& mixer() { return *m_mixer; }

private:
    // Device bring-up and errors (device loop).
    void onInitAudioDevice(const std::any& value);
    void onInitHidDevice(const std::any& value);
    void initAudioDevices(const DeviceInitInfo& request);
    bool initHidDevice(const DeviceInfo& entry);
    void onMicrophoneFormat(int32_t rate, uint32_t period);
    void onSpeakerFormat(int32_t rate, uint32_t period);
    void onDeviceError(const std::string& text);
    void audioWatchdog();
    // Model bindings (main task loop).
    void onAudioState(const std::any& value);
    void onMicrophoneMute(const std::any& value);
    void onSpeakerMute(const std::any& value);
    void onVolumeDown(const std::any& value);
    void onVolumeUp(const std::any& value);
    void onVolumeMuteToggle(const std::any& value);
    // Status tasks (main task loop).
    void updateStreamStates();
    void logDiagnostics();
    void captureAudioMetrics();

    ScopedThreadRegistrar m_threadRegistrar;
    GlobalData m_globalData;
    model::DelegateRegistry m_delegateRegistry;
    uint32_t m_ownDelegateId = 0;
    zkt::frameworks::concurrency::TaskLoop m_deviceLoop;
    std::unique_ptr<peripheral::AudioDevice> m_speakerDevice;
    std::unique_ptr<peripheral::AudioDevice> m_microphoneDevice;
    std::unique_ptr<peripheral::AudioMixer> m_mixer;
    std::shared_ptr<AudioSystemAbstraction> m_audioSystem;
    std::unique_ptr<hid::HidHolder> m_hidHolder;
    zkt::frameworks::math::Matrix2d<float> m_pipelineBuffer;
    std::unique_ptr<processing::MicrophonePipeline> m_microphonePipeline;
    std::unique_ptr<processing::SpeakerPipeline> m_speakerPipeline;
    std::unique_ptr<processing::UltrasoundHandler> m_ultrasoundHandler;
    std::shared_ptr<zkt::frameworks::concurrency::TaskBase> m_watchdogTask;
    std::shared_ptr<zkt::frameworks::concurrency::TaskBase> m_diagnosticsTask;
    std::shared_ptr<zkt::frameworks::concurrency::TaskBase> m_metricsTask;
    std::shared_ptr<zkt::frameworks::concurrency::TaskBase> m_streamStatesTask;
    model::ModelPathTable m_modelPaths;
    float m_microphoneLevel = 0.0f;
};

} // namespace bunita
