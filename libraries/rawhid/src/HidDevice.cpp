#include "rawhid/HidDevice.h"

#include "rawhid/Logger.h"
#include "rawhid/NativeHid.h"

#include <cstdio>

namespace rawhid {

bool Semaphore::take()
{
    long count = m_count.load();
    while (count > 0) {
        if (m_count.compare_exchange_weak(count, count - 1))
            return true;
    }
    return false;
}

bool Semaphore::tryAcquire() { return take(); }

// A waiter counts itself before it tests the count (under the mutex), and release raises the count
// before it reads the waiters (sequentially consistent): one of the two sees the other.
void Semaphore::acquire()
{
    if (take())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waiters.fetch_add(1);
    m_available.wait(lock, [this] { return take(); });
    m_waiters.fetch_sub(1);
}

void Semaphore::release()
{
    m_count.fetch_add(1);
    if (m_waiters.load() != 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_available.notify_one();
    }
}

std::string formatDeviceTag(const NativeHidDevice* record)
{
    char text[2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(record)));
    return text;
}

HidDevice::HidDevice(std::shared_ptr<Logger> logger) : m_logger(logger ? std::move(logger) : std::make_shared<NullLogger>())
{
}

HidDevice::~HidDevice()
{
    close();
}

bool HidDevice::store(NativeHidDevice* record)
{
    // A second open on an open device keeps the first record: nothing in the program reopens.
    NativeHidDevice* expected = nullptr;
    if (record && !m_record.compare_exchange_strong(expected, record)) {
        closeHidDevice(record);
        return false;
    }
    if (!record)
        return false;
    m_inputPayloadSize.store(hidInputPayloadSize(record));
    m_outputPayloadSize.store(hidOutputPayloadSize(record));
    return true;
}

bool HidDevice::open(const std::string& devicePath, int32_t first, int32_t second)
{
    store(openHidDevicePathEx(devicePath.c_str(), first, second, nullptr));
    m_logger->error("[0] Failed to open hid device, devicepath:" + devicePath);
    return false;
}

bool HidDevice::open(const std::string& devicePath)
{
    NativeHidDevice* record = openHidDevicePath(devicePath.c_str(), nullptr);
    if (!store(record)) {
        m_logger->error("[0] Failed to open hid device, devicepath:" + devicePath);
        return false;
    }
    m_logger->debug("[" + formatDeviceTag(record) + "] Succeeded to open hid device, devicepath:" + devicePath);
    return true;
}

bool HidDevice::open(uint16_t vendorId, uint16_t productId, int32_t usagePage, int32_t usage)
{
    const std::string ids = " vid:" + std::to_string(vendorId) + " pid:" + std::to_string(productId);
    NativeHidDevice* record = findHidDevice(vendorId, productId, usagePage, usage, nullptr);
    if (!store(record)) {
        m_logger->error("[0] Failed to open hid device" + ids);
        return false;
    }
    m_logger->debug("[" + formatDeviceTag(record) + "] Succeeded to open hid device" + ids);
    return true;
}

int32_t HidDevice::read(uint8_t* buffer, uint32_t length, uint32_t timeoutMs)
{
    NativeHidDevice* record = m_record.load();
    if (!record)
        return -1;
    if (!m_readPermit.tryAcquire()) {
        m_logger->warning("Acquire semaphore failed!");
        return -1;
    }
    int32_t count = 0;
    const int32_t status = readHidReport(record, buffer, length, &count, timeoutMs);
    m_readPermit.release();
    if (status == kHidTimeout)
        return 0;
    if (status == kHidCompleted)
        return count;
    m_logger->error("[" + formatDeviceTag(record) + "] Failed to receive data from the hid device");
    return -1;
}

int32_t HidDevice::write(const uint8_t* data, uint32_t length, uint32_t timeoutMs)
{
    NativeHidDevice* record = m_record.load();
    if (!record)
        return -1;
    if (!m_writePermit.tryAcquire()) {
        m_logger->warning("Acquire semaphore failed!");
        return -1;
    }
    int32_t count = 0;
    const int32_t status = writeHidReport(record, data, length, &count, timeoutMs);
    m_writePermit.release();
    if (status == kHidTimeout) {
        m_logger->warning("[" + formatDeviceTag(record) + "] Sending data to the hid device timeout");
        return 0;
    }
    if (status == kHidCompleted)
        return count;
    m_logger->error("[" + formatDeviceTag(record) + "] Failed to send data to the hid device");
    return -1;
}

int32_t HidDevice::inputPayloadSize()
{
    return m_record.load() ? m_inputPayloadSize.load() : 0;
}

int32_t HidDevice::outputPayloadSize()
{
    return m_record.load() ? m_outputPayloadSize.load() : 0;
}

std::string HidDevice::tag() const
{
    return formatDeviceTag(m_record.load());
}

void HidDevice::close()
{
    NativeHidDevice* record = m_record.exchange(nullptr);
    if (!record)
        return;
    m_inputPayloadSize.store(0);
    m_outputPayloadSize.store(0);
    // A transfer that already holds a permit ends within its time-out; the permits stay taken.
    m_writePermit.acquire();
    m_readPermit.acquire();
    const std::string closedTag = formatDeviceTag(record);
    closeHidDevice(record);
    m_logger->debug("[" + closedTag + "] Hid device closed");
}

} // namespace rawhid
