#pragma once

// Value types of the audio device layer: sample rates, audio platform interfaces, the record of
// one device as a device system reports it, and the parameters of a device's audio thread.

#include <zkt/libconcurrency/thread_priority.h>

#include <cstdint>
#include <string>
#include <vector>

namespace atb::frameworks::audioio {

// The rates a device may run at.
struct SampleRate {
    enum Value : uint32_t { SR_8000 = 0, SR_16000 = 1, SR_22050 = 2, SR_32000 = 3, SR_44100 = 4, SR_48000 = 5, SR_96000 = 6 };

    // Hz; InvalidArgument "Invalid sample rate!" for a value outside the table.
    static unsigned int toSizeType(Value value);
    // The value of exactly that many Hz; InvalidArgument "Invalid sample rate!" otherwise.
    static Value fromSizeType(const unsigned int rate);
};

// The audio platform interface that serves a device.
struct PlatformApiType {
    enum Value : int32_t { WASAPI = 0, ASIO = 1, ALSA = 2, CORE_AUDIO = 3, DUMMY = 4 };

    // "WASAPI", "ASIO", "ALSA", "CORE AUDIO", "DUMMY"; InvalidArgument "Invalid host api: <n>".
    static std::string toString(Value value);
};

// The pair by which a device system lists its devices. index equals AudioDeviceInfo::index of
// the same device; subIndex is -1 where the system does not use it.
struct AudioDeviceIndex {
    uint32_t index = uint32_t(-1);
    int32_t subIndex = -1;
};

// One device as a device system describes it; copied by value. The creator fills in what the
// default leaves empty or 0.
struct AudioDeviceInfo {
    std::string name;
    std::string cardId;
    std::string interfaceName;
    std::string description;
    std::string cardName; // shown in square brackets before the name of ALSA devices
    PlatformApiType::Value platformApiType = PlatformApiType::WASAPI;
    uint32_t index = 0; // within its system; the key of the lookups
    AudioDeviceIndex deviceIndex;
    uint32_t numberOfInputChannels = 0;
    uint32_t numberOfOutputChannels = 0;
    std::vector<SampleRate::Value> inputSampleRates;  // capture only
    std::vector<SampleRate::Value> outputSampleRates; // playback only
    std::vector<SampleRate::Value> duplexSampleRates; // capture and playback together
};

// How a device runs its audio thread. extra is carried along and read by no device so far.
struct AudioThreadParameter {
    std::string name;
    std::vector<uint32_t> cpuAffinity; // empty: any core
    zkt::frameworks::concurrency::ThreadPriority::Priority priority =
        zkt::frameworks::concurrency::ThreadPriority::NON_RT;
    uint32_t extra = 0;
};

// What a device system does when a device fails; passed on when a device is opened. The
// simulated system reads neither value.
struct ErrorHandlingPolicy {
    uint32_t flag = 0;
    uint32_t count = 0;
};

} // namespace atb::frameworks::audioio
