/*
 * Opens simulated devices from a copy of the device records and links each one to the two
 * system-wide callbacks. An opening looks up the record, checks channel counts, sample rate and
 * period size against it, and only then creates and initialises a device. While running, the
 * device calls back through forward, which reads the shared callback under that callback's mutex.
 * The setters take the same mutexes, so a callback can be exchanged while devices are open.
 */
#include <atb/libaudioio/dummy_system.h>

#include <atb/libaudioio/dummy_device.h>
#include <atb/libaudioio/mixer_interface.h>
#include <atb/libaudioio/util.h>

#include <zkt/libbase/check.h>

#include <algorithm>

namespace atb::frameworks::audioio {

using zkt::frameworks::base::InvalidArgument;

namespace {

// Inclusive: 8192 opens, 8193 is rejected.
constexpr unsigned int c_maxPeriodSize = 8192;

} // namespace

DummySystem::DummySystem(const std::vector<AudioDeviceInfo>& devices) : m_deviceInfos(devices)
{
    // Changes the system's own copy, so the caller's records keep their platform type.
    for (AudioDeviceInfo& info : m_deviceInfos)
        info.platformApiType = PlatformApiType::DUMMY;
}

void DummySystem::setInputCallback(BufferCallback callback)
{
    // Waits for a call in progress, because forward holds this mutex while the callback runs. The
    // callback itself must therefore not call this setter: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(m_inputCallbackMutex);
    // The parameter now holds the old callback. Without the reset below it would be destroyed only
    // after the lock had been released.
    std::swap(m_inputCallback, callback);
    callback = nullptr; // the replaced callback goes while no device can run it
}

void DummySystem::setOutputCallback(BufferCallback callback)
{
    std::lock_guard<std::mutex> lock(m_outputCallbackMutex);
    std::swap(m_outputCallback, callback);
    callback = nullptr;
}

std::vector<AudioDeviceIndex> DummySystem::getDeviceIndexList()
{
    std::vector<AudioDeviceIndex> indices;
    indices.reserve(m_deviceInfos.size());
    for (const AudioDeviceInfo& info : m_deviceInfos)
        indices.push_back(info.deviceIndex);
    return indices;
}

// The qualification is needed: the member functions of the same name hide the free function that
// searches the list.
AudioDeviceInfo DummySystem::getDeviceInfo(unsigned int index) { return audioio::getDeviceInfo(m_deviceInfos, index); }

std::shared_ptr<DeviceInterface> DummySystem::initDevice(const AudioDeviceIndex& device, SampleRate::Value sampleRate,
                                                         unsigned int periodSize,
                                                         const std::vector<unsigned int>& inputChannels,
                                                         const std::vector<unsigned int>& outputChannels,
                                                         AudioThreadParameter threadParameter, unsigned int numPeriods,
                                                         ErrorHandlingPolicy policy)
{
    return initDevice(device.index, sampleRate, periodSize, inputChannels, outputChannels, std::move(threadParameter),
                      numPeriods, policy);
}

std::shared_ptr<DeviceInterface> DummySystem::initDevice(unsigned int index, SampleRate::Value sampleRate,
                                                         unsigned int periodSize,
                                                         const std::vector<unsigned int>& inputChannels,
                                                         const std::vector<unsigned int>& outputChannels,
                                                         AudioThreadParameter threadParameter, unsigned int,
                                                         ErrorHandlingPolicy)
{
    // Comes first because an unknown index throws here, and every later check needs the record.
    const AudioDeviceInfo info = getDeviceInfo(index);
    if (inputChannels.size() > info.numberOfInputChannels)
        ZKT_THROW(InvalidArgument, "Invalid number of input channels: " << inputChannels.size());
    if (outputChannels.size() > info.numberOfOutputChannels)
        ZKT_THROW(InvalidArgument, "Invalid number of output channels: " << outputChannels.size());
    // Testing the inputs first sends a request with neither direction to the output rates.
    if (inputChannels.empty())
        probeSampleRate(info.outputSampleRates, sampleRate);
    else if (outputChannels.empty())
        probeSampleRate(info.inputSampleRates, sampleRate);
    else
        probeSampleRate(info.duplexSampleRates, sampleRate);
    if (periodSize == 0 || periodSize > c_maxPeriodSize)
        ZKT_THROW(InvalidArgument, "Unsupported period size: " << periodSize);

    auto device = std::make_shared<DummyDevice>();
    // The lambdas name the members instead of copying the callbacks, so a callback set after
    // opening is used from the next period on. Channel numbers are dropped here: outputs {7, 9}
    // simply open two channels.
    device->init(
        unsigned(inputChannels.size()), unsigned(outputChannels.size()), sampleRate, periodSize, threadParameter,
        [this](Matrix& buffer) { forward(m_inputCallbackMutex, m_inputCallback, buffer); },
        [this](Matrix& buffer) { forward(m_outputCallbackMutex, m_outputCallback, buffer); });
    return device;
}

void DummySystem::forward(std::mutex& mutex, BufferCallback& callback, Matrix& buffer)
{
    // The callback may be tested for emptiness only once the lock is owned, since a setter could
    // be swapping it. A skipped call leaves the buffer as it was.
    std::unique_lock<std::mutex> lock(mutex, std::try_to_lock);
    if (lock.owns_lock() && callback)
        callback(buffer);
}

std::shared_ptr<MixerInterface> DummySystem::createMixer(const AudioDeviceIndex&) { return nullptr; }

std::shared_ptr<MixerInterface> DummySystem::createSecondaryMixer(const AudioDeviceIndex&) { return nullptr; }

void DummySystem::probeSampleRate(const std::vector<SampleRate::Value>& rates, SampleRate::Value rate)
{
    if (std::find(rates.begin(), rates.end(), rate) == rates.end())
        ZKT_THROW(InvalidArgument, "Unsupported sample rate: " << SampleRate::toSizeType(rate));
}

} // namespace atb::frameworks::audioio
