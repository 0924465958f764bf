#pragma once

#include <QList>

#include <functional>
#include <thread>

class QNetworkInterface;

// What the engine and the back ends take from outside, replaceable by tests.
namespace devicediscovery {

// The PC's network interfaces, read by a back end's network thread at every start.
using InterfaceSource = std::function<QList<QNetworkInterface>()>;
// Starts a thread on the given body; throws std::system_error when no thread can be made.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

InterfaceSource allInterfaces();  // QNetworkInterface::allInterfaces()
ThreadStarter standardThreads();  // std::thread

} // namespace devicediscovery
