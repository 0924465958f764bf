#include "rawhid/HidConnection.h"

#include "rawhid/IHidDevice.h"
#include "rawhid/Logger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <vector>

namespace rawhid {

namespace {

constexpr uint32_t kTransferTimeoutMs = 150;
constexpr int64_t kPeriodNs = 10000000000LL;

int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Joining the worker from the worker itself is a resource-deadlock error of the thread library.
void joinWorker(std::thread& worker)
{
    if (!worker.joinable())
        return;
    if (worker.get_id() == std::this_thread::get_id())
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
    worker.join();
}

} // namespace

HidConnection::HidConnection(std::unique_ptr<IHidDevice> device, std::shared_ptr<Logger> logger)
    : m_device(std::move(device)), m_logger(std::move(logger))
{
}

HidConnection::~HidConnection()
{
    halt();
    waitUntilIdle();
    joinWorker(m_worker);
    m_device->close();
}

bool HidConnection::openDevice(const std::string& devicePath, int32_t first, int32_t second)
{
    m_opened = m_device->open(devicePath, first, second);
    return m_opened;
}

bool HidConnection::openDevice(const std::string& devicePath)
{
    m_opened = m_device->open(devicePath);
    return m_opened;
}

bool HidConnection::openDevice(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage)
{
    m_opened = m_device->open(vendorId, productId, usagePage, usage);
    return m_opened;
}

int HidConnection::inputPayloadSize()
{
    return m_device->inputPayloadSize();
}

int HidConnection::outputPayloadSize()
{
    return m_device->outputPayloadSize();
}

bool HidConnection::start(DataCallback onData, StoppedCallback onStopped)
{
    // A device without input reports has no payload to read.
    if (!m_opened || m_device->inputPayloadSize() < 1)
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
        if (m_onData)
            return false;
        m_onData = std::move(onData);
        m_onStopped = std::move(onStopped);
    }
    launch();
    return true;
}

void HidConnection::onLaunch()
{
    joinWorker(m_worker);
    m_worker = std::thread([this] { run(); });
}

void HidConnection::onHalt()
{
    m_device->close();
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    m_onData = nullptr;
    m_onStopped = nullptr;
}

void HidConnection::stop()
{
    halt();
}

std::string HidConnection::throughputLine(const std::string& tag, const char* direction, uint32_t bytes,
                                          int64_t elapsedNs)
{
    const int64_t seconds = elapsedNs / 1000000000LL;
    const int64_t ms = elapsedNs / 1000000LL;
    const float rate = float(bytes) / float(ms) * 8000.0f * (1.0f / 1048576.0f);
    char text[64];
    std::snprintf(text, sizeof(text), "%f", double(rate));
    std::string formatted(text);
    const auto point = formatted.find('.');
    if (point != std::string::npos && formatted.size() > point + 3)
        formatted.resize(point + 3);
    return "[" + tag + "] Average HID " + direction + " in last " + std::to_string(seconds) + " seconds: " + formatted +
           " MBPS";
}

void HidConnection::run()
{
    const int size = m_device->inputPayloadSize();
    std::vector<uint8_t> buffer(size_t(size > 0 ? size : 1), 0);
    int result = 0;
    for (;;) {
        if (!isRunning())
            break;
        if (m_receivedBytes == 0)
            m_receivePeriodStart = monotonicNs();
        result = m_device->read(buffer.data(), uint32_t(buffer.size()), kTransferTimeoutMs);
        if (result >= 1) {
            m_receivedBytes += uint32_t(result);
            const int64_t elapsed = monotonicNs() - m_receivePeriodStart;
            if (elapsed > kPeriodNs) {
                m_logger->debug(throughputLine(m_device->tag(), "received", m_receivedBytes, elapsed));
                m_receivedBytes = 0;
            }
            std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
            if (m_onData)
                m_onData(buffer.data(), result);
        }
        if (result < 0)
            break;
    }
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    if (m_onStopped)
        m_onStopped(result < 0);
}

bool HidConnection::send(const uint8_t* data, uint32_t length)
{
    if (!isRunning())
        return false;
    if (length == 0)
        return true;
    uint32_t sent = 0;
    for (;;) {
        if (m_sentBytes == 0)
            m_sendPeriodStart = monotonicNs();
        const uint32_t room = uint32_t(std::max(m_device->outputPayloadSize(), 0));
        const uint32_t chunk = std::min(room, length - sent);
        const int32_t written = m_device->write(data + sent, chunk, kTransferTimeoutMs);
        if (written < 1)
            return false;
        sent += uint32_t(written);
        m_sentBytes += uint32_t(written);
        const int64_t elapsed = monotonicNs() - m_sendPeriodStart;
        if (elapsed > kPeriodNs) {
            m_logger->debug(throughputLine(m_device->tag(), "send", m_sentBytes, elapsed));
            m_sentBytes = 0;
        }
        if (sent >= length)
            return true;
    }
}

} // namespace rawhid
