#pragma once

#include <cstdint>
#include <string>

namespace rawhid {

// One HID interface as the connection uses it. read and write may run at the same time on two
// threads; close waits for both to end.
class IHidDevice {
public:
    virtual ~IHidDevice() = default;
    // Not supported by any interface: always false.
    virtual bool open(const std::string& devicePath, int32_t first, int32_t second) = 0;
    // The interface of a hidraw node or a simulated link's socket path.
    virtual bool open(const std::string& devicePath) = 0;
    // The first interface whose identifiers match (0 matches any); false when none opens.
    virtual bool open(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage) = 0;
    // The payload of one input report: bytes read (0 also on time-out), −1 on failure.
    virtual int32_t read(uint8_t* buffer, uint32_t length, uint32_t timeoutMs) = 0;
    // One output report carrying 1 .. outputPayloadSize() bytes (the rest padded with zeros): the
    // report's full payload size, 0 on time-out, −1 on failure.
    virtual int32_t write(const uint8_t* data, uint32_t length, uint32_t timeoutMs) = 0;
    virtual int32_t inputPayloadSize() = 0;
    virtual int32_t outputPayloadSize() = 0;
    // How the device names itself in log lines.
    virtual std::string tag() const = 0;
    virtual void close() = 0;
};

} // namespace rawhid
