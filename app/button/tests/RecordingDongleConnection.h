#pragma once

#include "button/EDSUSBDongleConnection.h"

#include <mutex>
#include <vector>

// A control connection without a link that keeps every message written to it, in order.
class RecordingDongleConnection : public EDSUSBDongleConnection {
public:
    using EDSUSBDongleConnection::EDSUSBDongleConnection;

    qint64 mpWrite(const QByteArray& message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.push_back(message);
        return message.size();
    }
    std::vector<QByteArray> sentCommands() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_sent;
};
