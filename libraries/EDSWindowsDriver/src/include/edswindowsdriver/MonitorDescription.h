#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The plug record both drivers take: adapter index, monitor index, two words not used here, the number
// of modes n, then n modes of width, height, a word not used and the refresh rate (always 60 Hz).
// Little-endian, 20 + 16 x n bytes; mode 0 is the preferred one.
namespace windowsdriver {

using MonitorDescription = std::vector<uint8_t>;

// Zero-filled, with the adapter index, monitor index 0 and n.
MonitorDescription allocateMonitorDescription(uint32_t modes, uint32_t adapterIndex);
void setResolutionAtIndex(MonitorDescription& description, const std::pair<int, int>& resolution, uint32_t index);
uint32_t monitorIndexOf(const MonitorDescription& description);

} // namespace windowsdriver
