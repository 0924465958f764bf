#pragma once

#include "rawhid/IHidConnection.h"

#include <cstdint>
#include <memory>

namespace rawhid {

class Logger;

// Opens the first HID interface of the Button whose vendor id, product id, usage page and usage
// match (0 matches any) and, in the forms with callbacks, starts reading it. A null logger (or
// none) is a NullLogger. Null when no interface matches, it does not open, or start refuses.
// The interfaces are those of the simulated link (SimulatedHidLinks): one SOCK_SEQPACKET datagram
// per report, byte 0 the report id 0.
std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    std::shared_ptr<Logger> logger = nullptr);
std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    DataCallback onData, StoppedCallback onStopped,
                                                    std::shared_ptr<Logger> logger = nullptr);

} // namespace rawhid
