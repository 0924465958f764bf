#pragma once

#include "rawhid/IHidConnection.h"
#include "rawhid/Runnable.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rawhid {

class IHidDevice;
class Logger;

// The raw HID connection: owns its device, reads input reports on a worker thread and hands each
// payload to onData; cuts a send into output reports. The callbacks run on the worker with the
// (recursive) callback lock held: a callback may send, but must neither destroy nor restart its
// connection. Logs the average throughput per direction once a period passes ten seconds.
class HidConnection : public IHidConnection, private Runnable {
public:
    HidConnection(std::unique_ptr<IHidDevice> device, std::shared_ptr<Logger> logger);
    ~HidConnection() override;

    // Forward to the device's three open forms and remember the result.
    bool openDevice(const std::string& devicePath, int32_t first, int32_t second);
    bool openDevice(const std::string& devicePath);
    bool openDevice(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage);

    int inputPayloadSize() override;
    int outputPayloadSize() override;
    bool start(DataCallback onData, StoppedCallback onStopped) override;
    bool send(const uint8_t* data, uint32_t length) override;
    void stop() override;

    // "<seconds>" and "<rate>" of a throughput line: the period's length cut to whole seconds,
    // and bytes / ms × 8000 × 2^-20 in single precision, "%f" cut after two decimals.
    static std::string throughputLine(const std::string& tag, const char* direction, uint32_t bytes, int64_t elapsedNs);

private:
    void onLaunch() override;
    void onHalt() override;
    void run();

    std::unique_ptr<IHidDevice> m_device;
    std::recursive_mutex m_callbackLock;
    DataCallback m_onData;
    StoppedCallback m_onStopped;
    std::thread m_worker;
    bool m_opened = false;
    std::shared_ptr<Logger> m_logger;
    int64_t m_sendPeriodStart = INT64_MIN;
    int64_t m_receivePeriodStart = INT64_MIN;
    uint32_t m_sentBytes = 0;
    uint32_t m_receivedBytes = 0;
};

} // namespace rawhid
