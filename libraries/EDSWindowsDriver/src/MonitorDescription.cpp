/*
 * Builds the byte block that describes a monitor to the driver. A 20-byte head holds the adapter
 * index at 0, the monitor index at 4 and the mode count at 16; 16 bytes per mode follow.
 */
#include "edswindowsdriver/MonitorDescription.h"

#include "edswindowsdriver/WindowsDriverLogger.h"

#include <cstring>
#include <string>

namespace windowsdriver {
namespace {

// Shifting fixes the byte order as little-endian: 1920 is stored as 80 07 00 00. Bounds are the
// caller's duty.
void putWord(MonitorDescription& d, size_t offset, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    std::memcpy(d.data() + offset, bytes, 4);
}

} // namespace

MonitorDescription allocateMonitorDescription(uint32_t modes, uint32_t adapterIndex)
{
    MonitorDescription d(20 + 16 * size_t(modes), 0);
    putWord(d, 0, adapterIndex);
    putWord(d, 4, 0);
    putWord(d, 16, modes);
    return d;
}

void setResolutionAtIndex(MonitorDescription& description, const std::pair<int, int>& resolution, uint32_t index)
{
    const size_t offset = 20 + 16 * size_t(index);
    // An index without a slot is ignored: with one mode the block has 36 bytes, and index 1 would
    // need 52.
    if (offset + 16 > description.size())
        return;
    putWord(description, offset, uint32_t(resolution.first));
    putWord(description, offset + 4, uint32_t(resolution.second));
    putWord(description, offset + 12, 60);
    static logging::LoggerImpl logger;
    logger.debug(__FILE__, __LINE__, __PRETTY_FUNCTION__,
                 "Set resolution on idx " + std::to_string(index) + " to " + std::to_string(resolution.first) + "x" +
                     std::to_string(resolution.second));
}

uint32_t monitorIndexOf(const MonitorDescription& description)
{
    uint32_t v = 0;
    if (description.size() >= 8)
        std::memcpy(&v, description.data() + 4, 4);
    return v;
}

} // namespace windowsdriver
