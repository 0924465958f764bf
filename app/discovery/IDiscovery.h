#pragma once

#include "discovery/BaseUnitProperties.h"

#include <memory>
#include <string>
#include <vector>

namespace paapi {

// Device-type codes: what a caller asks to discover and what kind of device answered. Passed and
// stored as plain 32-bit integers.
enum DeviceType : int32_t {
    OlderReceiver = 2, // receivers of the older family: older UDP discovery, older SSDP target
    BaseUnit = 3,      // mDNS "_reflexia2s._tcp.local", SSDP "urn:velto-com:baseunit"
    BaseUnitUpc = 4,   // mDNS "_reflexia2upc._tcp.local"
};

// Network discovery, implemented by the engine and by each of its back ends.
//
// Calling order: setEventListener once, then any sequence of starts, stops, devices and
// clearDevices, then destruction (which stops what still runs). Reports arrive only between a
// successful start and the matching stop, on one of the implementation's own threads.
class IDiscovery {
public:
    // Receives reports. Called on the implementation's threads: it must be safe there and must never
    // stop or destroy the implementation that reports to it.
    class EventListener {
    public:
        virtual ~EventListener() = default;
        virtual void onNewDevice(const BaseUnitProperties& device) = 0;
        virtual void onErrorOccurred(const std::string& message) = 0;
    };

    virtual ~IDiscovery() = default;
    // Kept as a weak reference: the listener is locked for each report, and a report for a listener
    // that has gone is dropped. An empty reference means no listener.
    virtual void setEventListener(std::weak_ptr<EventListener> listener) = 0;
    // Starts discovery of every type served; true when discovery runs afterwards.
    virtual bool startDiscovery() = 0;
    // Stops everything; when it returns no network thread runs and no report follows.
    virtual void stopDiscovery() = 0;
    // Starts (or widens to) the listed types that are served; true when at least one is served.
    virtual bool startDiscovery(const std::vector<int32_t>& types) = 0;
    // Stops the listed types that are served; the others go on.
    virtual void stopDiscovery(const std::vector<int32_t>& types) = 0;
    // What was found since creation or the last clearDevices.
    virtual std::vector<BaseUnitProperties> devices() = 0;
    // Forgets what was found: a device seen again counts as new.
    virtual void clearDevices() = 0;
};

} // namespace paapi
