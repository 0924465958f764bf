#pragma once

#include "rawhid/IHidDevice.h"
#include "rawhid/Semaphore.h"

#include <atomic>
#include <memory>

namespace rawhid {

class Logger;
struct NativeHidDevice;

// The record's address in lower-case hexadecimal, "0" for none: the tag of a device's log lines.
std::string formatDeviceTag(const NativeHidDevice* record);

// One HID interface over the native routines. A second read (or write) while one runs fails at
// once; close takes the record out, then waits for the running read and write.
class HidDevice : public IHidDevice {
public:
    explicit HidDevice(std::shared_ptr<Logger> logger);
    ~HidDevice() override;

    bool open(const std::string& devicePath, int32_t first, int32_t second) override;
    bool open(const std::string& devicePath) override;
    bool open(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage) override;
    int32_t read(uint8_t* buffer, uint32_t length, uint32_t timeoutMs) override;
    int32_t write(const uint8_t* data, uint32_t length, uint32_t timeoutMs) override;
    int32_t inputPayloadSize() override;
    int32_t outputPayloadSize() override;
    std::string tag() const override;
    void close() override;

private:
    bool store(NativeHidDevice* record);

    std::atomic<NativeHidDevice*> m_record{nullptr};
    // The record's payload sizes, kept here so that a size query never touches a closing record.
    std::atomic<int32_t> m_inputPayloadSize{0};
    std::atomic<int32_t> m_outputPayloadSize{0};
    Semaphore m_readPermit;
    Semaphore m_writePermit;
    std::shared_ptr<Logger> m_logger;
};

} // namespace rawhid
