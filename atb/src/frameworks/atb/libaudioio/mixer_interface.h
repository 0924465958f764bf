#pragma once

namespace atb::frameworks::audioio {

// The hardware mixer controls of one device: playback and capture switches and the playback
// (speaker) volume. A device system hands one out per device, or none where the platform has
// no mixer (the simulated system).
class MixerInterface {
public:
    virtual ~MixerInterface() = default;

    virtual bool hasPlaybackSwitch() = 0;
    virtual bool hasCaptureSwitch() = 0;
    virtual void setPlaybackVolumeTo0dB() = 0;
    virtual void setPlaybackVolumeDb(float volumeDb) = 0;
    virtual void getPlaybackVolumeRangeDb(float& min, float& max) = 0;
    // One step of the device's volume scale: up when true, else down.
    virtual void stepPlaybackVolume(bool up) = 0;
    virtual void setPlaybackSwitch(bool on) = 0;
    virtual void setCaptureSwitch(bool on) = 0;
};

} // namespace atb::frameworks::audioio
