#pragma once

#include <atb/libaudioio/types.h>

#include <memory>
#include <vector>

namespace atb::frameworks::audioio {

class DeviceInterface;
class MixerInterface;

// One audio platform: lists its devices and opens them. Opening checks the request against the
// device's record and throws the toolbox's exceptions when it does not fit.
class SystemInterface {
public:
    virtual ~SystemInterface() = default;

    virtual std::vector<AudioDeviceInfo> getDeviceInfos() = 0;
    virtual std::vector<AudioDeviceIndex> getDeviceIndexList() = 0;
    virtual AudioDeviceInfo getDeviceInfo(const AudioDeviceIndex& device) = 0;
    virtual AudioDeviceInfo getDeviceInfo(unsigned int index) = 0;
    // The index overload for device.index.
    virtual std::shared_ptr<DeviceInterface> initDevice(const AudioDeviceIndex& device, SampleRate::Value sampleRate,
                                                        unsigned int periodSize,
                                                        const std::vector<unsigned int>& inputChannels,
                                                        const std::vector<unsigned int>& outputChannels,
                                                        AudioThreadParameter threadParameter,
                                                        unsigned int numPeriods, ErrorHandlingPolicy policy) = 0;
    // Opens a device with as many input and output channels as the lists have entries.
    // numPeriods: the periods a platform buffers ahead (the simulated system buffers none).
    virtual std::shared_ptr<DeviceInterface> initDevice(unsigned int index, SampleRate::Value sampleRate,
                                                        unsigned int periodSize,
                                                        const std::vector<unsigned int>& inputChannels,
                                                        const std::vector<unsigned int>& outputChannels,
                                                        AudioThreadParameter threadParameter,
                                                        unsigned int numPeriods, ErrorHandlingPolicy policy) = 0;
    // The device's mixer controls, or empty when it has none.
    virtual std::shared_ptr<MixerInterface> createMixer(const AudioDeviceIndex& device) = 0;
    // A second control object of the same shape; no platform defines it so far.
    virtual std::shared_ptr<MixerInterface> createSecondaryMixer(const AudioDeviceIndex& device) = 0;
};

} // namespace atb::frameworks::audioio
