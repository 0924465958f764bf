#pragma once

#include "hid/hid.h"

namespace hid {

// An interface reached through a file descriptor: a hidraw node, or the socket of the simulated
// link. prependReportId: the node delivers input reports without a report-ID byte (a device
// without numbered reports), so 0 is put in front.
class FdDevice : public Device {
public:
    FdDevice(int fd, DeviceInfo info, bool prependReportId);
    ~FdDevice() override;
    int read(uint8_t* buffer, int size, int timeoutMs) override;
    int write(const uint8_t* report, int size, int timeoutMs) override;
    const DeviceInfo& info() const override { return m_info; }

private:
    int m_fd;
    DeviceInfo m_info;
    bool m_prependReportId;
    bool m_socket = false; // written with send(MSG_NOSIGNAL): a closed peer is an error, not a signal
    // The descriptor is put in non-blocking mode by the constructor (see FdDevice.cpp).
};

} // namespace hid
