#include "content_source/audio/AudioDeviceQueries.h"

#include <audio/audio.h>

#include <cmath>
#include <mutex>

namespace coreaudiocapture {

namespace {
bool isOneDirection(int deviceType)
{
    return deviceType == audio::Capture || deviceType == audio::Render;
}
} // namespace

AudioDeviceQueries::AudioDeviceQueries(std::shared_ptr<audio::AudioDevices> devices) : m_devices(std::move(devices)) {}

QString AudioDeviceQueries::getDefaultDeviceName(int deviceType) const
{
    return isOneDirection(deviceType) ? m_devices->defaultDevice(deviceType).name : QString();
}

int AudioDeviceQueries::volumePercent(float levelDb, float minimumDb, float maximumDb)
{
    if (maximumDb == minimumDb)
        return 0;
    const float percent = (levelDb - minimumDb) / (maximumDb - minimumDb) * 100.0f;
    if (!std::isfinite(percent))
        return 0;
    return int(percent);
}

int AudioDeviceQueries::getDefaultDeviceVolume(int deviceType) const
{
    float level = 0.0f, minimum = 0.0f, maximum = 0.0f;
    if (!isOneDirection(deviceType) || !m_devices->defaultDeviceVolume(deviceType, &level, &minimum, &maximum))
        return 0;
    return volumePercent(level, minimum, maximum);
}

int AudioDeviceQueries::getActiveDeviceCount(int deviceType) const
{
    return m_devices->activeDeviceCount(isOneDirection(deviceType) ? deviceType : 0);
}

bool AudioDeviceQueries::isDefaultDeviceMuted(int deviceType) const
{
    return isOneDirection(deviceType) && m_devices->isDefaultDeviceMuted(deviceType);
}

bool AudioDeviceQueries::setDefaultDeviceMute(int deviceType, bool mute) const
{
    return isOneDirection(deviceType) && m_devices->setDefaultDeviceMute(deviceType, mute);
}

int AudioDeviceQueries::getEndpointType(const QString& deviceId) const
{
    const int flow = m_devices->endpoint(deviceId).flow;
    return isOneDirection(flow) ? flow : 0;
}

QString AudioDeviceQueries::getEndpointName(const QString& deviceId) const
{
    return m_devices->endpoint(deviceId).name;
}

std::shared_ptr<audio::AudioDevices> systemAudioDevices()
{
    static std::once_flag once;
    static std::shared_ptr<audio::AudioDevices> devices;
    std::call_once(once, [] { devices = audio::make_audio(); });
    return devices;
}

namespace {
AudioDeviceQueries system()
{
    return AudioDeviceQueries(systemAudioDevices());
}
} // namespace

QString getDefaultDeviceName(int deviceType) { return system().getDefaultDeviceName(deviceType); }
int getDefaultDeviceVolume(int deviceType) { return system().getDefaultDeviceVolume(deviceType); }
int getActiveDeviceCount(int deviceType) { return system().getActiveDeviceCount(deviceType); }
bool isDefaultDeviceMuted(int deviceType) { return system().isDefaultDeviceMuted(deviceType); }
bool setDefaultDeviceMute(int deviceType, bool mute) { return system().setDefaultDeviceMute(deviceType, mute); }
int getEndpointType(const QString& deviceId) { return system().getEndpointType(deviceId); }
QString getEndpointName(const QString& deviceId) { return system().getEndpointName(deviceId); }

} // namespace coreaudiocapture
