/*
 * Searches device records from front to back and stops at the first match, so the list's order
 * settles duplicates. Two keys are in play: the index lookups compare AudioDeviceInfo::index,
 * while the search by display name returns deviceIndex.index.
 */
#include <atb/libaudioio/util.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::audioio {

using zkt::frameworks::base::InvalidArgument;

AudioDeviceInfo getDeviceInfo(const std::vector<AudioDeviceInfo>& infos, unsigned int index)
{
    for (const AudioDeviceInfo& info : infos)
        if (info.index == index)
            return info;
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "Failed to find audio device info for device with index: " << index);
}

PlatformApiType::Value getPlatformApiTypeFromIndex(const std::vector<AudioDeviceInfo>& infos, unsigned int index)
{
    // Refused before the search, so even a record that carries such an index is not considered.
    if (!isValidDeviceIndex(index))
        ZKT_THROW(InvalidArgument, "Unable to resolve platform api type for invalid device index.");
    for (const AudioDeviceInfo& info : infos)
        if (info.index == index)
            return info.platformApiType;
    ZKT_THROW(InvalidArgument, "Unable to resolve platform api type for given device index.");
}

std::string getDisplayName(const AudioDeviceInfo& info)
{
    const std::string platform = " (" + PlatformApiType::toString(info.platformApiType) + ")";
    if (info.platformApiType == PlatformApiType::ALSA)
        return "[" + info.cardName + "] " + info.name + platform;
    return info.name + platform;
}

int findDeviceIndex(const std::vector<AudioDeviceInfo>& infos, const std::string& displayName,
                    unsigned int minInputChannels, unsigned int minOutputChannels)
{
    for (const AudioDeviceInfo& info : infos) {
        // A record with the right name but too few channels is passed over, so a later one with
        // the same name can still match.
        if (getDisplayName(info) == displayName && info.numberOfInputChannels >= minInputChannels &&
            info.numberOfOutputChannels >= minOutputChannels)
            return int(info.deviceIndex.index);
    }
    return -1;
}

// 2147483647 passes and 2147483648 does not; the default AudioDeviceIndex::index, 4294967295,
// therefore counts as invalid.
bool isValidDeviceIndex(unsigned int index) { return index < 0x80000000u; }

} // namespace atb::frameworks::audioio
