#pragma once

#include "discovery/DiscoverySeams.h"
#include "discovery/FoundDevices.h"
#include "discovery/IDiscovery.h"
#include "discovery/NetworkThread.h"

#include <atomic>
#include <string>
#include <vector>

namespace devicediscovery {

// Finds Base Units (and, on request, older receivers) by SSDP: once a second an M-SEARCH per search
// target through every local IPv4 address to 239.255.255.250:1900; answers to the queries and the
// devices' announcements on port 1900 are read, and each device address is reported once.
//
// Threads: the interface operations run on the caller's thread; one network thread owns the
// sockets, polls them and calls the listener. `_searchTargets` changes only while no network thread
// runs, so the thread reads it without a lock.
class SSDPDiscovery : public paapi::IDiscovery {
public:
    // olderTarget: the older family's search target (device type 2).
    explicit SSDPDiscovery(InterfaceSource interfaces = allInterfaces(), ThreadStarter threads = standardThreads(),
                           std::string olderTarget = configuredOlderSearchTarget());
    ~SSDPDiscovery() override;

    // The machine-scope value "SsdpOlderSearchTarget" of the client's key, else
    // "urn:reflexia-com:device".
    static std::string configuredOlderSearchTarget();

    void setEventListener(std::weak_ptr<EventListener> listener) override;
    bool startDiscovery() override;
    void stopDiscovery() override;
    bool startDiscovery(const std::vector<int32_t>& types) override;
    void stopDiscovery(const std::vector<int32_t>& types) override;
    std::vector<BaseUnitProperties> devices() override;
    void clearDevices() override;

private:
    const char* targetOf(int32_t type) const;
    bool startWithTargets(std::vector<std::string> targets);
    void doNetworkThread();

    InterfaceSource _interfaces;
    const std::string _olderTarget;
    FoundDevices _found;
    std::vector<std::string> _searchTargets;
    std::atomic<bool> _errorReported{false};
    NetworkThread _thread; // last: joined before the members above go
};

} // namespace devicediscovery
