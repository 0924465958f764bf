#pragma once

// Lookups over a device system's list of device records.

#include <atb/libaudioio/types.h>

#include <string>
#include <vector>

namespace atb::frameworks::audioio {

// A copy of the first record with that index; RuntimeError "Failed to find audio device info
// for device with index: <index>" when none has it.
AudioDeviceInfo getDeviceInfo(const std::vector<AudioDeviceInfo>& infos, unsigned int index);
// The platform of the first record with that index. InvalidArgument "Unable to resolve
// platform api type for invalid device index." for an index of 2^31 or more, "... for given
// device index." when no record has it.
PlatformApiType::Value getPlatformApiTypeFromIndex(const std::vector<AudioDeviceInfo>& infos, unsigned int index);
// "[cardName] name (PLATFORM)" for ALSA devices, "name (PLATFORM)" for all others.
std::string getDisplayName(const AudioDeviceInfo& info);
// deviceIndex.index of the first record whose display name equals displayName exactly and
// that offers at least the given channels; -1 when none does.
int findDeviceIndex(const std::vector<AudioDeviceInfo>& infos, const std::string& displayName,
                    unsigned int minInputChannels, unsigned int minOutputChannels);
// Below 2^31 (not negative when read as a signed 32-bit number).
bool isValidDeviceIndex(unsigned int index);

} // namespace atb::frameworks::audioio
