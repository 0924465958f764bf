#pragma once

#include "connection/EDSConnectionClient.h"

#include <cstdint>
#include <memory>
#include <string>

namespace commsstack {
class BaseUnitConnection;
}
namespace datapump {
class Datapump;
}

namespace DatapumpComm {

// The data-pump connection client over a plain TCP data connection instead of a Button: each
// connection asked for is one channel of the data pump. The TCP connection is made in the
// constructor (no reconnect). Owner's thread.
class DatapumpNetworkConnectionClient : public EDSConnectionClient {
public:
    DatapumpNetworkConnectionClient(const std::string& host, uint16_t port);
    // Releases the data pump first, then the data connection.
    ~DatapumpNetworkConnectionClient() override;

    EDSAbstractConnection* mpAddConnection(QString aDescriptor, QString aAddress) override;
    bool isDataConnectionUp() const;

private:
    std::shared_ptr<commsstack::BaseUnitConnection> m_connection;
    std::shared_ptr<datapump::Datapump> m_datapump;
};

} // namespace DatapumpComm
