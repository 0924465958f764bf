#pragma once

#include "connection/EDSConnectionClient.h"

// Makes TCP connections from "host:port" addresses (port 9876 when none is given).
class EDSNetworkConnectionClient : public EDSConnectionClient {
    Q_OBJECT
public:
    EDSNetworkConnectionClient() = default;
    EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) override;

    static constexpr quint16 kDefaultPort = 9876;
};
