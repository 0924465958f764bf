#include "connection/button/BaseUnitConnectionDatapump.h"

#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/DongleListener.h"
#include "connection/Protocol.h"
#include "connection/button/DatapumpNetworkConnectionClient.h"
#include <registry/RegistryKey.h>
#include "sslogger/SSUnit.h"

#include <lol/lol.h>

namespace client {

DatapumpEndpoint DatapumpEndpoint::fromSettings()
{
    const registry::RegistryKey key(registry::Hive::CurrentUser,
                                    QStringLiteral("Software\\Velto\\Lumaportal Client\\Button"));
    DatapumpEndpoint endpoint;
    const QString host = key.value(QStringLiteral("DatapumpHost")).toString();
    if (!host.isEmpty())
        endpoint.host = host;
    bool valid = false;
    const uint port = key.value(QStringLiteral("DatapumpPort")).toUInt(&valid);
    if (valid && port > 0 && port <= 0xFFFF)
        endpoint.port = quint16(port);
    return endpoint;
}

BaseUnitConnectionDatapump::BaseUnitConnectionDatapump(std::weak_ptr<BaseUnitConnectionProxy> proxy,
                                                       std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                                                       std::shared_ptr<DongleListener> dongleListener,
                                                       DatapumpEndpoint endpoint, ButtonProtocolCreators creators)
    : BaseUnitConnectionMediator(std::move(proxy), std::move(settings)), m_dongleListener(std::move(dongleListener)),
      m_endpoint(std::move(endpoint)), m_creators(std::move(creators))
{
}

BaseUnitConnectionDatapump::~BaseUnitConnectionDatapump() { m_dongleListener.reset(); }

bool BaseUnitConnectionDatapump::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("ConnectionType", "Datapump");
    return BaseUnitConnectionMediator::dumpState(unit);
}

bool BaseUnitConnectionDatapump::initialise()
{
    if (m_listener.expired())
        return false;
    if (m_dongleListener)
        m_dongleListener->onDongleConnectionEstablished();
    EDSConnectionClient* previous = m_connectionClient;
    m_connectionClient =
        new DatapumpComm::DatapumpNetworkConnectionClient(m_endpoint.host.toStdString(), m_endpoint.port);
    delete previous;

    if (!m_creators.unified) {
        LOL_ERROR << "[BaseUnitConnectionDatapump::initialise] No UnifiedProtocol adapter can be made.";
        return false;
    }
    ButtonProtocolRequest request;
    request.connectionClient = m_connectionClient;
    request.baseUnitAddress = QString::fromLatin1(kBaseUnitAddress);
    request.carriedByButton = true;
    request.gen4Audio = true;
    request.settings = m_settings->connectionSettings();
    m_protocol = m_creators.unified(request);
    if (!m_protocol)
        return false;
    m_protocol->mpSetUserName(request.settings.userName);
    if (auto proxy = m_listener.lock()) {
        proxy->onProtocolTypeChanged(m_protocol->protocolType());
        proxy->onProtocolCreated();
    }
    connectProtocol();
    if (auto proxy = m_listener.lock())
        proxy->onUpdateState();
    return true;
}

EDSAbstractConnection* BaseUnitConnectionDatapump::addConnection(QString descriptor)
{
    return m_connectionClient ? m_connectionClient->mpAddConnection(descriptor, QString::fromLatin1(kBaseUnitAddress))
                              : nullptr;
}

} // namespace client
