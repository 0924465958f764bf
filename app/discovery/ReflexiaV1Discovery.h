#pragma once

#include "discovery/DiscoverySeams.h"
#include "discovery/FoundDevices.h"
#include "discovery/IDiscovery.h"
#include "discovery/NetworkThread.h"

#include <atomic>

namespace devicediscovery {

// Finds receivers of the older family (device type 2): from every local IPv4 address it broadcasts
// "MBPS" on the UDP ports 1047, 1048 and 1049 every 500 ms and reads the 128-byte "TLPP" replies
// that come back to the same sockets; each replying address is reported once.
//
// Threads: the interface operations run on the caller's thread; one network thread owns the
// sockets, polls them and calls the listener.
class ReflexiaV1Discovery : public paapi::IDiscovery {
public:
    explicit ReflexiaV1Discovery(InterfaceSource interfaces = allInterfaces(), ThreadStarter threads = standardThreads());
    ~ReflexiaV1Discovery() override;

    void setEventListener(std::weak_ptr<EventListener> listener) override;
    bool startDiscovery() override;
    void stopDiscovery() override;
    bool startDiscovery(const std::vector<int32_t>& types) override;
    void stopDiscovery(const std::vector<int32_t>& types) override;
    std::vector<BaseUnitProperties> devices() override;
    void clearDevices() override;

private:
    void doNetworkThread();

    InterfaceSource _interfaces;
    FoundDevices _found;
    std::atomic<bool> _errorReported{false};
    NetworkThread _thread; // last: joined before the members above go
};

} // namespace devicediscovery
