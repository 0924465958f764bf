#include "rawhid/HidConnectionFactory.h"

#include "rawhid/HidConnection.h"
#include "rawhid/Logger.h"
#include <hid/SimulatedHidLinks.h>

#include "SimulatedHidDevice.h"

namespace rawhid {

namespace {
std::unique_ptr<HidConnection> openConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                              std::shared_ptr<Logger>& logger)
{
    if (!logger)
        logger = std::make_shared<NullLogger>();
    auto connection = std::make_unique<HidConnection>(
        std::make_unique<SimulatedHidDevice>(simulatedHidLinks(), logger), logger);
    if (!connection->openDevice(vendorId, productId, usagePage, usage))
        return nullptr;
    return connection;
}
} // namespace

std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    std::shared_ptr<Logger> logger)
{
    return openConnection(vendorId, productId, usagePage, usage, logger);
}

std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    DataCallback onData, StoppedCallback onStopped,
                                                    std::shared_ptr<Logger> logger)
{
    auto connection = openConnection(vendorId, productId, usagePage, usage, logger);
    if (!connection || !connection->start(std::move(onData), std::move(onStopped)))
        return nullptr;
    return connection;
}

} // namespace rawhid
