#pragma once

#include "connection/EDSNetworkConnectionClient.h"

// The control connection goes where the session says; the data plane's port 6545 is the test
// peer's data port on loopback (tests run beside others, so nothing uses fixed ports).
class DataPortClient : public EDSNetworkConnectionClient {
public:
    explicit DataPortClient(quint16 dataPort) : m_dataPort(dataPort) {}
    EDSAbstractConnection* mpAddConnection(QString descriptor, QString address) override
    {
        if (address.endsWith(QLatin1String(":6545")))
            address = QStringLiteral("127.0.0.1:%1").arg(m_dataPort);
        return EDSNetworkConnectionClient::mpAddConnection(descriptor, address);
    }

private:
    quint16 m_dataPort;
};
