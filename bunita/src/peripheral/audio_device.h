#pragma once

#include <bunita/src/device_init_info.h>

#include <atb/libaudioio/types.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zkt::frameworks::math {
template <typename T>
class Matrix2d;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioio {
class DeviceInterface;
class SystemInterface;
} // namespace atb::frameworks::audioio

namespace bunita {
class AudioSystemAbstraction;
}

namespace bunita::peripheral {

// Card index and device index of a running device for the mixer; -1, -1 when none runs.
struct MixerInitInfo {
    int32_t cardIndex = -1;
    int32_t deviceIndex = -1;
    bool isValid() const { return cardIndex >= 0 && deviceIndex >= 0; }
    bool operator==(const MixerInitInfo& o) const { return cardIndex == o.cardIndex && deviceIndex == o.deviceIndex; }
    bool operator!=(const MixerInitInfo& o) const { return !(*this == o); }
};

// One direction (speaker output or microphone input) bound to one device of the audio system:
// finds the devices a DeviceInfo designates, opens the first that accepts the format (falling
// back to its last supported rate), starts it and reports rate and period through the format
// callback. watchdog, called periodically, logs new underruns and acts on device errors.
//
// Threads: everything but the device error handler runs on the engine's threads under
// stateLock; the error handler runs on the device's audio thread and takes only errorLock.
// Lock order: stateLock before errorLock. The error callback is called with both released.
class AudioDevice {
public:
    enum Type : int32_t { Input = 0, Output = 1 };
    using FormatCallback = std::function<void(atb::frameworks::audioio::SampleRate::Value, uint32_t)>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using Buffer = zkt::frameworks::math::Matrix2d<float>;

    // std::invalid_argument "BUnitA AudioDevice : Invalid internal audio device type!".
    AudioDevice(FormatCallback formatCallback, ErrorCallback errorCallback,
                std::shared_ptr<AudioSystemAbstraction> audioSystem, int32_t type, bool exactMatch, bool regexMatch);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool init(const DeviceInfo& info);
    bool start();
    void close();
    void watchdog();
    atb::frameworks::audioio::AudioDeviceInfo getDeviceInfo(bool* running = nullptr);
    atb::frameworks::audioio::AudioDeviceInfo findDevice(const DeviceInfo& info, bool& found);
    bool isRunning();
    Buffer* getDeviceInputBuffer();
    Buffer* getDeviceOutputBuffer();
    void registerInputProcessingCallback(std::function<void()> callback);
    MixerInitInfo getMixerInitInfo();

    // Whether pattern designates the record (the device's matching rules).
    static bool matches(const std::string& pattern, const atb::frameworks::audioio::AudioDeviceInfo& record,
                        bool exact, bool regex, bool byIdentifier);

private:
    std::pair<int32_t, int32_t> findDeviceIndex(const DeviceInfo& info);
    bool openSelected();
    void handleDeviceError(const std::exception& e);
    const char* logName() const;

    int32_t m_type;
    bool m_exactMatch;
    bool m_regexMatch;
    std::shared_ptr<atb::frameworks::audioio::DeviceInterface> m_device;
    FormatCallback m_formatCallback;
    ErrorCallback m_errorCallback;
    uint32_t m_lastUnderruns = 0;
    std::shared_ptr<AudioSystemAbstraction> m_audioSystemSource;
    std::shared_ptr<atb::frameworks::audioio::SystemInterface> m_system;
    DeviceInfo m_current;
    std::vector<atb::frameworks::audioio::AudioDeviceInfo> m_candidates;
    atb::frameworks::audioio::AudioDeviceInfo m_selected;
    int32_t m_state = 0;
    std::recursive_mutex m_stateLock;
    bool m_errorPending = false;
    std::string m_errorText;
    std::recursive_mutex m_errorLock;
};

} // namespace bunita::peripheral
