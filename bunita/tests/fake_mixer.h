#pragma once

#include <atb/libaudioio/mixer_interface.h>

#include <atomic>

namespace bunitatest {

// Records the calls a mixer gets.
class FakeMixer : public atb::frameworks::audioio::MixerInterface {
public:
    bool playbackSwitchPresent = true;
    bool captureSwitchPresent = true;
    float rangeMin = -60.0f;
    float rangeMax = 6.0f;
    std::atomic<int> volumeSetTo0{0};
    std::atomic<int> steps{0};
    std::atomic<bool> playbackOn{false};
    std::atomic<bool> captureOn{false};
    float volumeDb = -100.0f;

    bool hasPlaybackSwitch() override { return playbackSwitchPresent; }
    bool hasCaptureSwitch() override { return captureSwitchPresent; }
    void setPlaybackVolumeTo0dB() override
    {
        ++volumeSetTo0;
        volumeDb = 0.0f;
    }
    void setPlaybackVolumeDb(float db) override { volumeDb = db; }
    void getPlaybackVolumeRangeDb(float& min, float& max) override
    {
        min = rangeMin;
        max = rangeMax;
    }
    void stepPlaybackVolume(bool) override { ++steps; }
    void setPlaybackSwitch(bool on) override { playbackOn = on; }
    void setCaptureSwitch(bool on) override { captureOn = on; }
};

} // namespace bunitatest
