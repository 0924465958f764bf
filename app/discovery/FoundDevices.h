#pragma once

#include "discovery/IDiscovery.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devicediscovery {

// A back end's listener and its table of found devices (one record per IP address, keys in
// byte-wise order), behind one small mutex: the caller's thread replaces the listener and reads or
// clears the table while the network thread inserts and reports. Listeners are called with the
// mutex released.
class FoundDevices {
public:
    void setListener(std::weak_ptr<paapi::IDiscovery::EventListener> listener);
    // Stores the record under its `ip` unless a record with that `ip` is there; true when stored.
    bool insertIfNew(const BaseUnitProperties& device);
    std::vector<BaseUnitProperties> all() const;
    void clear();
    // Report to the listener when it is still alive; dropped otherwise.
    void reportDevice(const BaseUnitProperties& device) const;
    void reportError(const std::string& message) const;

private:
    std::shared_ptr<paapi::IDiscovery::EventListener> listener() const;

    mutable std::mutex _mutex;
    std::weak_ptr<paapi::IDiscovery::EventListener> _listener;
    std::map<std::string, BaseUnitProperties> _devices;
};

} // namespace devicediscovery
