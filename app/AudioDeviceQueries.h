#pragma once

#include <QString>

// The start-up banner's audio questions. Until audio capture lands there are no capture
// endpoints: the count is 0 and the other answers are neutral.
namespace coreaudiocapture {
int getActiveDeviceCount(int flow);
QString getDefaultDeviceName(int flow);
bool isDefaultDeviceMuted(int flow);
int getDefaultDeviceVolume(int flow);
// false: nothing was changed.
bool setDefaultDeviceMute(int flow, bool mute);
} // namespace coreaudiocapture
