#include "connection/button/DatapumpConnectionClient.h"

#include "button/gen4/DongleManager.h"
#include "connection/button/CaCertificate.h"
#include "connection/button/ChannelEDSAdaptor.h"
#include "connection/button/DatapumpConnectionClientImpl.h"
#include "connection/button/QtScheduler.h"

#include <datapump/Datapump.h>

namespace DatapumpComm {

DatapumpConnectionClient::DatapumpConnectionClient() : m_impl(std::make_shared<DatapumpConnectionClientImpl>())
{
    m_impl->setUp();
}

DatapumpConnectionClient::~DatapumpConnectionClient()
{
    m_impl->shutDown();
    m_impl.reset();
}

EDSAbstractConnection* DatapumpConnectionClient::mpAddConnection(QString aDescriptor, QString aAddress)
{
    return m_impl->addConnection(aDescriptor, aAddress);
}

std::weak_ptr<donglecontroller::Dongle> DatapumpConnectionClient::dongle() const { return m_impl->dongle(); }

DatapumpConnectionClientImpl::~DatapumpConnectionClientImpl() { shutDown(); }

void DatapumpConnectionClientImpl::setUp()
{
    std::function<std::string()> caCertificateProvider = &readCaCertificate;
    auto scheduler = std::make_shared<QtScheduler>();
    auto manager = donglecontroller::createDongleManager(scheduler, caCertificateProvider);
    m_dongle = manager;
    m_datapump = datapump::createDatapump(manager->getBaseUnitConnection());
    if (auto status = manager->getStatus().lock())
        status->setListener(std::weak_ptr<donglecontroller::Status::Listener>(shared_from_this()));
}

void DatapumpConnectionClientImpl::shutDown()
{
    std::shared_ptr<datapump::Datapump> datapump = std::move(m_datapump);
    m_datapump.reset();
    datapump.reset();
    std::shared_ptr<donglecontroller::Dongle> dongle = std::move(m_dongle);
    m_dongle.reset();
    dongle.reset();
}

EDSAbstractConnection* DatapumpConnectionClientImpl::addConnection(QString descriptor, QString address)
{
    std::weak_ptr<datapump::ChannelControl> control;
    if (m_datapump)
        control = m_datapump->getChannelControl();
    auto* adaptor = new ChannelEDSAdaptor(control, descriptor, address);
    connect(this, &DatapumpConnectionClientImpl::sgDongleDisconnected, adaptor, &EDSAbstractConnection::sgDisconnected);
    return adaptor;
}

void DatapumpConnectionClientImpl::onDongleDisconnected() { emit sgDongleDisconnected(); }

} // namespace DatapumpComm
