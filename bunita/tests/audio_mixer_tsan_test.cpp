#include "fake_mixer.h"

#include <bunita/src/generic/log.h>
#include <bunita/src/peripheral/audio_mixer.h>

#include <atb/libaudioio/system_interface.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

namespace audioio = atb::frameworks::audioio;

// Hands out one fake mixer for every card; nothing else is used by the mixer.
class MixerOnlySystem : public audioio::SystemInterface {
public:
    std::shared_ptr<bunitatest::FakeMixer> mixer = std::make_shared<bunitatest::FakeMixer>();
    std::vector<audioio::AudioDeviceInfo> getDeviceInfos() override { return {}; }
    std::vector<audioio::AudioDeviceIndex> getDeviceIndexList() override { return {}; }
    audioio::AudioDeviceInfo getDeviceInfo(const audioio::AudioDeviceIndex&) override { return {}; }
    audioio::AudioDeviceInfo getDeviceInfo(unsigned int) override { return {}; }
    std::shared_ptr<audioio::DeviceInterface> initDevice(const audioio::AudioDeviceIndex&, audioio::SampleRate::Value,
                                                         unsigned int, const std::vector<unsigned int>&,
                                                         const std::vector<unsigned int>&, audioio::AudioThreadParameter,
                                                         unsigned int, audioio::ErrorHandlingPolicy) override
    {
        return nullptr;
    }
    std::shared_ptr<audioio::DeviceInterface> initDevice(unsigned int, audioio::SampleRate::Value, unsigned int,
                                                         const std::vector<unsigned int>&,
                                                         const std::vector<unsigned int>&, audioio::AudioThreadParameter,
                                                         unsigned int, audioio::ErrorHandlingPolicy) override
    {
        return nullptr;
    }
    std::shared_ptr<audioio::MixerInterface> createMixer(const audioio::AudioDeviceIndex&) override { return mixer; }
    std::shared_ptr<audioio::MixerInterface> createSecondaryMixer(const audioio::AudioDeviceIndex&) override
    {
        return nullptr;
    }
};

// Mute and volume steps from the model side while the device loop starts and stops the mixers.
TEST(AudioMixerThreads, MuteAndStepAgainstStartAndStop)
{
    bunita::LogDrainThread logging([](const std::string&) {});
    auto system = std::make_shared<MixerOnlySystem>();
    bunita::peripheral::AudioMixer mixer(system);
    std::atomic<bool> done{false};
    std::atomic<bool> stepping{false};
    std::thread deviceLoop([&] {
        // Not before the model side steps: on a busy machine the loop could otherwise run all its
        // starts and stops before this thread is scheduled at all, and nothing would meet.
        while (!stepping.load())
            std::this_thread::yield();
        for (int i = 0; i < 2000; ++i) {
            mixer.start({1, 0}, {2, 0});
            mixer.stop();
        }
        done = true;
    });
    int calls = 0;
    while (!done.load() || calls < 200) {
        mixer.setPlaybackMute(calls % 2 == 0);
        mixer.stepVolume(calls % 2);
        ++calls;
        stepping = true;
    }
    deviceLoop.join();
    EXPECT_GT(calls, 0);
}

} // namespace
