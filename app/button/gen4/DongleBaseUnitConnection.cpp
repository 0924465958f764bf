#include "button/gen4/DongleBaseUnitConnection.h"

#include "button/gen4/ControlConnectionFactory.h"

#include <lol/lol.h>

namespace donglecontroller {

bool DongleBaseUnitConnection::createDataConnectionToBaseUnit()
{
    LOL_DEBUG << "[DongleBaseUnitConnection::createDataConnectionToBaseUnit]: creating base unit connection";
    std::atomic_store(&lowerLayersConnection_, std::shared_ptr<commsstack::LowerLayersConnection>());
    std::shared_ptr<commsstack::LowerLayersConnection> next = controlConnectionFactory().baseUnitConnection();
    std::atomic_store(&lowerLayersConnection_, next);
    if (auto listener = listener_.lock())
        listener->onLowerLayersConnectionChanged();
    return next && next->isConnected();
}

void DongleBaseUnitConnection::setListener(std::weak_ptr<Listener> listener) { listener_ = std::move(listener); }

std::weak_ptr<commsstack::LowerLayersConnection> DongleBaseUnitConnection::getLowerLayersConnection()
{
    return std::atomic_load(&lowerLayersConnection_);
}

bool DongleBaseUnitConnection::isConnected()
{
    auto connection = std::atomic_load(&lowerLayersConnection_);
    return connection && connection->isConnected();
}

} // namespace donglecontroller
