#pragma once

#include <atb/libaudioio/system_interface.h>

#include <functional>
#include <mutex>
#include <vector>

namespace zkt::frameworks::math {
template <typename T>
class Matrix2dBase;
} // namespace zkt::frameworks::math

namespace atb::frameworks::audioio {

// The simulated audio platform: serves the device records it was given (every one listed as
// DUMMY), checks each opening against them and opens DummyDevices, which tick on their own
// threads without sound hardware. The user supplies what a device would capture through the
// input callback and receives what it would play through the output callback; both are called
// by every device of the system once per period, from that device's thread.
//
// Threads: the callback setters may be called from any thread; each holds its callback's mutex
// while replacing it and releases the replaced callback before it returns. A device that finds
// the mutex busy (a setter replacing it, or another device inside the same callback) skips
// that period's call instead of waiting, so a system callback never runs twice at once. The
// devices refer to the system by plain pointer: the system must outlive them.
class DummySystem : public SystemInterface {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;
    using BufferCallback = std::function<void(Matrix&)>;

    explicit DummySystem(const std::vector<AudioDeviceInfo>& devices);

    void setInputCallback(BufferCallback callback);
    void setOutputCallback(BufferCallback callback);

    std::vector<AudioDeviceInfo> getDeviceInfos() override { return m_deviceInfos; }
    std::vector<AudioDeviceIndex> getDeviceIndexList() override;
    AudioDeviceInfo getDeviceInfo(const AudioDeviceIndex& device) override { return getDeviceInfo(device.index); }
    AudioDeviceInfo getDeviceInfo(unsigned int index) override;
    std::shared_ptr<DeviceInterface> initDevice(const AudioDeviceIndex& device, SampleRate::Value sampleRate,
                                                unsigned int periodSize, const std::vector<unsigned int>& inputChannels,
                                                const std::vector<unsigned int>& outputChannels,
                                                AudioThreadParameter threadParameter, unsigned int numPeriods,
                                                ErrorHandlingPolicy policy) override;
    // Checks, in order: the index (RuntimeError), "Invalid number of input channels: <n>",
    // "Invalid number of output channels: <n>", the rate against the list of the direction
    // (output-only or neither: output rates; input-only: input rates; both: duplex rates),
    // "Unsupported period size: <n>" outside 1 .. 8192 (all InvalidArgument). Only the number
    // of channel entries counts; numPeriods and the policy are not used.
    std::shared_ptr<DeviceInterface> initDevice(unsigned int index, SampleRate::Value sampleRate,
                                                unsigned int periodSize, const std::vector<unsigned int>& inputChannels,
                                                const std::vector<unsigned int>& outputChannels,
                                                AudioThreadParameter threadParameter, unsigned int numPeriods,
                                                ErrorHandlingPolicy policy) override;
    // The simulated platform has no mixer: both give an empty pointer.
    std::shared_ptr<MixerInterface> createMixer(const AudioDeviceIndex& device) override;
    std::shared_ptr<MixerInterface> createSecondaryMixer(const AudioDeviceIndex& device) override;

    // InvalidArgument "Unsupported sample rate: <Hz>" unless rate is listed.
    static void probeSampleRate(const std::vector<SampleRate::Value>& rates, SampleRate::Value rate);

private:
    static void forward(std::mutex& mutex, BufferCallback& callback, Matrix& buffer);

    std::vector<AudioDeviceInfo> m_deviceInfos;
    BufferCallback m_inputCallback;
    BufferCallback m_outputCallback;
    std::mutex m_inputCallbackMutex;
    std::mutex m_outputCallbackMutex;
};

} // namespace atb::frameworks::audioio
