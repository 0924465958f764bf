#include "connection/button/DatapumpNetworkConnectionClient.h"

#include "connection/button/ChannelEDSAdaptor.h"

#include <datapump/Datapump.h>
#include <networkcommsstack/NetworkBaseUnitConnection.h>

namespace DatapumpComm {

DatapumpNetworkConnectionClient::DatapumpNetworkConnectionClient(const std::string& host, uint16_t port)
    : m_connection(std::make_shared<networkcommsstack::NetworkBaseUnitConnection>(host, port)),
      m_datapump(datapump::createDatapump(m_connection))
{
}

DatapumpNetworkConnectionClient::~DatapumpNetworkConnectionClient()
{
    m_datapump.reset();
    m_connection.reset();
}

EDSAbstractConnection* DatapumpNetworkConnectionClient::mpAddConnection(QString aDescriptor, QString aAddress)
{
    std::weak_ptr<datapump::ChannelControl> control;
    if (m_datapump)
        control = m_datapump->getChannelControl();
    return new ChannelEDSAdaptor(control, aDescriptor, aAddress);
}

bool DatapumpNetworkConnectionClient::isDataConnectionUp() const { return m_connection && m_connection->isConnected(); }

} // namespace DatapumpComm
