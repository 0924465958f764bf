#pragma once

#include "rawhid/IHidDevice.h"
#include <hid/SimulatedHidLinks.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace rawhid {

class Logger;

// An interface of the simulated link: a SOCK_SEQPACKET connection to the device side's socket,
// one datagram per report (byte 0 the report id 0). close() shuts the socket down, which wakes a
// waiting read, and closes it once read and write have left.
class SimulatedHidDevice : public IHidDevice {
public:
    SimulatedHidDevice(std::vector<SimulatedHidLink> links, std::shared_ptr<Logger> logger);
    ~SimulatedHidDevice() override;

    bool open(uint16_t vendorId, uint16_t productId, int usagePage, int usage) override;
    int inputPayloadSize() override;
    int outputPayloadSize() override;
    int read(uint8_t* buffer, int size, int timeoutMs) override;
    int write(const uint8_t* data, int size, int timeoutMs) override;
    void close() override;
    std::string tag() const override { return m_tag; }

private:
    std::vector<SimulatedHidLink> m_links;
    std::shared_ptr<Logger> m_logger;
    SimulatedHidLink m_link;
    std::string m_tag = "simulated-hid";
    std::atomic<int> m_fd{-1};
    std::atomic<bool> m_closing{false};
    std::mutex m_readMutex;  // held by read; close takes it
    std::mutex m_writeMutex; // held by write; close takes it
    std::vector<uint8_t> m_report;
    std::vector<uint8_t> m_outReport;
};

} // namespace rawhid
