#pragma once

#include <bunita/src/device_init_info.h>

#include <atb/libaudioio/types.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zkt::frameworks::math {
template <typename T>
class Matrix2dBase;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioio {
class SystemInterface;
class DummySystem;
} // namespace atb::frameworks::audioio

namespace atb::frameworks::audioprocessing {
class FileWriter;
} // namespace atb::frameworks::audioprocessing

namespace bunita {

// The engine's one source of the audio system. The only system is the toolbox's simulated one:
// in dummy mode it serves one speakerphone (or speaker) per dummy card plus an ultrasound
// output and records what the engine plays; otherwise it serves no device at all.
//
// Threads: getAudioSystem and listDevices may be called from several threads; they are
// serialised by one mutex. The output handler runs on each dummy device's thread and only ever
// tries its two mutexes. Every system handed out refers back to this object: the abstraction
// must outlive them (the devices and the mixer hold it in shared ownership).
class AudioSystemAbstraction {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;
    using OutputCallback = std::function<void(Matrix&)>;
    // Builds the system from the device list the abstraction made; tests hand in their own lists
    // or a subclass with scripted devices and mixers.
    using SystemMaker = std::function<std::shared_ptr<atb::frameworks::audioio::DummySystem>(
        const std::vector<atb::frameworks::audioio::AudioDeviceInfo>&)>;

    // With useDummy and a recording path, a 16-bit stereo 48000 Hz WAV recorder is opened and
    // started; its errors pass out.
    AudioSystemAbstraction(bool useDummy, bool dummySpeakerphone, std::set<int32_t> dummyCards,
                           const std::string& recordingPath, SystemMaker maker = SystemMaker());
    ~AudioSystemAbstraction();
    AudioSystemAbstraction(const AudioSystemAbstraction&) = delete;
    AudioSystemAbstraction& operator=(const AudioSystemAbstraction&) = delete;

    // A new system on every call.
    std::shared_ptr<atb::frameworks::audioio::SystemInterface> getAudioSystem();
    // "In: <i> Out: <o> Name: <display text>" per device, ASIO devices left out.
    std::vector<std::string> listDevices();
    DeviceInfo ultrasoundDeviceInfo() const;
    void setOutputCallback(OutputCallback callback);
    void collectDummyDevices(const std::shared_ptr<atb::frameworks::audioio::SystemInterface>& system,
                             std::map<int32_t, atb::frameworks::audioio::AudioDeviceInfo>& out);

    bool useDummy() const { return m_useDummy; }
    std::set<int32_t> dummyCards() const;
    std::vector<atb::frameworks::audioio::AudioDeviceInfo> devices() const;
    bool hasRecorder() const { return m_hasRecorder; }

    // "[" identifier "] " for ALSA, then "<name> (<API>)".
    static std::string displayText(const atb::frameworks::audioio::AudioDeviceInfo& info);

private:
    std::shared_ptr<atb::frameworks::audioio::SystemInterface> makeSystemLocked();
    void handleOutput(Matrix& block);

    std::vector<atb::frameworks::audioio::AudioDeviceInfo> m_devices;
    bool m_useDummy;
    bool m_dummySpeakerphone;
    std::set<int32_t> m_dummyCards;
    SystemMaker m_maker;
    mutable std::mutex m_systemMutex; // m_devices, m_dummyCards
    std::unique_ptr<atb::frameworks::audioprocessing::FileWriter> m_recorder;
    std::mutex m_recorderMutex;
    bool m_hasRecorder = false; // fixed at construction
    OutputCallback m_outputCallback;
    std::mutex m_outputCallbackMutex;
};

} // namespace bunita
