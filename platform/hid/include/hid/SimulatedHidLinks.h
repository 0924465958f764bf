#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rawhid {

// One HID interface of the simulated link: a SOCK_SEQPACKET socket at `path` that the device side
// listens on; every datagram is one report whose byte 0 is the report id (0).
struct SimulatedHidLink {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int usagePage = 0;
    int usage = 0;
    int inputReportLength = 16385;  // report id included
    int outputReportLength = 65;
};

// The links in the user's settings: sub-keys of "Software\Velto\Lumaportal Client\SimulatedHid",
// each with the values "Path", "VendorId", "ProductId", "UsagePage", "Usage" and optionally
// "InputReportLength", "OutputReportLength" (numbers in decimal or with a "0x" prefix). Entries
// without a path are skipped; sub-keys in name order.
std::vector<SimulatedHidLink> simulatedHidLinks();
extern const char* const kSimulatedHidKey;

} // namespace rawhid
