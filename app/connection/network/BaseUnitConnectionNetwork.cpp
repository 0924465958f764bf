#include "connection/network/BaseUnitConnectionNetwork.h"

#include "connection/BaseUnitConnectionProtocolSettings.h"
#include "connection/BaseUnitConnectionProxy.h"
#include "connection/BaseUnitConnectionVariants.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "connection/network/UnifiedProtocol.h"
#include "sslogger/SSUnit.h"
#include "upserver/AudioGrabberFactory.h"
#include "upserver/DongleCryptoProviderNull.h"

#include <mutex>

namespace client {

namespace {
std::mutex& caMutex()
{
    static std::mutex m;
    return m;
}
QByteArray& caCertificate()
{
    static QByteArray pem;
    return pem;
}
} // namespace

void BaseUnitConnectionNetwork::setCaCertificate(QByteArray pem)
{
    std::lock_guard<std::mutex> lock(caMutex());
    caCertificate() = std::move(pem);
}

BaseUnitConnectionNetwork::BaseUnitConnectionNetwork(std::weak_ptr<BaseUnitConnectionProxy> listener,
                                                     std::shared_ptr<BaseUnitConnectionProtocolSettings> settings,
                                                     const QString& baseUnitAddress, quint16 port)
    : BaseUnitConnectionMediator(std::move(listener), std::move(settings)),
      m_baseUnitAddress(QStringLiteral("%1:%2").arg(baseUnitAddress).arg(port))
{
}

// The mediator's destructor closes the protocol before it deletes the connection client.
BaseUnitConnectionNetwork::~BaseUnitConnectionNetwork() = default;

bool BaseUnitConnectionNetwork::dumpState(SSLogger::SSUnit& unit)
{
    unit.addValue("ConnectionType", "Network");
    unit.addValue("_baseUnitIPAddress", m_baseUnitAddress);
    return BaseUnitConnectionMediator::dumpState(unit);
}

void BaseUnitConnectionNetwork::createConnectionClient()
{
    EDSConnectionClient* previous = m_connectionClient;
    m_connectionClient = new EDSNetworkConnectionClient;
    delete previous;
}

bool BaseUnitConnectionNetwork::initialise()
{
    if (m_listener.expired())
        return false;
    createConnectionClient();
    auto cryptoProvider = std::make_shared<upserver::DongleCryptoProviderNull>();
    QByteArray pem;
    {
        std::lock_guard<std::mutex> lock(caMutex());
        pem = caCertificate();
    }
    auto protocol = std::make_shared<UnifiedProtocol>(m_connectionClient, cryptoProvider, m_baseUnitAddress, false,
                                                      m_settings->connectionSettings(), pem,
                                                      &upserver::grabber_factory::createWinAudioGrabber);
    m_protocol = protocol;
    m_protocol->mpSetUserName(m_settings->connectionSettings().userName);
    m_settings->setProtocol(m_protocol);
    if (auto listener = m_listener.lock()) {
        listener->onProtocolTypeChanged(m_protocol->protocolType());
        listener->onProtocolCreated();
    }
    connectProtocol();
    if (auto listener = m_listener.lock())
        listener->onUpdateState();
    return true;
}

EDSAbstractConnection* BaseUnitConnectionNetwork::addConnection(QString descriptor)
{
    return m_connectionClient ? m_connectionClient->mpAddConnection(descriptor, m_baseUnitAddress) : nullptr;
}

void installNetworkVariant()
{
    VariantFactory previous = variantFactory();
    setVariantFactory([previous](const VariantRequest& request) -> std::unique_ptr<BaseUnitConnectionMediator> {
        if (request.kind == VariantKind::Network)
            return std::make_unique<BaseUnitConnectionNetwork>(request.listener, request.settings, request.address,
                                                               request.port);
        return previous ? previous(request) : nullptr;
    });
}

} // namespace client
