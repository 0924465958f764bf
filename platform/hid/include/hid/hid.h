#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hid/SimulatedHidLinks.h"

namespace hid {

// One HID interface. Report lengths include the report-ID byte.
struct DeviceInfo {
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    int inputReportLength = 0;
    int outputReportLength = 0;
};

// An opened interface. read and write may run on two threads at the same time.
class Device {
public:
    virtual ~Device() = default;
    // One input report, byte 0 the report ID (0 for a device without numbered reports): its length,
    // 0 when none arrived within timeoutMs (0 = do not wait, -1 = wait without limit), -1 on failure.
    virtual int read(uint8_t* buffer, int size, int timeoutMs) = 0;
    // One whole report, byte 0 the report ID: bytes written, 0 on time-out, -1 on failure.
    virtual int write(const uint8_t* report, int size, int timeoutMs) = 0;
    virtual const DeviceInfo& info() const = 0;
};

// A way to reach HID interfaces.
class Hid {
public:
    virtual ~Hid() = default;
    virtual std::vector<DeviceInfo> enumerate() = 0;
    // Null when the path names no interface or its node cannot be opened; `cannotOpen` is then set
    // when the interface exists but its node refused (typically held by another program).
    virtual std::unique_ptr<Device> open(const std::string& path, bool* cannotOpen) = 0;
};

// The simulated interfaces of the user's settings (SimulatedHidLinks) first, then hidraw.
std::unique_ptr<Hid> make_hid();

// /sys/class/hidraw under `sysfsRoot` ("" = "/sys"); nodes opened read-write by `openNode`, which
// answers a file descriptor or -1 (default: open(2) on the path).
using NodeOpener = std::function<int(const std::string& path)>;
std::unique_ptr<Hid> make_hidraw_hid(const std::string& sysfsRoot = std::string(), NodeOpener openNode = nullptr);

// The simulated link over a table of interfaces (their path is the socket's): one SOCK_SEQPACKET
// datagram per report, byte 0 the report ID.
std::unique_ptr<Hid> make_simulated_hid(const std::vector<rawhid::SimulatedHidLink>& links);

// Parses a HID report descriptor: the usage page and usage of its first application collection and
// the largest Input and Output report in bytes plus one (the report-ID byte). False when it is
// malformed.
struct DescriptorSummary {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    int inputReportLength = 0;
    int outputReportLength = 0;
    bool numberedReports = false;
};
bool parseReportDescriptor(const uint8_t* data, size_t size, DescriptorSummary& summary);

} // namespace hid
