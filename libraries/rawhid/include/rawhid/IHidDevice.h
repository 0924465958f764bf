#pragma once

#include <cstdint>
#include <string>

namespace rawhid {

// One HID interface as the connection uses it. read and write may run at the same time on two
// threads; close waits for both to end.
class IHidDevice {
public:
    virtual ~IHidDevice() = default;
    // The first interface whose identifiers match (0 matches any); false when none opens.
    virtual bool open(uint16_t vendorId, uint16_t productId, int usagePage, int usage) = 0;
    virtual int inputPayloadSize() = 0;
    virtual int outputPayloadSize() = 0;
    // The payload of one input report: bytes read (≥ 1), 0 on time-out, −1 on failure.
    virtual int read(uint8_t* buffer, int size, int timeoutMs) = 0;
    // One output report carrying up to outputPayloadSize() bytes (the rest padded with zeros): the
    // payload bytes the report carried (its full payload size), 0 on time-out, −1 on failure.
    virtual int write(const uint8_t* data, int size, int timeoutMs) = 0;
    virtual void close() = 0;
    // How the device names itself in log lines.
    virtual std::string tag() const = 0;
};

} // namespace rawhid
