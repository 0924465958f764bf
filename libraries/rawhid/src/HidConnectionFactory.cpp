#include "rawhid/HidConnectionFactory.h"

#include "rawhid/HidConnection.h"
#include "rawhid/HidDevice.h"
#include "rawhid/Logger.h"

namespace rawhid {

namespace {

template <typename... OpenArgs>
std::unique_ptr<HidConnection> openConnection(std::shared_ptr<Logger> logger, OpenArgs&&... openArgs)
{
    if (!logger)
        logger = std::make_shared<NullLogger>();
    auto connection = std::make_unique<HidConnection>(std::make_unique<HidDevice>(logger), logger);
    if (!connection->openDevice(std::forward<OpenArgs>(openArgs)...))
        return nullptr;
    return connection;
}

std::unique_ptr<IHidConnection> started(std::unique_ptr<HidConnection> connection, DataCallback onData,
                                        StoppedCallback onStopped)
{
    if (!connection || !connection->start(std::move(onData), std::move(onStopped)))
        return nullptr;
    return connection;
}

} // namespace

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, std::shared_ptr<Logger> logger)
{
    return openConnection(std::move(logger), devicePath);
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, DataCallback onData,
                                                    StoppedCallback onStopped, std::shared_ptr<Logger> logger)
{
    return started(openConnection(std::move(logger), devicePath), std::move(onData), std::move(onStopped));
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second,
                                                    std::shared_ptr<Logger> logger)
{
    return openConnection(std::move(logger), devicePath, first, second);
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second,
                                                    DataCallback onData, StoppedCallback onStopped,
                                                    std::shared_ptr<Logger> logger)
{
    return started(openConnection(std::move(logger), devicePath, first, second), std::move(onData),
                   std::move(onStopped));
}

std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    std::shared_ptr<Logger> logger)
{
    return openConnection(std::move(logger), vendorId, productId, int32_t(usagePage), int32_t(usage));
}

std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    DataCallback onData, StoppedCallback onStopped,
                                                    std::shared_ptr<Logger> logger)
{
    return started(openConnection(std::move(logger), vendorId, productId, int32_t(usagePage), int32_t(usage)),
                   std::move(onData), std::move(onStopped));
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath)
{
    return createHidConnectionAtPath(devicePath, std::shared_ptr<Logger>());
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, DataCallback onData,
                                                    StoppedCallback onStopped)
{
    return createHidConnectionAtPath(devicePath, std::move(onData), std::move(onStopped), std::shared_ptr<Logger>());
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second)
{
    return createHidConnectionAtPath(devicePath, first, second, std::shared_ptr<Logger>());
}

std::unique_ptr<IHidConnection> createHidConnectionAtPath(const std::string& devicePath, int32_t first, int32_t second,
                                                    DataCallback onData, StoppedCallback onStopped)
{
    return createHidConnectionAtPath(devicePath, first, second, std::move(onData), std::move(onStopped),
                               std::shared_ptr<Logger>());
}

std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage)
{
    return createHidConnection(vendorId, productId, usagePage, usage, std::shared_ptr<Logger>());
}

std::unique_ptr<IHidConnection> createHidConnection(uint16_t vendorId, uint16_t productId, int usagePage, int usage,
                                                    DataCallback onData, StoppedCallback onStopped)
{
    return createHidConnection(vendorId, productId, usagePage, usage, std::move(onData), std::move(onStopped),
                               std::shared_ptr<Logger>());
}

} // namespace rawhid
