#include "AudioDeviceQueries.h"

namespace coreaudiocapture {
int getActiveDeviceCount(int) { return 0; }
QString getDefaultDeviceName(int) { return QString(); }
bool isDefaultDeviceMuted(int) { return false; }
int getDefaultDeviceVolume(int) { return 0; }
bool setDefaultDeviceMute(int, bool) { return false; }
} // namespace coreaudiocapture
