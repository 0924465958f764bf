/*
 * Supplies the production choices: an interface list queried from Qt afresh on each call, and real
 * threads that take over the body.
 */
#include "discovery/DiscoverySeams.h"

#include <QNetworkInterface>

namespace devicediscovery {

InterfaceSource allInterfaces()
{
    return [] { return QNetworkInterface::allInterfaces(); };
}

ThreadStarter standardThreads()
{
    return [](std::function<void()> body) { return std::thread(std::move(body)); };
}

} // namespace devicediscovery
