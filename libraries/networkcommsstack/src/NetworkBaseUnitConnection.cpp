/*
 * Owns the TCP connection through a shared pointer, lends it out as a weak one, and tells the
 * listener when it ends.
 */
#include "networkcommsstack/NetworkBaseUnitConnection.h"

#include "networkcommsstack/NetworkConnection.h"

namespace networkcommsstack {

NetworkBaseUnitConnection::NetworkBaseUnitConnection(const std::string& host, uint16_t port)
    : connection_(std::make_shared<NetworkConnection>(host, port))
{
}

NetworkBaseUnitConnection::~NetworkBaseUnitConnection()
{
    std::shared_ptr<Listener> listener;
    {
        std::lock_guard<std::mutex> lock(listenerMutex_);
        // The mutex is held only for this copy, so the listener may call setListener from its
        // callback without a deadlock.
        listener = listener_.lock();
    }
    if (listener)
        listener->onLowerLayersConnectionChanged();
    // A caller that has locked the weak pointer still keeps the connection alive.
    connection_.reset();
}

void NetworkBaseUnitConnection::setListener(std::weak_ptr<Listener> listener)
{
    std::lock_guard<std::mutex> lock(listenerMutex_);
    listener_ = std::move(listener);
}

std::weak_ptr<commsstack::LowerLayersConnection> NetworkBaseUnitConnection::getLowerLayersConnection()
{
    return connection_;
}

bool NetworkBaseUnitConnection::isConnected()
{
    auto connection = connection_;
    return connection && connection->isConnected();
}

} // namespace networkcommsstack
