#include "buttongen4stack/connections/HIDConnection.h"

#include "buttongen4stack/Factory.h"

#include <rawhid/HidConnectionFactory.h>
#include <rawhid/IHidConnection.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace buttongen4stack {
namespace connections {

namespace {

rawhid::DataCallback createBufferReceivedCallback(HIDConnection* connection)
{
    return [connection](const uint8_t* data, int length) { connection->onRawHidBuffer(data, uint32_t(length)); };
}

rawhid::StoppedCallback createReceiveStoppedCallback(HIDConnection* connection)
{
    return [connection](bool error) { connection->onRawHidReceiveStopped(error); };
}

} // namespace

HIDConnection::HIDConnection(std::unique_ptr<rawhid::IHidConnection> raw, std::shared_ptr<Logger> logger)
    : m_raw(std::move(raw))
    , m_logger(logger ? std::move(logger) : std::make_shared<NullLogger>())
{
    if (m_raw && m_raw->inputPayloadSize() != 0) {
        const uint32_t out = uint32_t(m_raw->outputPayloadSize());
        const uint32_t in = uint32_t(m_raw->inputPayloadSize());
        m_maxBufferSize = int64_t(out < in ? out : in);
    } else {
        disconnect();
    }
}

HIDConnection::~HIDConnection()
{
    disconnect();
    m_raw.reset();
    m_listener.reset();
}

bool HIDConnection::start(std::unique_ptr<ConnectionListener> listener)
{
    uint8_t flags = m_flags.load();
    do {
        if (!(flags & kOpen)) {
            m_logger->error("[buttongen4stack::HIDConnection::start] HIDConnection cannot be restarted");
            return false;
        }
        if (flags & kStarted) {
            m_logger->error("[buttongen4stack::HIDConnection::start] HIDConnection is already started");
            return false;
        }
        if (!listener)
            return false;
    } while (!m_flags.compare_exchange_weak(flags, uint8_t(flags | kStarted)));
    m_listener = std::move(listener);
    if (m_raw->start(createBufferReceivedCallback(this), createReceiveStoppedCallback(this))) {
        m_logger->debug("[buttongen4stack::HIDConnection::start] Succeeded to start receiving data.");
        return true;
    }
    m_logger->error("[buttongen4stack::HIDConnection::start] Failed to start receving data");
    disconnect();
    return false;
}

void HIDConnection::onRawHidBuffer(const uint8_t* data, uint32_t length)
{
    uint8_t flags = m_flags.load();
    do {
        if (!(flags & kOpen))
            return;
    } while (!m_flags.compare_exchange_weak(flags, uint8_t(flags | kReceiving)));
    m_listener->bufferReceived(data, int64_t(length));
    m_flags.fetch_and(uint8_t(~kReceiving));
}

void HIDConnection::onRawHidReceiveStopped(bool)
{
    m_logger->debug("[buttongen4stack::HIDConnection::onRawHidReceiveStopped] Received stop event.");
    disconnect();
}

bool HIDConnection::sendBuffer(const uint8_t* data, int64_t size)
{
    if (!isConnected() || size <= 0 || !data)
        return false;
    if (m_raw->send(data, uint32_t(size)))
        return true;
    m_logger->error("[buttongen4stack::HIDConnection::sendBuffer] Failed to send data to the hid device");
    return false;
}

void HIDConnection::disconnect()
{
    uint8_t flags = m_flags.load();
    do {
        if (!(flags & kOpen))
            return;
    } while (!m_flags.compare_exchange_weak(flags, uint8_t(flags & ~kOpen)));
    m_logger->debug("[buttongen4stack::HIDConnection::disconnect] start disconnect.");
    if (m_raw)
        m_raw->stop();
    if (m_listener)
        m_listener->receiveStopped();
    m_logger->debug("[buttongen4stack::HIDConnection::disconnect] Disconnected.");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((m_flags.load() & kReceiving) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (m_flags.load() & kReceiving) {
        m_logger->critical("[buttongen4stack::HIDConnection::disconnect] Receiving still ongoing after receive timeout - did "
                           "disconnect happen on receive thread? - aborting...");
        std::abort();
    }
}

} // namespace connections

namespace {

std::unique_ptr<Connection> finish(std::unique_ptr<rawhid::IHidConnection> raw, std::shared_ptr<Logger> logger)
{
    auto connection = std::make_unique<connections::HIDConnection>(std::move(raw), std::move(logger));
    if (!connection->isConnected())
        return nullptr;
    return connection;
}

std::shared_ptr<Logger> orNull(std::shared_ptr<Logger> logger)
{
    return logger ? std::move(logger) : std::make_shared<NullLogger>();
}

} // namespace

std::unique_ptr<Connection> createHIDConnection(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage,
                                                std::shared_ptr<Logger> logger)
{
    logger = orNull(std::move(logger));
    auto adapter = std::make_shared<RawHIDLoggerAdapter>("raw-hid", logger);
    return finish(rawhid::createHidConnection(vendorId, productId, usagePage, usage, adapter), logger);
}

std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath, int32_t first, int32_t second,
                                                std::shared_ptr<Logger> logger)
{
    logger = orNull(std::move(logger));
    auto adapter = std::make_shared<RawHIDLoggerAdapter>("raw-hid", logger);
    return finish(rawhid::createHidConnectionAtPath(devicePath, first, second, adapter), logger);
}

std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath, std::shared_ptr<Logger> logger)
{
    logger = orNull(std::move(logger));
    auto adapter = std::make_shared<RawHIDLoggerAdapter>("raw-hid", logger);
    return finish(rawhid::createHidConnectionAtPath(devicePath, adapter), logger);
}

std::unique_ptr<Connection> createHIDConnection(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage)
{
    return createHIDConnection(vendorId, productId, usagePage, usage, nullptr);
}

std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath, int32_t first, int32_t second)
{
    return createHIDConnection(devicePath, first, second, nullptr);
}

std::unique_ptr<Connection> createHIDConnection(const std::string& devicePath)
{
    return createHIDConnection(devicePath, std::shared_ptr<Logger>());
}

} // namespace buttongen4stack
