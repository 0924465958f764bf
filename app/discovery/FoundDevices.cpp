/*
 * Keeps the first record found for each IP address and passes reports on to a weakly held
 * listener. Inserting and reporting are separate steps, so the caller uses the result of
 * insertIfNew to decide whether a device is worth reporting.
 */
#include "discovery/FoundDevices.h"

namespace devicediscovery {

void FoundDevices::setListener(std::weak_ptr<paapi::IDiscovery::EventListener> listener)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _listener = std::move(listener);
}

bool FoundDevices::insertIfNew(const BaseUnitProperties& device)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // emplace leaves an existing record untouched, so later answers from the same address do not
    // update it until clear() is called.
    return _devices.emplace(device.ip, device).second;
}

std::vector<BaseUnitProperties> FoundDevices::all() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<BaseUnitProperties> result;
    result.reserve(_devices.size());
    for (const auto& entry : _devices)
        result.push_back(entry.second);
    return result;
}

void FoundDevices::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _devices.clear();
}

std::shared_ptr<paapi::IDiscovery::EventListener> FoundDevices::listener() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _listener.lock();
}

void FoundDevices::reportDevice(const BaseUnitProperties& device) const
{
    // The shared pointer keeps the listener alive during the call. The lock ended inside
    // listener(), so a listener that leads back into this table does not deadlock.
    if (const auto target = listener())
        target->onNewDevice(device);
}

void FoundDevices::reportError(const std::string& message) const
{
    if (const auto target = listener())
        target->onErrorOccurred(message);
}

} // namespace devicediscovery
