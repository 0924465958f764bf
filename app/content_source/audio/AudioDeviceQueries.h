#pragma once

#include <QString>

#include <memory>

namespace audio {
class AudioDevices;
}

// Questions about the computer's default audio endpoints. Device type 1 is the microphone side
// (capture), 2 the loudspeaker side (render); any other value means both, which only
// getActiveDeviceCount can answer. Every answer is neutral (empty, 0, false) when the sound system
// cannot tell; nothing is logged or thrown.
namespace coreaudiocapture {

class AudioDeviceQueries {
public:
    explicit AudioDeviceQueries(std::shared_ptr<audio::AudioDevices> devices);

    QString getDefaultDeviceName(int deviceType) const;
    // The master volume in percent of the endpoint's decibel range (linear in dB).
    int getDefaultDeviceVolume(int deviceType) const;
    int getActiveDeviceCount(int deviceType) const;
    bool isDefaultDeviceMuted(int deviceType) const;
    bool setDefaultDeviceMute(int deviceType, bool mute) const;
    // 1 capture, 2 render, 0 unknown.
    int getEndpointType(const QString& deviceId) const;
    QString getEndpointName(const QString& deviceId) const;

    // (level − minimum) / (maximum − minimum) × 100 in single precision, truncated; 0 for an empty
    // range or a level that is no number.
    static int volumePercent(float levelDb, float minimumDb, float maximumDb);

private:
    std::shared_ptr<audio::AudioDevices> m_devices;
};

// The same questions about the system's sound server (one process-wide back end, made on first use).
QString getDefaultDeviceName(int deviceType);
int getDefaultDeviceVolume(int deviceType);
int getActiveDeviceCount(int deviceType);
bool isDefaultDeviceMuted(int deviceType);
bool setDefaultDeviceMute(int deviceType, bool mute);
int getEndpointType(const QString& deviceId);
QString getEndpointName(const QString& deviceId);
// The back end behind the free functions.
std::shared_ptr<audio::AudioDevices> systemAudioDevices();

} // namespace coreaudiocapture
