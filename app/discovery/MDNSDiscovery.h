#pragma once

#include "discovery/DiscoverySeams.h"
#include "discovery/FoundDevices.h"
#include "discovery/IDiscovery.h"
#include "discovery/NetworkThread.h"

#include <atomic>
#include <string>
#include <vector>

namespace devicediscovery {

// Finds Base Units by multicast DNS: from every running IPv4 address it sends one PTR question per
// wanted service type every 500 ms to 224.0.0.251:5353 and reports each answering address once
// (device type 3 for "_reflexia2s._tcp.local", 4 for "_reflexia2upc._tcp.local").
//
// Threads: the interface operations run on the caller's thread; one network thread owns the
// sockets, polls them and calls the listener. `_services` changes only while no network thread
// runs, so the thread reads it without a lock.
class MDNSDiscovery : public paapi::IDiscovery {
public:
    explicit MDNSDiscovery(InterfaceSource interfaces = allInterfaces(), ThreadStarter threads = standardThreads());
    ~MDNSDiscovery() override;

    void setEventListener(std::weak_ptr<EventListener> listener) override;
    bool startDiscovery() override;
    void stopDiscovery() override;
    bool startDiscovery(const std::vector<int32_t>& types) override;
    void stopDiscovery(const std::vector<int32_t>& types) override;
    std::vector<BaseUnitProperties> devices() override;
    void clearDevices() override;

private:
    bool startWithServices(std::vector<std::string> services);
    void doNetworkThread();

    InterfaceSource _interfaces;
    FoundDevices _found;
    std::vector<std::string> _services;
    std::atomic<bool> _errorReported{false};
    NetworkThread _thread; // last: joined before the members above go
};

} // namespace devicediscovery
